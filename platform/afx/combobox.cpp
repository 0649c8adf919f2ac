/*
 * Turns member calls into CB_ messages for the control's window and converts the answers back.
 * Requests go out through Send, which uses m_hWnd, so the window must exist first. Counts, indexes
 * and status codes pass through Int16Result, while item data and the edit selection skip it
 * because they need more than 16 bits. Owner-draw requests travel the other way, from
 * OnChildNotify to the virtual item functions.
 */
#include "afx/combobox.h"

#include "afx/ownerdraw.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

LRESULT CComboBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

// A combo box answers with 16-bit values: -1 for CB_ERR.
static int Int16Result(LRESULT r) { return INT16(WORD(r)); }

// An answer of 0x0000FFFF becomes -1 here; converted straight to int it would be 65535 and pass a
// test for a negative error.
int CComboBox::GetCount() const { return Int16Result(Send(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return Int16Result(Send(CB_GETCURSEL)); }
// Removing the selection with -1 also answers CB_ERR, so -1 is no failure in that case.
int CComboBox::SetCurSel(int nSelect) { return Int16Result(Send(CB_SETCURSEL, WPARAM(nSelect))); }
// Both words carry a position, so the answer is not narrowed: start 2 and end 5 arrive as
// 0x00050002.
DWORD CComboBox::GetEditSel() const { return DWORD(Send(CB_GETEDITSEL)); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    // The test against 0 turns CB_ERR into FALSE; -1 taken as a BOOL would count as true.
    return Int16Result(Send(CB_SETEDITSEL, 0, MAKELPARAM(WORD(nStartChar), WORD(nEndChar)))) > 0;
}

BOOL CComboBox::LimitText(int nMaxChars) { return Int16Result(Send(CB_LIMITTEXT, WPARAM(nMaxChars))) > 0; }

LPARAM CComboBox::GetItemData(int nIndex) const { return Send(CB_GETITEMDATA, WPARAM(nIndex)); }

int CComboBox::SetItemData(int nIndex, LPARAM dwItemData) {
    return Int16Result(Send(CB_SETITEMDATA, WPARAM(nIndex), dwItemData));
}

void* CComboBox::GetItemDataPtr(int nIndex) const {
    LPARAM data = GetItemData(nIndex);
    // Null comes back for a failed call and also for an item whose data is null or -1.
    return data == CB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<LPARAM>(pData));
}

int CComboBox::GetItemHeight(int nIndex) const { return Int16Result(Send(CB_GETITEMHEIGHT, WPARAM(nIndex))); }

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return Int16Result(Send(CB_SETITEMHEIGHT, WPARAM(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

// The message carries no buffer size, so lpszText must have room for GetLBTextLen(nIndex)
// characters and the terminator.
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
    return Int16Result(Send(CB_GETLBTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int n = GetLBTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    // The count that the second message reports sets the final length; if that message fails, the
    // string ends up empty.
    int got = GetLBText(nIndex, rString.GetBufferSetLength(n));
    rString.ReleaseBuffer(got < 0 ? 0 : got);
}

int CComboBox::GetLBTextLen(int nIndex) const { return Int16Result(Send(CB_GETLBTEXTLEN, WPARAM(nIndex))); }

void CComboBox::ShowDropDown(BOOL bShowIt) { Send(CB_SHOWDROPDOWN, WPARAM(bShowIt)); }
BOOL CComboBox::GetDroppedState() const { return Send(CB_GETDROPPEDSTATE) != 0; }

void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
    Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

// Success is CB_OKAY, which is 0, so the result must not be tested as a BOOL.
int CComboBox::SetExtendedUI(BOOL bExtended) { return Int16Result(Send(CB_SETEXTENDEDUI, WPARAM(bExtended))); }
BOOL CComboBox::GetExtendedUI() const { return Send(CB_GETEXTENDEDUI) != 0; }

int CComboBox::AddString(LPCSTR lpszString) {
    return Int16Result(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

// Unlike AddString, this ignores the sort order of a CBS_SORT list; index -1 appends.
int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
    return Int16Result(Send(CB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) { return Int16Result(Send(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { Send(CB_RESETCONTENT); }

int CComboBox::Dir(UINT attr, LPCSTR lpszWildCard) {
    return Int16Result(Send(CB_DIR, WPARAM(attr), reinterpret_cast<LPARAM>(lpszWildCard)));
}

// Matches the start of an item, where FindStringExact wants the whole text; -1 searches from the
// first item.
int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
    return Int16Result(Send(CB_FINDSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return Int16Result(Send(CB_FINDSTRINGEXACT, WPARAM(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
    return Int16Result(Send(CB_SELECTSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The base class is asked only when the owner-draw dispatch did not take the message.
    return AfxDispatchOwnerDraw(*this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
