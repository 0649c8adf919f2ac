/*
 * Gives a list box window member functions by sending it LB_ messages. Send passes them to the
 * attached window, and Int16Result restores the sign of 16-bit replies; item data keeps its full
 * width. Items, selection and scroll position live in the window, and no copy is kept here.
 * Traffic also comes the other way: owner-draw requests arrive in OnChildNotify.
 */
#include "afx/listbox.h"

#include "afx/ownerdraw.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

LRESULT CListBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

// Errors come back as negative 16-bit values, so a low word of 0xFFFF must become -1 (LB_ERR), not
// 65535. Counts and indexes are therefore limited to 32767.
static int Int16Result(LRESULT r) { return INT16(WORD(r)); }

int CListBox::GetCount() const { return Int16Result(Send(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return Int16Result(Send(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return Int16Result(Send(LB_SETCURSEL, WPARAM(nSelect))); }
int CListBox::GetSel(int nIndex) const { return Int16Result(Send(LB_GETSEL, WPARAM(nIndex))); }

int CListBox::SetSel(int nIndex, BOOL bSelect) {
    // The arguments go the other way round from the neighbouring messages: the flag in wParam, the
    // index in lParam.
    return Int16Result(Send(LB_SETSEL, WPARAM(bSelect), LPARAM(nIndex)));
}

int CListBox::GetTopIndex() const { return Int16Result(Send(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return Int16Result(Send(LB_SETTOPINDEX, WPARAM(nIndex))); }
int CListBox::GetCaretIndex() const { return Int16Result(Send(LB_GETCARETINDEX)); }

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
    return Int16Result(Send(LB_SETCARETINDEX, WPARAM(nIndex), MAKELPARAM(WORD(bScroll), 0)));
}

// The reply is returned whole, since cutting it to 16 bits would destroy a pointer stored by
// SetItemDataPtr.
LPARAM CListBox::GetItemData(int nIndex) const { return Send(LB_GETITEMDATA, WPARAM(nIndex)); }

int CListBox::SetItemData(int nIndex, LPARAM dwItemData) {
    return Int16Result(Send(LB_SETITEMDATA, WPARAM(nIndex), dwItemData));
}

void* CListBox::GetItemDataPtr(int nIndex) const {
    LPARAM data = GetItemData(nIndex);
    // LB_ERR is -1, so an item whose stored data is -1 also reads as null.
    return data == LB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

int CListBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<LPARAM>(pData));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return Int16Result(Send(LB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

int CListBox::GetItemHeight(int nIndex) const { return Int16Result(Send(LB_GETITEMHEIGHT, WPARAM(nIndex))); }

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return Int16Result(Send(LB_SETITEMHEIGHT, WPARAM(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
    return Int16Result(Send(LB_GETTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const {
    // The length is asked first to size the buffer. For an item "ABC" n is 3, and
    // GetBufferSetLength provides room for those bytes and the NUL that LB_GETTEXT adds.
    int n = GetTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    int got = GetText(nIndex, rString.GetBufferSetLength(n));
    // The string takes the length actually copied; an error becomes 0, because -1 would make
    // ReleaseBuffer look for a NUL itself.
    rString.ReleaseBuffer(got < 0 ? 0 : got);
}

int CListBox::GetTextLen(int nIndex) const { return Int16Result(Send(LB_GETTEXTLEN, WPARAM(nIndex))); }

int CListBox::AddString(LPCSTR lpszItem) {
    return Int16Result(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
    return Int16Result(Send(LB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) { return Int16Result(Send(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { Send(LB_RESETCONTENT); }

int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
    // The search begins with the item after nStartAfter, so -1 starts at the first one.
    return Int16Result(Send(LB_FINDSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return Int16Result(Send(LB_FINDSTRINGEXACT, WPARAM(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
    return Int16Result(Send(LB_SELECTSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

void CListBox::SetHorizontalExtent(int cxExtent) { Send(LB_SETHORIZONTALEXTENT, WPARAM(cxExtent)); }
void CListBox::SetColumnWidth(int cxWidth) { Send(LB_SETCOLUMNWIDTH, WPARAM(cxWidth)); }

int CListBox::Dir(UINT attr, LPCSTR lpszWildCard) {
    return Int16Result(Send(LB_DIR, WPARAM(attr), reinterpret_cast<LPARAM>(lpszWildCard)));
}

int CListBox::AddFile(LPCSTR lpszFileName) {
    return Int16Result(Send(LB_ADDFILE, 0, reinterpret_cast<LPARAM>(lpszFileName)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 means equal, so this default puts no item before another.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The owner-draw dispatcher gets the first chance; the base class sees only what it declined,
    // so no message is answered twice.
    return AfxDispatchOwnerDraw(*this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
