// The list box in a running program, driven through the system queue as the user drives it:
// mouse clicks and double clicks (the class asks for them), keys and characters to the
// focus window.
#include "win16/controls/controls.h"
#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the program's main window heard from its list. Only one task runs at a time, so the
// host reads it between runs.
std::vector<std::string> s_notices;
HWND s_list;

constexpr int kListId = 7;

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        s_list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 10, 10, 100, 64, hwnd,
                              HMENU(WORD(kListId)), HINSTANCE(WORD(GetWindowWord(hwnd, GWW_HINSTANCE))), nullptr);
        for (const char* text : {"apple", "banana", "cherry", "date", "elder"})
            SendMessage(s_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        return 0;
    case WM_COMMAND:
        if (wParam == kListId) {
            switch (INT16(HIWORD(lParam))) {
            case LBN_SELCHANGE: s_notices.push_back("SELCHANGE"); break;
            case LBN_DBLCLK: s_notices.push_back("DBLCLK"); break;
            case LBN_SETFOCUS: s_notices.push_back("SETFOCUS"); break;
            case LBN_KILLFOCUS: s_notices.push_back("KILLFOCUS"); break;
            default: s_notices.push_back("other"); break;
            }
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int ProgramMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "LbInputMain";
    if (!RegisterClass(&wc))
        return 1;
    HWND hwnd = CreateWindow("LbInputMain", "list", WS_POPUP, 0, 0, 300, 200, HWND(), HMENU(), instance, nullptr);
    ShowWindow(hwnd, cmdShow);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

class ListBoxInput : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        s_notices.clear();
        s_list = HWND();
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"LBINPUT", {}, ProgramMain}));
        ASSERT_NE(win16::StartProgram("LBINPUT", "C:\\LBINPUT.EXE", SW_SHOWNORMAL), 0);
        win16::RunUntilIdle();
        ASSERT_TRUE(IsWindow(s_list));
    }
    void TearDown() override { win16::ResetPlatform(); }

    // A click at a client point of the list, the list sitting at (10, 10) on the screen.
    void Click(int x, int y) {
        POINT p{INT16(10 + x), INT16(10 + y)};
        win16::PostMouseMove(p);
        win16::PostMouseButton(win16::MouseButton::Left, true, p);
        win16::PostMouseButton(win16::MouseButton::Left, false, p);
        win16::RunUntilIdle();
    }
    void Key(WORD vk) {
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        win16::RunUntilIdle();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(s_notices);
        return out;
    }
    int CurSel() { return int(SendMessage(s_list, LB_GETCURSEL, 0, 0)); }
};

using Notices = std::vector<std::string>;

TEST_F(ListBoxInput, ClicksKeysAndCharactersThroughTheSystemQueue) {
    Click(5, 16 + 8);  // the second row: the list takes the focus, then selects
    EXPECT_EQ(Take(), Notices({"SETFOCUS", "SELCHANGE"}));
    EXPECT_EQ(CurSel(), 1);
    EXPECT_EQ(GetFocus(), s_list);

    win16::AdvanceClock(2 * win16::kDoubleClickTime);  // the next click is a new one
    Click(5, 32 + 8);
    Click(5, 32 + 8);  // at once and at the same place: a double click
    EXPECT_EQ(Take(), Notices({"SELCHANGE", "DBLCLK"}));
    EXPECT_EQ(CurSel(), 2);

    Key(VK_DOWN);
    EXPECT_EQ(CurSel(), 3);
    Key(VK_HOME);
    EXPECT_EQ(CurSel(), 0);
    win16::PostCharEvent('D');
    win16::RunUntilIdle();
    EXPECT_EQ(CurSel(), 3);
    EXPECT_EQ(Take(), Notices({"SELCHANGE", "SELCHANGE", "SELCHANGE"}));

    win16::AdvanceClock(2 * win16::kDoubleClickTime);
    Click(5, 60);  // row 3, "date", selected already: nothing to report
    EXPECT_EQ(Take(), Notices{});
    // All that painting in the program's task left no GDI object behind.
    EXPECT_EQ(win16::HeldBy("LBINPUT", win16::Held::GdiObject), 0);
}

}  // namespace
