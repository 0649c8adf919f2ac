// Dialog data exchange between a window's members and its controls.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs UpdateData in both directions on a window with a text control and a list box, and records
// what the controls and the members hold after each step. CExchangeWnd lists the exchanges and two
// flags change that list between steps. The steps build on one another, since the text and
// selection left by one are the starting state of the next. The body given to SetBody stores its
// findings in a local structure, which is compared once Start has returned.
constexpr int IDC_TEXT = 100;
constexpr int IDC_LIST = 101;
constexpr int IDC_MISSING = 999;

// Goes up on each WM_SETTEXT, including those from the test's own SetWindowText calls, so the test
// copies it right after an exchange.
int g_setTextCount = 0;

// A control that counts how often its text is set.
LRESULT CALLBACK TextProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_SETTEXT)
        ++g_setTextCount;
    return ::DefWindowProc(hwnd, msg, w, l);
}

class CExchangeWnd : public CWnd {
public:
    // The order matters. The missing control comes first so that its failure hits before IDC_TEXT
    // is read. The string exchange comes after the index exchange, so on writing it can select an
    // item although m_nIndex is -1.
    void DoDataExchange(CDataExchange* pDX) override {
        if (m_bMissingFirst)
            DDX_Text(pDX, IDC_MISSING, m_strText);
        DDX_Text(pDX, IDC_TEXT, m_strText);
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_LBIndex(pDX, IDC_LIST, m_nIndex);
        if (m_bString)
            DDX_LBString(pDX, IDC_LIST, m_strItem);
    }
    CString m_strText;
    int m_nIndex = -1;
    CString m_strItem;
    CListBox m_list;
    bool m_bMissingFirst = false;
    bool m_bString = false;
};

std::string Text(HWND h) {
    char buffer[64] = {};
    ::GetWindowText(h, buffer, sizeof buffer);
    return buffer;
}

TEST(DataExchange, MembersToControlsAndBack) {
    struct {
        std::string written;
        // The start values are ones a passing run does not leave behind: -2 is neither an index
        // nor the -1 of an empty selection.
        int setTexts = -1, setTextsAgain = -1, selWritten = -2, selCleared = -2, selByString = -2;
        bool listAttached = false;
        BOOL read = FALSE, failed = TRUE;
        std::string textRead, itemRead, textAfterFailure;
        int indexRead = -2;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        WNDCLASS wc;
        wc.lpfnWndProc = WNDPROC(&TextProc);
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "AfxTestText";
        ::RegisterClass(&wc);
        CExchangeWnd wnd;
        wnd.CreateEx(0, AfxRegisterWndClass(0), "Exchange", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                     300, 300, HWND(), HMENU(), nullptr);
        HWND text = ::CreateWindow("AfxTestText", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, wnd.m_hWnd,
                                   HMENU(WORD(IDC_TEXT)), AfxGetInstanceHandle(), nullptr);
        HWND list = ::CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, 0, 30, 100,
                                   100, wnd.m_hWnd, HMENU(WORD(IDC_LIST)), AfxGetInstanceHandle(), nullptr);
        // The items take the indices 0, 1 and 2, which the selections below refer to.
        for (const char* item : {"Accessories", "Games", "Main"})
            ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

        g_setTextCount = 0;
        wnd.m_strText = "C:\\ICONS\\A.ICO";
        wnd.m_nIndex = 1;
        wnd.UpdateData(FALSE);
        seen.written = Text(text);
        seen.setTexts = g_setTextCount;
        // Narrowing to INT16 lets "no selection" read as -1 even if just the low word of the
        // answer is set.
        seen.selWritten = INT16(::SendMessage(list, LB_GETCURSEL, 0, 0));
        seen.listAttached = wnd.m_list.m_hWnd == list && CWnd::FromHandlePermanent(list) == &wnd.m_list;
        wnd.UpdateData(FALSE);  // the same text again: the control is left alone
        seen.setTextsAgain = g_setTextCount;

        ::SetWindowText(text, "typed");
        ::SendMessage(list, LB_SETCURSEL, 2, 0);
        wnd.m_bString = true;
        seen.read = wnd.UpdateData(TRUE);
        seen.textRead = static_cast<LPCSTR>(wnd.m_strText);
        seen.indexRead = wnd.m_nIndex;
        seen.itemRead = static_cast<LPCSTR>(wnd.m_strItem);

        wnd.m_bString = false;
        // Item 2 is still selected from the step before, so a result of -1 shows that the exchange
        // cleared it.
        wnd.m_nIndex = -1;
        wnd.UpdateData(FALSE);
        seen.selCleared = INT16(::SendMessage(list, LB_GETCURSEL, 0, 0));
        wnd.m_bString = true;
        // With m_nIndex at -1 and nothing selected, the 1 seen afterwards can come from the string
        // alone: "Games" is item 1.
        wnd.m_strItem = "Ga";  // the first item that starts with it
        wnd.UpdateData(FALSE);
        seen.selByString = INT16(::SendMessage(list, LB_GETCURSEL, 0, 0));
        wnd.m_bString = false;

        // A control the window lacks fails the exchange; the exchanges after it are skipped.
        ::SetWindowText(text, "not read");
        wnd.m_bMissingFirst = true;
        seen.failed = wnd.UpdateData(TRUE);
        // Still "typed" from the earlier read, although the control now holds "not read".
        seen.textAfterFailure = static_cast<LPCSTR>(wnd.m_strText);
        wnd.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    EXPECT_EQ(seen.written, "C:\\ICONS\\A.ICO");
    EXPECT_EQ(seen.setTexts, 1);
    EXPECT_EQ(seen.selWritten, 1);
    EXPECT_TRUE(seen.listAttached);
    EXPECT_EQ(seen.setTextsAgain, 1);
    EXPECT_TRUE(seen.read);
    EXPECT_EQ(seen.textRead, "typed");
    EXPECT_EQ(seen.indexRead, 2);
    EXPECT_EQ(seen.itemRead, "Main");
    EXPECT_EQ(seen.selCleared, -1);
    EXPECT_EQ(seen.selByString, 1);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(seen.textAfterFailure, "typed");
    EXPECT_EQ(afxtest::Leftovers(), "");
}

}  // namespace
