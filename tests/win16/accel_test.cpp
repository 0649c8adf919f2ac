// Accelerators: LoadAccelerators from the module's table, TranslateAccelerator with each
// flag, the popup holding the command asked first (WM_INITMENUPOPUP), greyed commands used
// up without being sent, FNOINVERT.
#include "menu_fixture.h"

#include <functional>

namespace {

using namespace menutest;
using namespace msgtest;

TEST_F(MenuTest, EachFlagMatchesOnlyItsKeysAndModifiers) {
    struct Case {
        const char* keys;
        std::function<void()> type;
        std::vector<WORD> commands;
    } cases[] = {
        {"Del", [] { Press(VK_DELETE); }, {ID_ICON_DEFAULT}},
        {"F1", [] { Press(VK_F1); }, {ID_HELP}},
        {"Shift+F1: the FSHIFT entry, not F1's", [] { Chord({VK_SHIFT}, VK_F1); }, {ID_CONTEXT_HELP}},
        {"Ctrl+F1: no entry has FCONTROL with F1", [] { Chord({VK_CONTROL}, VK_F1); }, {}},
        {"Shift+Del: an entry without FSHIFT needs Shift up", [] { Chord({VK_SHIFT}, VK_DELETE); }, {}},
        {"Enter", [] { Press(VK_RETURN); }, {ID_ICON_SETTINGS}},
        {"Ctrl+O", [] { Chord({VK_CONTROL}, 'O'); }, {ID_OPTION_HIDE}},
        {"Ctrl+Shift+O", [] { Chord({VK_CONTROL, VK_SHIFT}, 'O'); }, {}},
        {"Alt+Q (a system key)", [] { Chord({VK_MENU}, 'Q'); }, {ID_ALT_Q}},
        {"Q", [] { Press('Q'); }, {}},
        {"the character a", [] { Char('a'); }, {ID_CHAR_A}},
        {"the character A: characters match exactly", [] { Char('A'); }, {}},
        {"the key A makes the character a", [] { Press('A'); }, {ID_CHAR_A}},
        {"Shift+A makes A", [] { Chord({VK_SHIFT}, 'A'); }, {}},
        {"Alt with the character b (WM_SYSCHAR)",
         [] {
             win16::PostKeyEvent(VK_MENU, true);
             win16::PostCharEvent('b');
             win16::PostKeyEvent(VK_MENU, false);
             win16::RunUntilIdle();
         },
         {ID_ALT_CHAR_B}},
        {"the character b without Alt", [] { Char('b'); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        g_app = AppControl();
        c.type();
        EXPECT_EQ(g_app.commands, c.commands);
        EXPECT_EQ(g_app.translated, int(c.commands.size()));
        EXPECT_FALSE(GetCapture());  // Alt with a translated key opens no menu on release
    }
}

TEST_F(MenuTest, TheCommandsPopupIsAskedFirstAndAGreyedCommandIsUsedUp) {
    HMENU icon = GetSubMenu(m_bar, 0);
    Recorder rec;
    rec.Watch(m_main);
    rec.Ignore(WM_KEYUP);
    Press(VK_DELETE);
    // As if the popup were about to open: the program greys what does not apply now.
    const Expected kDel[] = {
        {WM_INITMENU, sent | wparam, m_bar.value()},
        {WM_INITMENUPOPUP, sent | wparam | lparam, icon.value(), MAKELPARAM(0, FALSE)},
        {WM_COMMAND, sent | wparam | lparam, ID_ICON_DEFAULT, MAKELPARAM(0, 1)},
    };
    EXPECT_TRUE(rec.Matches(kDel, "Del"));

    g_app.greyOnInit = ID_ICON_DEFAULT;
    Press(VK_DELETE);
    const Expected kGreyed[] = {
        {WM_INITMENU, sent | wparam, m_bar.value()},
        {WM_INITMENUPOPUP, sent | wparam | lparam, icon.value(), MAKELPARAM(0, FALSE)},
    };
    EXPECT_TRUE(rec.Matches(kGreyed, "Del on a greyed item"));
    EXPECT_EQ(g_app.translated, 2);  // the key is used up all the same
    EXPECT_EQ(g_app.commands, std::vector<WORD>{ID_ICON_DEFAULT});

    // A command in no menu goes straight to the window.
    Press(VK_F1);
    const Expected kF1[] = {{WM_COMMAND, sent | wparam | lparam, ID_HELP, MAKELPARAM(0, 1)}};
    EXPECT_TRUE(rec.Matches(kF1, "F1"));

    // A disabled item counts as greyed; a greyed one enabled again sends its command.
    g_app.greyOnInit = 0;
    EnableMenuItem(m_bar, ID_OPTION_HIDE, MF_DISABLED);
    Chord({VK_CONTROL}, 'O');
    EXPECT_EQ(g_app.commands, (std::vector<WORD>{ID_ICON_DEFAULT, ID_HELP}));
    EnableMenuItem(m_bar, ID_OPTION_HIDE, MF_ENABLED);
    Chord({VK_CONTROL}, 'O');
    EXPECT_EQ(g_app.commands, (std::vector<WORD>{ID_ICON_DEFAULT, ID_HELP, ID_OPTION_HIDE}));
}

TEST_F(MenuTest, WithoutFnoinvertTheBarItemIsHighlightedWhileTheCommandRuns) {
    Chord({VK_CONTROL}, 'O');  // no FNOINVERT: Options, bar item 1, lights up
    Press(VK_DELETE);          // FNOINVERT
    ASSERT_EQ(g_app.commands, (std::vector<WORD>{ID_OPTION_HIDE, ID_ICON_DEFAULT}));
    EXPECT_EQ(g_app.barHilitedDuringCommand, (std::vector<bool>{true, false}));
    EXPECT_EQ(GetMenuState(m_bar, 1, MF_BYPOSITION) & MF_HILITE, 0u);  // and goes out after
}

TEST_F(MenuTest, ASystemMenuCommandGoesAsWmSyscommand) {
    Recorder rec;
    rec.Watch(m_main);
    for (UINT m : {WM_KEYUP, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP,
                   WM_KILLFOCUS, WM_SHOWWINDOW, WM_NCPAINT, WM_ERASEBKGND})
        rec.Ignore(m);
    Chord({VK_CONTROL}, VK_F4);
    const Expected kClose[] = {
        {WM_KEYDOWN, posted | wparam, VK_CONTROL},
        {WM_SYSCOMMAND, sent | wparam, SC_CLOSE},
        {WM_CLOSE, sent | defwinproc},
        {WM_DESTROY, sent | defwinproc},
        {WM_NCDESTROY, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(kClose, "Ctrl+F4"));
    EXPECT_FALSE(IsWindow(m_main));
}

TEST_F(MenuTest, LoadAcceleratorsGivesTheModulesTableOnceAndRefusesDamage) {
    HACCEL table = LoadAccelerators(m_instance, MAKEINTRESOURCE(2));
    ASSERT_TRUE(table);
    EXPECT_EQ(LoadAccelerators(m_instance, "#2"), table);  // one table per resource
    EXPECT_FALSE(LoadAccelerators(m_instance, MAKEINTRESOURCE(7)));  // no end mark
    EXPECT_FALSE(LoadAccelerators(m_instance, MAKEINTRESOURCE(8)));
    EXPECT_FALSE(LoadAccelerators(HINSTANCE(), MAKEINTRESOURCE(2)));

    // Only key downs and characters are translated, for a live window and table.
    MSG m;
    m.hwnd = m_main;
    m.message = WM_KEYUP;
    m.wParam = VK_F1;
    EXPECT_EQ(TranslateAccelerator(m_main, table, &m), 0);
    m.message = WM_KEYDOWN;
    EXPECT_EQ(TranslateAccelerator(m_main, HACCEL(WORD(0x7777)), &m), 0);
    EXPECT_EQ(TranslateAccelerator(HWND(WORD(0x7777)), table, &m), 0);
    EXPECT_TRUE(g_app.commands.empty());
    EXPECT_EQ(TranslateAccelerator(m_main, table, &m), 1);
    EXPECT_EQ(g_app.commands, std::vector<WORD>{ID_HELP});
}

}  // namespace
