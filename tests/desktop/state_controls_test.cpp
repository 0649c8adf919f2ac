// The state object's view of a real list box and menu bar: a small program shows a frame
// with a menu, a list with two items, the second selected, and an owner-drawn list without
// strings; the dump reads them back.
#include "desktop/session.h"

#include "desktop/drive.h"
#include "win16/controls/controls.h"
#include "win16/user/platform.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int PASCAL ListWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = WNDPROC(&FrameProc);
    wc.hInstance = instance;
    wc.lpszClassName = "LbFrame";
    if (!RegisterClass(&wc))
        return 1;
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING | MF_GRAYED, 10, "Open");
    AppendMenu(file, MF_STRING | MF_CHECKED, 11, "\x8F\x49\x97\xB9");  // 終了
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, file.value(), "File");
    HWND frame = CreateWindow("LbFrame", "Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND(),
                              bar, instance, nullptr);
    HWND list = CreateWindow("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 5, 5, 200, 100, frame,
                             HMENU(WORD(5)), instance, nullptr);
    SendMessage(list, LB_ADDSTRING, 0, LPARAM("one"));
    SendMessage(list, LB_ADDSTRING, 0, LPARAM("\x93\xF1"));  // 二
    SendMessage(list, LB_SETCURSEL, 1, 0);
    HWND drawn = CreateWindow("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 5, 110, 200, 40,
                              frame, HMENU(WORD(6)), instance, nullptr);
    SendMessage(drawn, LB_ADDSTRING, 0, LPARAM(0x1234));  // item data only, no text
    SendMessage(drawn, LB_ADDSTRING, 0, LPARAM(0x5678));
    SendMessage(drawn, LB_SETITEMDATA, 1, LPARAM(0x123456789A));  // the whole value is kept
    SendMessage(drawn, LB_SETCURSEL, 1, 0);
    ShowWindow(frame, cmdShow);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

const desktop::WindowState* FindById(const std::vector<desktop::WindowState>& windows, unsigned id,
                                     const std::string& cls) {
    for (const auto& w : windows) {
        if (w.id == id && w.className == cls)
            return &w;
        if (const auto* found = FindById(w.children, id, cls))
            return found;
    }
    return nullptr;
}

TEST(StateControls, ListBoxItemsSelectionAndRectangles) {
    fs::path dir = fs::temp_directory_path() / ("kestrilon-state-controls-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::FILE* out = std::tmpfile();
    desktop::Printer printer(out);
    {
        desktop::SessionConfig config;
        config.drives['C'] = dir;
        desktop::Session session(config, printer);
        ASSERT_EQ(session.Error(), "");
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"LBTEST", {}, &ListWinMain}));
        ASSERT_NE(win16::StartProgram("LBTEST", "C:\\LBTEST.EXE", 1), 0);
        win16::RunUntilIdle();

        desktop::DesktopState s = session.Snapshot();
        const desktop::WindowState* list = FindById(s.windows, 5, "LISTBOX");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->items);
        ASSERT_EQ(list->items->size(), 2u);
        EXPECT_EQ((*list->items)[0].text, "one");
        EXPECT_EQ((*list->items)[1].text, "\x93\xF1");
        EXPECT_FALSE((*list->items)[0].selected);
        EXPECT_TRUE((*list->items)[1].selected);
        EXPECT_EQ(list->cursel, 1);
        // Items lie one under the other from the top of the client area, on the screen.
        const desktop::Rect& first = (*list->items)[0].rect;
        const desktop::Rect& second = (*list->items)[1].rect;
        EXPECT_EQ(first[0], list->client[0]);
        EXPECT_EQ(first[1], list->client[1]);
        EXPECT_EQ(second[1], first[3]);
        EXPECT_GT(first[3], first[1]);

        const desktop::WindowState* drawn = FindById(s.windows, 6, "LISTBOX");
        ASSERT_NE(drawn, nullptr);
        ASSERT_TRUE(drawn->items);
        ASSERT_EQ(drawn->items->size(), 2u);
        // Its items are numbers, not texts: the dump shows their data.
        EXPECT_EQ((*drawn->items)[0].text, "");
        EXPECT_EQ((*drawn->items)[0].data, 0x1234);
        EXPECT_EQ((*drawn->items)[1].data, 0x123456789A);
        EXPECT_TRUE((*drawn->items)[1].selected);
        EXPECT_EQ(drawn->cursel, 1);
        EXPECT_FALSE((*list->items)[0].data);  // a list with strings shows texts

        // The dump reads list boxes without a message to them (no subclass runs, no task wakes).
        int toLists = 0;
        const HWND lists[] = {HWND(WORD(list->hwnd)), HWND(WORD(drawn->hwnd))};
        int hook = win16::AddTraceHook([&](const win16::TraceEvent& e) {
            if (e.kind == win16::TraceEvent::Kind::Send && (e.hwnd == lists[0] || e.hwnd == lists[1]))
                ++toLists;
        });
        desktop::DesktopState again = session.Snapshot();
        win16::RemoveTraceHook(hook);
        EXPECT_EQ(toLists, 0);
        EXPECT_EQ(FindById(again.windows, 6, "LISTBOX")->items->size(), 2u);

        // Only list boxes carry items; the frame has no control fields, but its menu bar.
        const desktop::WindowState* frame = FindById(s.windows, 0, "LbFrame");
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->items || frame->editText || frame->defaultButton);
        ASSERT_TRUE(frame->menu);
        ASSERT_EQ(frame->menu->size(), 1u);
        const desktop::MenuItemState& popup = (*frame->menu)[0];
        EXPECT_EQ(popup.text, "File");
        ASSERT_EQ(popup.items.size(), 2u);
        EXPECT_EQ(popup.items[0].text, "Open");
        EXPECT_EQ(popup.items[0].id, 10u);
        EXPECT_TRUE(popup.items[0].grayed);
        EXPECT_FALSE(popup.items[0].checked);
        EXPECT_EQ(popup.items[1].text, "\x8F\x49\x97\xB9");
        EXPECT_TRUE(popup.items[1].checked);
        EXPECT_FALSE(popup.items[1].grayed);
        // A child has no menu bar.
        EXPECT_FALSE(list->menu);
    }
    std::fclose(out);
    fs::remove_all(dir);
}

}  // namespace
