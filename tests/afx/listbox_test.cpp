// CListBox over the platform's LISTBOX: the wrappers' answers, and the owner-draw requests
// of a real list reaching the object's virtuals.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Requests are appended in the order they arrive, each ending in a space, so a test can look for
// one as "draw(0) ". A test clears the string before the phase it wants to record.
std::string g_calls;

// Answers the two requests a fixed-height owner-drawn list makes of it here. The lists using it
// have LBS_HASSTRINGS, so they sort by text and need no CompareItem.
class COwnerList : public CListBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        // The object's handle tells whether the request came before or after the window was
        // attached to it, and the two cases leave different words in the trace.
        g_calls += m_hWnd ? "measure " : "measure-unattached ";
        mis->itemHeight = 32;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // itemID is unsigned; the 16-bit cast prints the "no item" value as -1 instead of a large
        // number.
        g_calls += "draw(" + std::to_string(INT16(dis->itemID)) + ") ";
        m_lastDrawData = dis->itemData;
    }
    LPARAM m_lastDrawData = 0;
};

TEST(CListBox, WrappersOfTheListBoxMessages) {
    // Filled inside the body and checked after Start returns. The -2 used as a start value is
    // neither an index nor LB_ERR (-1), so a step that never ran can't pass for an answer.
    // dataOutOfRange starts non-null for the same reason: the expected answer is null.
    struct {
        BOOL created = FALSE;
        std::string measured, drawn;
        int height = 0;
        int added[3] = {};
        int count = 0;
        std::string texts[3];
        int textLen = 0;
        int exact = -2, exactMissing = -2;
        void* data = nullptr;
        void* dataOutOfRange = reinterpret_cast<void*>(1);
        int sel0 = -2, setSel = -2, sel1 = -2, selCleared = -2;
        CRect itemRect;
        int deleted = -2, countAfter = -1;
        std::string outOfRange = "x";
        int countReset = -1;
        LPARAM drawnData = 0;
    } seen;
    int marker = 0;
    afxtest::ResetWithModule();
    afxtest::SetBody([&] {
        CWnd parent;
        parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        300, 300, HWND(), HMENU(), nullptr);
        COwnerList list;
        // Leaves only the requests made during Create in the text saved as measured.
        g_calls.clear();
        seen.created = list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT |
                                       LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY,
                                   CRect(0, 0, 200, 200), &parent, AFX_IDW_PANE_FIRST);
        seen.measured = g_calls;
        seen.height = list.GetItemHeight(0);
        // Each call returns the position at the time of insertion. "Games" goes to 0,
        // "Accessories" takes 0 and pushes it to 1, and "Main" lands at 2.
        seen.added[0] = list.AddString("Games");
        seen.added[1] = list.AddString("Accessories");
        seen.added[2] = list.AddString("Main");
        seen.count = list.GetCount();
        for (int i = 0; i < 3; ++i) {
            CString s;
            list.GetText(i, s);
            seen.texts[i] = static_cast<LPCSTR>(s);
        }
        seen.textLen = list.GetTextLen(0);
        // A start of -1 searches from the top of the list.
        seen.exact = list.FindStringExact(-1, "Main");
        seen.exactMissing = list.FindStringExact(-1, "Startup");
        list.SetItemDataPtr(1, &marker);
        seen.data = list.GetItemDataPtr(1);
        // Only items 0 to 2 exist. The wrapper is expected to give null here, not LB_ERR cast to a
        // pointer.
        seen.dataOutOfRange = list.GetItemDataPtr(7);
        seen.sel0 = list.GetCurSel();
        seen.setSel = list.SetCurSel(2);
        seen.sel1 = list.GetCurSel();
        // Clearing the selection makes LB_SETCURSEL answer LB_ERR even though nothing failed, so
        // the result is read back with GetCurSel instead.
        list.SetCurSel(-1);
        seen.selCleared = list.GetCurSel();
        list.GetItemRect(1, &seen.itemRect);

        // Forget requests from the steps above. Invalidate only marks the window, while
        // UpdateWindow paints it before returning, so the trace is complete when it is copied on
        // the next line.
        g_calls.clear();
        list.Invalidate();
        list.UpdateWindow();
        seen.drawn = g_calls;
        seen.drawnData = list.m_lastDrawData;

        seen.deleted = list.DeleteString(0);
        seen.countAfter = list.GetCount();
        // Starts with text so that the empty string expected later shows that a failed GetText
        // overwrites its argument.
        CString missing("kept");
        list.GetText(9, missing);
        seen.outOfRange = static_cast<LPCSTR>(missing);
        list.ResetContent();
        seen.countReset = list.GetCount();
        // Destroying the parent also destroys the child list's window, while both C++ objects are
        // still in scope.
        parent.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.created);
    // The list asks for its item height while it is being created: the object is
    // attached by then, and the answer holds for every item.
    EXPECT_EQ(seen.measured, "measure ");
    EXPECT_EQ(seen.height, 32);
    EXPECT_EQ(seen.added[0], 0);
    EXPECT_EQ(seen.added[1], 0);  // sorted before "Games"
    EXPECT_EQ(seen.added[2], 2);
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.texts[0], "Accessories");
    EXPECT_EQ(seen.texts[1], "Games");
    EXPECT_EQ(seen.texts[2], "Main");
    EXPECT_EQ(seen.textLen, 11);
    EXPECT_EQ(seen.exact, 2);
    EXPECT_EQ(seen.exactMissing, LB_ERR);
    EXPECT_EQ(seen.data, &marker);
    EXPECT_EQ(seen.dataOutOfRange, nullptr);
    EXPECT_EQ(seen.sel0, LB_ERR);
    EXPECT_EQ(seen.setSel, 2);
    EXPECT_EQ(seen.sel1, 2);
    EXPECT_EQ(seen.selCleared, LB_ERR);
    // Item 1 lies below one item of 32 pixels, so it spans 32 to 64.
    EXPECT_EQ(seen.itemRect.top, 32);
    EXPECT_EQ(seen.itemRect.Height(), 32);
    // Three items of 32 pixels take 96 of the 200 available, so the first and the last are both
    // visible and must be drawn in the one repaint.
    EXPECT_NE(seen.drawn.find("draw(0) "), std::string::npos) << seen.drawn;
    EXPECT_NE(seen.drawn.find("draw(2) "), std::string::npos) << seen.drawn;
    EXPECT_EQ(seen.deleted, 2);  // the count left
    EXPECT_EQ(seen.countAfter, 2);
    EXPECT_EQ(seen.outOfRange, "");
    EXPECT_EQ(seen.countReset, 0);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// A parent of a framework class but without an object hears from the list during the
// list's creation; that must not make it the list's window.
TEST(CListBox, CreatedInAParentWithoutAnObject) {
    struct {
        BOOL created = FALSE;
        bool ownWindow = false, parentHasNoObject = false;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        // Made with the plain API call, so no CWnd object is attached to this window although its
        // class is a framework one.
        HWND parent = ::CreateWindow(AfxRegisterWndClass(0), "Bare parent", WS_OVERLAPPEDWINDOW, 0,
                                     0, 300, 300, HWND(), HMENU(), AfxGetInstanceHandle(), nullptr);
        COwnerList list;
        seen.created = list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED,
                                   CRect(0, 0, 100, 100), CWnd::FromHandle(parent), 7);
        // The null check comes first because two null handles would compare equal if neither
        // window existed. Looking up id 7 then shows that the object holds the child, not the
        // parent.
        seen.ownWindow = list.m_hWnd && list.m_hWnd == ::GetDlgItem(parent, 7);
        // Has to be read while the parent window still exists. FromHandle above may hand out a
        // temporary object; this asks only for a permanent one.
        seen.parentHasNoObject = CWnd::FromHandlePermanent(parent) == nullptr;
        ::DestroyWindow(parent);
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.created);
    EXPECT_TRUE(seen.ownWindow);
    EXPECT_TRUE(seen.parentHasNoObject);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

TEST(CListBox, DirListsTheDrive) {
    struct {
        int folders = -2, files = -2, added = -2, missing = -2;
        std::string texts[3];
    } seen;
    afxtest::ResetWithModule();
    afxtest::MapTestDrive(true);  // C:\WINDOWS\WINHELP.EXE
    afxtest::SetBody([&seen] {
        CWnd parent;
        parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, HWND(),
                        HMENU(), nullptr);
        CListBox list;
        list.Create(WS_CHILD | LBS_SORT, CRect(0, 0, 100, 100), &parent, 5);
        // DDL_EXCLUSIVE leaves ordinary files out, so the root yields just its directory. It is
        // the first item in the list, hence index 0.
        seen.folders = list.Dir(DDL_DIRECTORY | DDL_EXCLUSIVE, "C:\\*.*");
        seen.files = list.Dir(0, "C:\\WINDOWS\\*.EXE");
        seen.added = list.AddFile("A.TXT");
        seen.missing = list.Dir(0, "C:\\NOPE\\*.*");
        for (int i = 0; i < 3; ++i) {
            CString text;
            list.GetText(i, text);
            seen.texts[i] = static_cast<LPCSTR>(text);
        }
        parent.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    EXPECT_EQ(seen.folders, 0);
    // The position depends on how the list sorts brackets against letters, so this only requires
    // that no error came back.
    EXPECT_GE(seen.files, 0);
    EXPECT_GE(seen.added, 0);
    EXPECT_EQ(seen.missing, LB_ERR);
    // Sorted again by character code so the comparison does not depend on the list's own order.
    // '[' comes after the capital letters, which puts "[WINDOWS]" last.
    std::vector<std::string> texts(std::begin(seen.texts), std::end(seen.texts));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"A.TXT", "WINHELP.EXE", "[WINDOWS]"}));
    EXPECT_EQ(afxtest::Leftovers(), "");
}

}  // namespace
