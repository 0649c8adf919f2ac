// CEdit: the platform's single-line edit control, with its messages as members. Positions
// are byte offsets in code page 932; the control keeps every one of them on a character
// boundary.
#pragma once

#include "afx/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;  // the class-named form stays callable

    // The selection: start in the low word, end in the high word.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // nEndChar -1 is the end of the text; a start of -1 drops the selection. The
    // Windows 3.1 message takes both in lParam; bNoScroll rides in wParam.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCSTR lpszNewText);
    void Clear();
    void Copy();
    void Cut();
    void Paste();

    // The most bytes the user may enter (0: as many as the control holds).
    void LimitText(int nChars = 0);
    // The text's length (a single line, whatever the index).
    int LineLength(int nLine = -1) const;
    // Copies the line into the buffer without a zero, at most nMaxLength bytes; returns the
    // bytes copied.
    int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
    int GetLine(int nIndex, LPSTR lpszBuffer) const;  // the size in the buffer's first word

    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void SetPasswordChar(char ch);
    char GetPasswordChar() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
