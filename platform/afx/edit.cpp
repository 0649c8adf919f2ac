/*
 * Turns member calls on an edit control into window messages and narrows the replies to the types
 * callers expect. Send is the one way to the window: the object keeps no copy of text, selection
 * or undo state, so a window must be attached first. Replies that carry 16-bit quantities are cut
 * or split before they become int.
 */
#include "afx/edit.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

LRESULT CEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

DWORD CEdit::GetSel() const { return DWORD(Send(EM_GETSEL)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD sel = GetSel();
    // Both halves come out unsigned: a reply of 0x00050002 gives start 2 and end 5.
    nStartChar = LOWORD(sel);
    nEndChar = HIWORD(sel);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) { Send(EM_SETSEL, WPARAM(bNoScroll), LPARAM(dwSelection)); }

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    // The casts to WORD turn -1 into 0xFFFF, so 0 and -1 pack to 0xFFFF0000 without the sign of
    // one half spilling into the other.
    SetSel(MAKELONG(WORD(nStartChar), WORD(nEndChar)), bNoScroll);
}

void CEdit::ReplaceSel(LPCSTR lpszNewText) {
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}

void CEdit::Clear() { Send(WM_CLEAR); }
void CEdit::Copy() { Send(WM_COPY); }
void CEdit::Cut() { Send(WM_CUT); }
void CEdit::Paste() { Send(WM_PASTE); }
void CEdit::LimitText(int nChars) { Send(EM_LIMITTEXT, WPARAM(nChars)); }
int CEdit::LineLength(int nLine) const { return int(WORD(Send(EM_LINELENGTH, WPARAM(nLine)))); }

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    if (!lpszBuffer || nMaxLength < int(sizeof(WORD))) {
        // The size word does not fit: copy through a buffer of our own.
        char scratch[sizeof(WORD)];
        WORD size = WORD(std::max(nMaxLength, 0));
        std::memcpy(scratch, &size, sizeof size);
        int n = int(WORD(Send(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(scratch))));
        if (lpszBuffer && n > 0)
            std::memcpy(lpszBuffer, scratch, std::size_t(n));
        return n;
    }
    // EM_GETLINE reads its limit from the buffer's first word and then overwrites it with text;
    // memcpy is used because a char buffer need not be aligned for a WORD.
    WORD size = WORD(nMaxLength);
    std::memcpy(lpszBuffer, &size, sizeof size);
    return int(WORD(Send(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer))));
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const {
    return int(WORD(Send(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer))));
}

BOOL CEdit::GetModify() const { return Send(EM_GETMODIFY) ? TRUE : FALSE; }
void CEdit::SetModify(BOOL bModified) { Send(EM_SETMODIFY, WPARAM(bModified)); }
BOOL CEdit::CanUndo() const { return Send(EM_CANUNDO) ? TRUE : FALSE; }
BOOL CEdit::Undo() { return Send(EM_UNDO) ? TRUE : FALSE; }
void CEdit::EmptyUndoBuffer() { Send(EM_EMPTYUNDOBUFFER); }
// Without the BYTE step a signed char above 0x7F would be sign-extended: 0xB1 would become 0xFFB1.
void CEdit::SetPasswordChar(char ch) { Send(EM_SETPASSWORDCHAR, WPARAM(BYTE(ch))); }
char CEdit::GetPasswordChar() const { return char(BYTE(Send(EM_GETPASSWORDCHAR))); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return Send(EM_SETREADONLY, WPARAM(bReadOnly)) ? TRUE : FALSE; }
