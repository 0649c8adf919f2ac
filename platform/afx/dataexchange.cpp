/*
 * Moves values between controls and variables, in the direction that m_bSaveAndValidate gives. The
 * DDX functions get their control from PrepareCtrl, which also remembers it, so that a later Fail
 * knows where to put the focus. The failure flag is shared through the CDataExchange: once it is
 * set, PrepareCtrl returns no window and the remaining exchanges leave their values alone.
 * Exchanges therefore run in the order they are written, and the first failure decides the focus.
 */
#include "afx/dataexchange.h"

#include "afx/wnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    if (m_bFailed)
        return HWND();
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!h) {
        Fail();
        return HWND();
    }
    // Recorded before the caller reads the control, so that a value rejected afterwards sends the
    // focus here.
    m_hWndLastControl = h;
    return h;
}

void CDataExchange::Fail() {
    // Only the first failure moves the focus, and a control destroyed in the meantime is passed
    // over.
    if (!m_bFailed && m_hWndLastControl && ::IsWindow(m_hWndLastControl))
        ::SetFocus(m_hWndLastControl);
    m_bFailed = TRUE;
}

void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew) {
    int nNewLen = lstrlen(lpszNew);
    CString old;
    int nOldLen = ::GetWindowTextLength(hWndCtrl);
    ::GetWindowText(hWndCtrl, old.GetBufferSetLength(nOldLen), nOldLen + 1);
    old.ReleaseBuffer();
    // Unequal lengths settle it without comparing characters. Compare is case-sensitive, so "ok"
    // is still replaced by "OK".
    if (old.GetLength() != nNewLen || old.Compare(lpszNew) != 0)
        ::SetWindowText(hWndCtrl, lpszNew);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // An exchange runs many times in a window's life; a member attached by an earlier one must not
    // be subclassed again.
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (h && !rControl.SubclassWindow(h))
        pDX->Fail();  // the control belongs to another object already
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        int n = ::GetWindowTextLength(h);
        ::GetWindowText(h, value.GetBufferSetLength(n), n + 1);
        // Measures the text actually copied, since GetWindowTextLength may report more than that.
        value.ReleaseBuffer();
    } else {
        AfxSetWindowText(h, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        char text[32];
        ::GetWindowText(h, text, int(sizeof text));
        const char* p = text;
        // Leading blanks go first so that end == p still means "no digits". Otherwise, for a text
        // of blanks alone, the loop after strtol would move end past p and the text would be read
        // as 0.
        while (*p == ' ')
            ++p;
        char* end = nullptr;
        long v = std::strtol(p, &end, 10);
        while (end && *end == ' ')
            ++end;
        // " 42 " passes with end on the terminator; "42x" stops at the x, and "40000" is out of
        // range. Numbers too big for a long are clamped by strtol and fail the range test too.
        if (end == p || *end || v < -32768 || v > 32767) {
            pDX->Fail();
            return;
        }
        value = int(v);
    } else {
        char text[16];
        // Narrowing keeps the written text within the range that reading accepts: 65535 is shown
        // as -1.
        std::snprintf(text, sizeof text, "%d", int(INT16(value)));
        AfxSetWindowText(h, text);
    }
}

namespace {

// A list's selection (-1 for none) through its get and set messages.
void ExchangeSelection(CDataExchange* pDX, int nIDC, int& index, UINT msgGet, UINT msgSet) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    // The value -1 works both ways: it is read when nothing is selected, and writing it clears the
    // selection.
    if (pDX->m_bSaveAndValidate)
        index = INT16(WORD(::SendMessage(h, msgGet, 0, 0)));
    else
        ::SendMessage(h, msgSet, WPARAM(index), 0);
}

}  // namespace

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    ExchangeSelection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    ExchangeSelection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        int n = ::GetWindowTextLength(h);
        ::GetWindowText(h, value.GetBufferSetLength(n), n + 1);
        value.ReleaseBuffer();
        return;
    }
    // CB_SELECTSTRING both searches and selects, so an answer of 0 or more means that the work is
    // done.
    LPCSTR text = value;
    if (INT16(WORD(::SendMessage(h, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text)))) >= 0)
        return;
    // No item starts so: a drop-down list keeps its selection, an edit takes the text.
    if ((::GetWindowLong(h, GWL_STYLE) & 0x03) != CBS_DROPDOWNLIST)
        AfxSetWindowText(h, text);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        int sel = INT16(WORD(::SendMessage(h, LB_GETCURSEL, 0, 0)));
        // Without a selection there is no index to ask the text for, so the value is emptied and
        // the exchange still succeeds.
        if (sel < 0) {
            value.Empty();
            return;
        }
        int n = INT16(WORD(::SendMessage(h, LB_GETTEXTLEN, WPARAM(sel), 0)));
        int got = INT16(WORD(::SendMessage(h, LB_GETTEXT, WPARAM(sel),
                                           reinterpret_cast<LPARAM>(value.GetBufferSetLength(n < 0 ? 0 : n)))));
        value.ReleaseBuffer(got < 0 ? 0 : got);
    } else if (value.IsEmpty()) {
        ::SendMessage(h, LB_SETCURSEL, WPARAM(-1), 0);
    } else {
        ::SendMessage(h, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value)));
    }
}
