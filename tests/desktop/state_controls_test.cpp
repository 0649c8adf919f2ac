// The state object's view of a real list box and menu bar: a small program shows a frame
// with a menu, a list with two items, the second selected, and an owner-drawn list without
// strings; the dump reads them back.
#include "desktop/session.h"

#include "desktop/drive.h"
#include "win16/controls/controls.h"
#include "win16/host.h"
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
    HWND edit = CreateWindow("EDIT", "C:\\\x95\x5C", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 5, 155,
                             200, 24, frame, HMENU(WORD(7)), instance, nullptr);  // C:\表
    SendMessage(edit, WM_CHAR, 'x', 1);  // typed at the start, so the text differs from the title given
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(6, 1));
    ShowWindow(frame, cmdShow);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

int PASCAL ComboWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = WNDPROC(&FrameProc);
    wc.hInstance = instance;
    wc.lpszClassName = "CbFrame";
    if (!RegisterClass(&wc))
        return 1;
    HWND frame = CreateWindow("CbFrame", "Combos", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, HWND(), HMENU(),
                              instance, nullptr);
    HWND combo = CreateWindow("COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 5, 5,
                              150, 100, frame, HMENU(WORD(7)), instance, nullptr);
    for (const char* text : {"[-a-]", "[-c-]", "\x83\x74\x83\x40\x83\x43\x83\x8B"})  // ファイル
        SendMessage(combo, CB_ADDSTRING, 0, LPARAM(text));
    SendMessage(combo, CB_SETCURSEL, 1, 0);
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

// Every message the platform sends, posts, dispatches or hands a procedure while `work` runs.
template <class Work>
std::vector<std::string> MessagesDuring(Work work) {
    std::vector<std::string> seen;
    int hook = win16::AddTraceHook(
        [&](const win16::TraceEvent& e) { seen.push_back(win16::MessageName(e.message)); });
    work();
    win16::RemoveTraceHook(hook);
    return seen;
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

        // The dump of lists, an edit and a menu bar sends no message (no subclass runs, no
        // task wakes).
        desktop::DesktopState again;
        EXPECT_EQ(MessagesDuring([&] { again = session.Snapshot(); }), std::vector<std::string>{});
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

        // An edit shows its text and selection (start <= end), its title being its text.
        const desktop::WindowState* edit = FindById(s.windows, 7, "EDIT");
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->editText);
        EXPECT_EQ(*edit->editText, "xC:\\\x95\x5C");
        EXPECT_EQ(edit->title, *edit->editText);
        EXPECT_EQ(edit->sel, std::make_pair(1, 6));  // given as 6..1
        EXPECT_FALSE(list->editText);
    }
    std::fclose(out);
    fs::remove_all(dir);
}

// A combo box shows its items, selection and text; dropped, its list is a top-level window
// of its own, above the others, and the dump reading it leaves it dropped.
TEST(StateControls, ComboBoxClosedAndDropped) {
    fs::path dir = fs::temp_directory_path() / ("kestrilon-state-combo-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::FILE* out = std::tmpfile();
    desktop::Printer printer(out);
    {
        desktop::SessionConfig config;
        config.drives['C'] = dir;
        desktop::Session session(config, printer);
        ASSERT_EQ(session.Error(), "");
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"CBSTATE", {}, &ComboWinMain}));
        ASSERT_NE(win16::StartProgram("CBSTATE", "C:\\CBSTATE.EXE", 1), 0);
        win16::RunUntilIdle();

        desktop::DesktopState s = session.Snapshot();
        const desktop::WindowState* combo = FindById(s.windows, 7, "COMBOBOX");
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->items);
        ASSERT_EQ(combo->items->size(), 3u);
        EXPECT_EQ((*combo->items)[0].text, "[-a-]");
        EXPECT_EQ((*combo->items)[2].text, "\x83\x74\x83\x40\x83\x43\x83\x8B");
        EXPECT_TRUE((*combo->items)[1].selected);
        EXPECT_EQ(combo->cursel, 1);
        EXPECT_EQ(combo->comboText, std::optional<std::string>("[-c-]"));
        EXPECT_EQ(combo->dropped, std::optional<bool>(false));
        EXPECT_FALSE(combo->editText);
        std::string json = desktop::StateToJson(s);
        EXPECT_NE(json.find("\"cursel\":1,\"text\":\"[-c-]\",\"dropped\":false"), std::string::npos) << json;

        HWND hwnd = HWND(WORD(combo->hwnd));
        SendMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
        win16::RunUntilIdle();
        EXPECT_EQ(MessagesDuring([&] { s = session.Snapshot(); }), std::vector<std::string>{});
        combo = FindById(s.windows, 7, "COMBOBOX");
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->dropped, std::optional<bool>(true));
        // The dropped list: the first top-level window, visible, under the field.
        ASSERT_FALSE(s.windows.empty());
        const desktop::WindowState& list = s.windows.front();
        EXPECT_EQ(list.className, "LISTBOX");
        EXPECT_TRUE(list.visible);
        EXPECT_EQ(list.rect[1], combo->rect[3]);
        ASSERT_TRUE(list.items);
        EXPECT_EQ(list.items->size(), 3u);
        EXPECT_EQ(list.cursel, 1);
        EXPECT_EQ((*combo->items)[0].rect[1], list.client[1]);  // the items where the list shows them
        EXPECT_EQ(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0), TRUE);
        SendMessage(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
    }
    std::fclose(out);
    fs::remove_all(dir);
}

}  // namespace
