// CListBox: the platform's list box control, with its messages as members and the
// owner-draw requests that its parent receives delivered to the virtual DrawItem,
// MeasureItem, CompareItem and DeleteItem of the control's own object.
#pragma once

#include "afx/wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    ~CListBox() override = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;  // the class-named form stays callable

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);  // -1 removes the selection
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);

    // Item data is pointer-sized, so that it can carry a host pointer.
    LPARAM GetItemData(int nIndex) const;
    int SetItemData(int nIndex, LPARAM dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);

    int GetText(int nIndex, LPSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;

    int AddString(LPCSTR lpszItem);
    int InsertString(int nIndex, LPCSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int FindString(int nStartAfter, LPCSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCSTR lpszItem);
    void SetHorizontalExtent(int cxExtent);
    void SetColumnWidth(int cxWidth);
    // Directory lists (DDL_* attributes): the index of the last name added, or LB_ERR.
    int Dir(UINT attr, LPCSTR lpszWildCard);
    int AddFile(LPCSTR lpszFileName);

    // Owner-drawn lists: the parent's WM_DRAWITEM and friends for this list come here.
    // The defaults do nothing (CompareItem: 0).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // A list box answers with 16-bit values: -1 for LB_ERR.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
