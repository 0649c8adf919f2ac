// CComboBox: the platform's combo box control, with its messages as members and the
// owner-draw requests that its parent receives delivered to the virtual DrawItem,
// MeasureItem, CompareItem and DeleteItem of the control's own object, as CListBox's are.
#pragma once

#include "afx/wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    ~CComboBox() override = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;  // the class-named form stays callable

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);  // -1 removes the selection
    // The edit's selection: start in the low word, end in the high word (CB_ERR without one).
    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);
    BOOL LimitText(int nMaxChars);

    // Item data is pointer-sized, so that it can carry a host pointer.
    LPARAM GetItemData(int nIndex) const;
    int SetItemData(int nIndex, LPARAM dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetItemHeight(int nIndex) const;  // -1: the field
    int SetItemHeight(int nIndex, UINT cyItemHeight);

    int GetLBText(int nIndex, LPSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;

    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    void GetDroppedControlRect(LPRECT lprect) const;
    int SetExtendedUI(BOOL bExtended = TRUE);
    BOOL GetExtendedUI() const;

    int AddString(LPCSTR lpszString);
    int InsertString(int nIndex, LPCSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int Dir(UINT attr, LPCSTR lpszWildCard);
    int FindString(int nStartAfter, LPCSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCSTR lpszString);

    // Owner-drawn combo boxes: the parent's WM_DRAWITEM and friends for this combo box come
    // here, for the field (itemState with ODS_COMBOBOXEDIT) and the list's items alike. The
    // defaults do nothing (CompareItem: 0).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
