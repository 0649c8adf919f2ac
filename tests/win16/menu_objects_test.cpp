// Menu objects: the structure LoadMenu builds from a template, item states and what the
// calls that change them return, item changes by command and by position, the window's
// menu bar and system menu, the accounting and the state dump's view.
#include "menu_fixture.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/instance.h"

#include <string>

namespace {

using namespace menutest;

// The flags decide whether `item` is a command or a position. GetMenuString's return value sets
// the string's length, so the rest of the 128-byte buffer is never read.
std::string MenuString(HMENU menu, UINT item, UINT flags) {
    char text[128];
    int n = GetMenuString(menu, item, text, sizeof text, flags);
    return std::string(text, std::size_t(n));
}

TEST_F(MenuTest, LoadMenuBuildsTheBarAndItsPopupsFromTheTemplate) {
    ASSERT_EQ(GetMenuItemCount(m_bar), 3);
    const char* titles[] = {kIcon, kOption, kHelp};
    // An id of 0 with an empty text stands for a separator. The list sizes serve as the expected
    // item counts too: the first popup has four entries, so its state read through the bar must be
    // 4 << 8 | MF_POPUP, which is 0x0410.
    const std::vector<std::vector<std::pair<WORD, const char*>>> items = {
        {{ID_ICON_SETTINGS, kSettings}, {ID_ICON_DEFAULT, kDefault}, {0, ""}, {ID_APP_EXIT, kExit}},
        {{ID_OPTION_HIDE, kHide}},
        {{ID_HELP_INDEX, kContents}, {ID_HELP_USING, kUsing}, {0, ""}, {ID_APP_ABOUT, kAbout}},
    };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(MenuString(m_bar, UINT(p), MF_BYPOSITION), titles[p]);  // marks and kana kept
        EXPECT_EQ(GetMenuItemID(m_bar, p), 0xFFFFu);
        HMENU popup = GetSubMenu(m_bar, p);
        ASSERT_TRUE(popup);
        // A popup's state: its item count in the high byte, MF_POPUP in the low one.
        EXPECT_EQ(GetMenuState(m_bar, UINT(p), MF_BYPOSITION), UINT(items[p].size() << 8) | MF_POPUP);
        ASSERT_EQ(GetMenuItemCount(popup), int(items[p].size()));
        for (std::size_t i = 0; i < items[p].size(); ++i) {
            EXPECT_EQ(GetMenuItemID(popup, int(i)), items[p][i].first);
            EXPECT_EQ(MenuString(popup, UINT(i), MF_BYPOSITION), items[p][i].second);
            UINT state = GetMenuState(popup, UINT(i), MF_BYPOSITION);
            // MF_ENABLED and MF_UNCHECKED are both 0, so an ordinary item must carry no flag at
            // all after loading, while a separator must carry MF_SEPARATOR and nothing else.
            EXPECT_EQ(state, items[p][i].first ? UINT(MF_ENABLED | MF_UNCHECKED) : UINT(MF_SEPARATOR));
        }
    }
    // By command, the item is found inside the popups.
    EXPECT_EQ(MenuString(m_bar, ID_APP_ABOUT, MF_BYCOMMAND), kAbout);
    // Look-ups that fail: an unknown command gives 0xFFFF, position 3 is one past the last popup
    // and gives a null handle, and position 9 is beyond the popup's four items.
    EXPECT_EQ(GetMenuState(m_bar, 0x7777, MF_BYCOMMAND), 0xFFFFu);
    EXPECT_FALSE(GetSubMenu(m_bar, 3));
    EXPECT_EQ(GetMenuItemID(GetSubMenu(m_bar, 0), 9), 0xFFFFu);
    // The bar and its three popups are the program's.
    EXPECT_EQ(win16::HeldBy("MENUAPP", win16::Held::Menu), 4);
}

// The closing count matters as much as the null handles: it is still 4, so a load that fails
// halfway must not leave behind popups it had already built.
TEST_F(MenuTest, LoadMenuRefusesMissingAndDamagedTemplates) {
    EXPECT_FALSE(LoadMenu(m_instance, MAKEINTRESOURCE(7)));  // damaged
    EXPECT_FALSE(LoadMenu(m_instance, MAKEINTRESOURCE(9)));  // missing
    EXPECT_FALSE(LoadMenu(HINSTANCE(), MAKEINTRESOURCE(2)));
    // "#2" names the same resource as MAKEINTRESOURCE(2). This load succeeds, so its menu has to
    // be destroyed here, popups included, for the count below to hold.
    EXPECT_TRUE(DestroyMenu(LoadMenu(m_instance, "#2")));
    EXPECT_EQ(win16::HeldBy("MENUAPP", win16::Held::Menu), 4);
}

// The cases form a chain: each starts from the state the one before it left, so moving or removing
// one changes what the later ones must expect.
TEST_F(MenuTest, EnableAndCheckReturnThePreviousState) {
    HMENU icon = GetSubMenu(m_bar, 0);
    struct Case {
        const char* what;
        BOOL (*call)(HMENU, UINT, UINT);
        UINT item;
        UINT flags;
        // Covers just the kind of state the call changes, or is -1 when no item was found. Greying
        // a checked item returns MF_ENABLED without the check, and unchecking a greyed one returns
        // MF_CHECKED without the grey.
        int previous;
        // Read from ID_ICON_DEFAULT in every case, whatever item was named. The two failing cases
        // therefore expect the MF_GRAYED left by "uncheck", which shows that they changed nothing
        // there.
        UINT stateAfter;
    } cases[] = {
        {"grey by command", EnableMenuItem, ID_ICON_DEFAULT, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_GRAYED},
        {"grey again", EnableMenuItem, ID_ICON_DEFAULT, MF_BYCOMMAND | MF_GRAYED, MF_GRAYED, MF_GRAYED},
        {"disable by position", EnableMenuItem, 1, MF_BYPOSITION | MF_DISABLED, MF_GRAYED, MF_DISABLED},
        {"enable", EnableMenuItem, ID_ICON_DEFAULT, MF_BYCOMMAND | MF_ENABLED, MF_DISABLED, MF_ENABLED},
        {"check", CheckMenuItem, ID_ICON_DEFAULT, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {"check again", CheckMenuItem, 1, MF_BYPOSITION | MF_CHECKED, MF_CHECKED, MF_CHECKED},
        {"grey a checked item", EnableMenuItem, ID_ICON_DEFAULT, MF_GRAYED, MF_ENABLED, MF_GRAYED | MF_CHECKED},
        {"uncheck", CheckMenuItem, ID_ICON_DEFAULT, MF_UNCHECKED, MF_CHECKED, MF_GRAYED},
        {"no such command", EnableMenuItem, 0x7777, MF_GRAYED, -1, MF_GRAYED},
        {"no such position", CheckMenuItem, 4, MF_BYPOSITION | MF_CHECKED, -1, MF_GRAYED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(int(c.call(icon, c.item, c.flags)), c.previous);
        EXPECT_EQ(GetMenuState(icon, ID_ICON_DEFAULT, MF_BYCOMMAND), c.stateAfter);
    }
    // Through the bar by command: the same item inside the popup.
    EXPECT_EQ(int(EnableMenuItem(m_bar, ID_ICON_DEFAULT, MF_ENABLED)), MF_GRAYED);
    EXPECT_EQ(GetMenuState(icon, ID_ICON_DEFAULT, MF_BYCOMMAND), UINT(MF_ENABLED));
    // A bar item by position: a whole popup greyed.
    EXPECT_EQ(int(EnableMenuItem(m_bar, 2, MF_BYPOSITION | MF_GRAYED)), MF_ENABLED);
    // The mask drops the item count in the high byte: with four items the full state is 0x0411, of
    // which 0x11 is MF_POPUP and MF_GRAYED.
    EXPECT_EQ(GetMenuState(m_bar, 2, MF_BYPOSITION) & 0xFF, UINT(MF_POPUP | MF_GRAYED));
}

TEST_F(MenuTest, ItemsAreInsertedChangedAndRemovedByCommandOrPosition) {
    // Menus created while this object lives are counted under SYSTEM and not under MENUAPP, which
    // the HeldBy checks below rely on.
    win16::ScopedInstanceData host(win16::HostInstanceData());
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, 10, "ten"));
    EXPECT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING | MF_GRAYED, 30, "thirty"));
    EXPECT_TRUE(InsertMenu(menu, 30, MF_BYCOMMAND | MF_STRING, 20, "twenty"));  // before 30
    EXPECT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING | MF_CHECKED, 5, "five"));
    // No item has command 99, so the call fails and does not fall back to appending: 40 is absent
    // from the list checked below.
    EXPECT_FALSE(InsertMenu(menu, 99, MF_BYCOMMAND, 40, "forty"));
    auto ids = [&] {
        std::vector<UINT> list;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            list.push_back(GetMenuItemID(menu, i));
        return list;
    };
    EXPECT_EQ(ids(), (std::vector<UINT>{5, 10, 0, 20, 30}));
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, 30, MF_BYCOMMAND), UINT(MF_GRAYED));

    // ModifyMenu replaces the id along with the text. The item keeps position 1 but answers to
    // command 11 from here on.
    EXPECT_TRUE(ModifyMenu(menu, 10, MF_BYCOMMAND | MF_STRING, 11, "eleven"));
    EXPECT_EQ(MenuString(menu, 1, MF_BYPOSITION), "eleven");
    EXPECT_TRUE(RemoveMenu(menu, 2, MF_BYPOSITION));  // the separator
    EXPECT_TRUE(DeleteMenu(menu, 20, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(menu, 20, MF_BYCOMMAND));
    EXPECT_EQ(ids(), (std::vector<UINT>{5, 11, 30}));

    // A popup removed is kept, a popup deleted is destroyed.
    HMENU kept = CreatePopupMenu(), gone = CreatePopupMenu();
    // With MF_POPUP the id argument carries the popup's handle. A value that is no menu, such as
    // 0x7777 below, is refused and adds no item.
    AppendMenu(menu, MF_POPUP, kept.value(), "kept");
    AppendMenu(menu, MF_POPUP, gone.value(), "gone");
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, 0x7777, "no such popup"));
    EXPECT_EQ(GetSubMenu(menu, 3), kept);
    // Taking out position 3 moves "gone" from 4 down to 3, which is why the next call uses the
    // same position.
    EXPECT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
    EXPECT_TRUE(DeleteMenu(menu, 3, MF_BYPOSITION));
    // A count of 0 means an empty menu that still exists, and -1 means that the handle no longer
    // names a menu.
    EXPECT_EQ(GetMenuItemCount(kept), 0);
    EXPECT_EQ(GetMenuItemCount(gone), -1);
    // The two left are `menu` and `kept`. Since `kept` was detached, destroying `menu` does not
    // reach it and it needs a DestroyMenu of its own.
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Menu), 2);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_TRUE(DestroyMenu(kept));
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Menu), 0);
}

TEST_F(MenuTest, AWindowsMenuGoesWithItAndSetMenuChangesTheClientArea) {
    RECT withBar;
    GetClientRect(m_main, &withBar);
    HMENU bar = m_bar;
    // Setting a null menu only detaches the bar. The handle stays valid and the caller must keep
    // it, as it is attached again below.
    EXPECT_TRUE(SetMenu(m_main, HMENU()));
    EXPECT_FALSE(GetMenu(m_main));
    RECT without;
    GetClientRect(m_main, &without);
    // A client rectangle starts at 0, so the difference of the bottoms is the height gained: one
    // pixel more than SM_CYMENU.
    EXPECT_EQ(without.bottom - withBar.bottom, GetSystemMetrics(SM_CYMENU) + 1);
    EXPECT_TRUE(SetMenu(m_main, bar));
    EXPECT_EQ(GetMenu(m_main), bar);
    EXPECT_FALSE(GetMenu(GetDlgItem(m_main, kPaneId)));  // a child's id is no menu

    HMENU system = GetSystemMenu(m_main, FALSE);
    ASSERT_TRUE(system);
    // A second call returns the copy made by the first, so the program's count rises by one only,
    // from 4 to 5.
    EXPECT_EQ(GetSystemMenu(m_main, FALSE), system);
    EXPECT_EQ(GetMenuItemID(system, 0), UINT(SC_RESTORE));
    EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), UINT(MF_ENABLED));
    EXPECT_EQ(win16::HeldBy("MENUAPP", win16::Held::Menu), 5);

    // The bar, its popups and the system menu copy go with the window; the program ends.
    PostMessage(m_main, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_FALSE(IsWindow(m_main));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_EQ(GetMenuItemCount(system), -1);
    EXPECT_EQ(win16::HeldBy("MENUAPP", win16::Held::Menu), 0);
}

TEST_F(MenuTest, AWindowWithoutAMenuOfItsOwnGetsItsClasssMenu) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = m_instance;
    // The menu is looked up by number in the class's instance, so the class is registered with the
    // program's instance, which holds resource 2.
    wc.lpszMenuName = MAKEINTRESOURCE(2);
    wc.lpszClassName = "WithMenu";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND framed = CreateWindow("WithMenu", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), HMENU(), m_instance,
                               nullptr);
    // The null menu argument makes CreateWindow load the class's menu. The window gets a new one
    // of its own, not the main window's bar.
    HMENU menu = GetMenu(framed);
    ASSERT_TRUE(menu);
    EXPECT_NE(menu, m_bar);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    HWND child = CreateWindow("WithMenu", "", WS_CHILD, 0, 0, 20, 20, framed, HMENU(3), m_instance, nullptr);
    EXPECT_EQ(GetDlgCtrlID(child), 3);  // a child's id stays its id
    DestroyWindow(framed);
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST_F(MenuTest, GetSystemMenuWithRevertDropsTheCopy) {
    HMENU system = GetSystemMenu(m_main, FALSE);
    ASSERT_TRUE(system);
    // TRUE destroys the window's copy and returns null, so a handle obtained earlier must not be
    // used afterwards.
    EXPECT_FALSE(GetSystemMenu(m_main, TRUE));
    EXPECT_EQ(GetMenuItemCount(system), -1);
    EXPECT_EQ(win16::HeldBy("MENUAPP", win16::Held::Menu), 4);
    // The pane was created without WS_SYSMENU, so it has no system menu to copy.
    EXPECT_FALSE(GetSystemMenu(GetDlgItem(m_main, kPaneId), FALSE));
}

TEST_F(MenuTest, DrawMenuBarShowsAGreyedBarItemInGrey) {
    RECT item = win16::user::MenuBarItemRects(win16::user::Get(m_main))[1];
    // Counts the pixels inside the bar item that have exactly the given system colour. The masks
    // leave out the top byte, which is not part of the colour.
    auto count = [&](int color) {
        std::uint32_t want = GetSysColor(color) & 0xFFFFFF;
        int n = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right; ++x)
                n += (win16::Screen().At(x, y) & 0xFFFFFF) == want;
        return n;
    };
    ASSERT_GT(count(COLOR_MENUTEXT), 20);
    EXPECT_EQ(count(COLOR_GRAYTEXT), 0);
    EnableMenuItem(m_bar, 1, MF_BYPOSITION | MF_GRAYED);
    // EnableMenuItem changes the item's state, and the bar on the screen follows when DrawMenuBar
    // repaints it. The pixels are therefore counted again only after this call.
    DrawMenuBar(m_main);
    EXPECT_EQ(count(COLOR_MENUTEXT), 0);
    EXPECT_GT(count(COLOR_GRAYTEXT), 20);
}

TEST_F(MenuTest, TheStateDumpShowsTheBarWithGreyedAndCheckedItems) {
    // MF_BYCOMMAND is 0, so flags without MF_BYPOSITION search by command, here from the bar down
    // into its popups.
    EnableMenuItem(m_bar, ID_ICON_DEFAULT, MF_GRAYED);
    CheckMenuItem(m_bar, ID_OPTION_HIDE, MF_CHECKED);
    win16::WindowInfo info = win16::DescribeWindow(m_main);
    ASSERT_EQ(info.menu.size(), 3u);
    EXPECT_EQ(info.menu[0].text, kIcon);
    EXPECT_TRUE(info.menu[0].popup);
    ASSERT_EQ(info.menu[0].items.size(), 4u);
    const win16::MenuItemInfo& settings = info.menu[0].items[0];
    EXPECT_EQ(settings.text, kSettings);
    EXPECT_EQ(settings.id, ID_ICON_SETTINGS);
    EXPECT_FALSE(settings.grayed);
    EXPECT_TRUE(info.menu[0].items[1].grayed);
    EXPECT_TRUE(info.menu[0].items[2].separator);
    EXPECT_TRUE(info.menu[1].items[0].checked);
    EXPECT_FALSE(info.menu[1].items[0].grayed);
    // The pane's child id was passed in the menu argument of CreateWindow and must not show up as
    // a menu in the dump.
    EXPECT_TRUE(win16::DescribeWindow(GetDlgItem(m_main, kPaneId)).menu.empty());
}

}  // namespace
