// A maximised MDI child in a frame with a menu bar: its caption goes out of view above the
// client, the frame's caption shows both titles ("Frame - [A]"), and the child's
// system-menu box and restore button stand at the left and right ends of the frame's bar,
// working by mouse and by keyboard (Alt+- opens the child's system menu, Alt+Space the
// frame's). The view passes to the child that becomes active and leaves when it is restored.
#include "mdi_app_fixture.h"

#include "gdi_test_util.h"

#include "win16/kernel/accounting.h"

namespace {

using namespace mdiapp;

std::string Text(HWND hwnd) {
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// The bar's items: "box" for a child's system menu, "restore", or the item's text.
std::vector<std::string> Bar(HWND frame) {
    std::vector<std::string> items;
    HMENU bar = GetMenu(frame);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        UINT state = GetMenuState(bar, UINT(i), MF_BYPOSITION);
        if ((state & MF_BITMAP) && GetSubMenu(bar, i))
            items.push_back("box");
        else if ((state & MF_BITMAP) && GetMenuItemID(bar, i) == SC_RESTORE)
            items.push_back("restore");
        else {
            char text[64];
            GetMenuString(bar, UINT(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
    }
    return items;
}

class MdiMaximized : public MdiApp {
protected:
    // A point in the frame's menu bar, from its left end or (negative) its right end.
    POINT InBar(int x) const {
        RECT rc;
        GetClientRect(m_frame, &rc);
        POINT p{INT16(x >= 0 ? x : rc.right + x), -8};
        ClientToScreen(m_frame, &p);
        return p;
    }
    const std::vector<std::string> kPlainBar{"\x1E" "File", "\x1EWindow"};
    const std::vector<std::string> kMergedBar{"box", "\x1E" "File", "\x1EWindow", "restore"};
};

TEST_F(MdiMaximized, TheChildsCaptionMergesIntoTheFramesAndItsBoxesIntoTheBar) {
    SendMessage(m_client, WM_MDIMAXIMIZE, m_a.value(), 0);
    win16::RunUntilIdle();
    ASSERT_TRUE(IsZoomed(m_a));
    EXPECT_EQ(Text(m_frame), "Frame - [A]");
    EXPECT_EQ(Bar(m_frame), kMergedBar);
    EXPECT_EQ(GetSubMenu(GetMenu(m_frame), 0), GetSystemMenu(m_a, FALSE));
    // The child's client area covers the MDI client's; its caption is above, out of view.
    RECT client, child;
    GetWindowRect(m_client, &client);
    GetWindowRect(m_a, &child);
    POINT origin{0, 0};
    ClientToScreen(m_a, &origin);
    EXPECT_EQ(origin.x, client.left);
    EXPECT_EQ(origin.y, client.top);
    EXPECT_LT(child.top + GetSystemMetrics(SM_CYCAPTION), client.top);

    // The view passes to the next child (Ctrl+F6), with one box and one button still.
    Key(VK_F6, VK_CONTROL);
    HWND next = ActiveChild();
    ASSERT_NE(next, m_a);
    EXPECT_TRUE(IsZoomed(next));
    EXPECT_FALSE(IsZoomed(m_a));
    EXPECT_EQ(Text(m_frame), "Frame - [" + Name(next) + "]");
    EXPECT_EQ(Bar(m_frame), kMergedBar);
    EXPECT_EQ(GetSubMenu(GetMenu(m_frame), 0), GetSystemMenu(next, FALSE));

    // A new title shows at once; the frame's own title comes back with the restore.
    SetWindowText(next, "N");
    EXPECT_EQ(Text(m_frame), "Frame - [N]");
    Click(InBar(-6));  // the restore button
    EXPECT_FALSE(IsZoomed(next));
    EXPECT_EQ(Text(m_frame), "Frame");
    EXPECT_EQ(Bar(m_frame), kPlainBar);
    EXPECT_TRUE(g_frameCommands.empty());  // the frame's program saw no system command
}

TEST_F(MdiMaximized, TheBoxInTheBarIsTheChildsSystemMenuByMouseAndByKeyboard) {
    struct Case {
        const char* what;
        bool keyboard;
    };
    for (const Case c : {Case{"mouse", false}, Case{"Alt+-", true}}) {
        SCOPED_TRACE(c.what);
        SendMessage(m_client, WM_MDIMAXIMIZE, m_c.value(), 0);
        win16::RunUntilIdle();
        ASSERT_TRUE(IsZoomed(m_c));
        if (c.keyboard)
            Key(VK_OEM_MINUS, VK_MENU);
        else
            Click(InBar(6));
        // The child's menu is open: Restore (R) restores the child, not the frame.
        HWND popup = FindWindow("#32768", nullptr);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(IsWindowVisible(popup));
        Key('R');
        EXPECT_FALSE(IsZoomed(m_c));
        EXPECT_FALSE(IsIconic(m_frame));
        EXPECT_EQ(Text(m_frame), "Frame");
        EXPECT_EQ(Bar(m_frame), kPlainBar);
    }
    // Not maximised, Alt+- opens the active child's own menu, Alt+Space the frame's.
    Key(VK_OEM_MINUS, VK_MENU);
    Key('N');  // 最小化 (N)
    EXPECT_TRUE(IsIconic(m_c));
    EXPECT_FALSE(IsIconic(m_frame));
    Key(VK_SPACE, VK_MENU);
    Key('N');
    EXPECT_TRUE(IsIconic(m_frame));
}

// Destroyed while maximised, the child takes its box out of the bar first: the bar keeps no
// menu of a window that is gone, and nothing is left held.
TEST_F(MdiMaximized, AMaximisedChildThatGoesTakesItsBoxWithIt) {
    SendMessage(m_client, WM_MDIMAXIMIZE, m_b.value(), 0);
    win16::RunUntilIdle();
    SendMessage(m_client, WM_MDIDESTROY, m_b.value(), 0);
    win16::RunUntilIdle();
    HWND now = ActiveChild();
    // The next child takes the maximised view over, or none has it.
    if (now && IsZoomed(now)) {
        EXPECT_EQ(GetSubMenu(GetMenu(m_frame), 0), GetSystemMenu(now, FALSE));
        SendMessage(m_client, WM_MDIRESTORE, now.value(), 0);
        win16::RunUntilIdle();
    }
    EXPECT_EQ(Bar(m_frame), kPlainBar);
    EXPECT_EQ(Text(m_frame), "Frame");
    SendMessage(m_client, WM_MDIMAXIMIZE, m_a.value(), 0);
    win16::RunUntilIdle();
    DestroyWindow(m_frame);
    EXPECT_EQ(win16::HeldBy("MDIAPP", win16::Held::Menu), 0);
    win16::RunUntilIdle();
}

TEST_F(MdiMaximized, Golden) {
    SendMessage(m_client, WM_MDIMAXIMIZE, m_a.value(), 0);
    win16::RunUntilIdle();
    gdi_test::ExpectMatchesGolden(win16::Screen(), "mdi_maximized_child");
}

}  // namespace
