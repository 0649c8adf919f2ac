// The icon commands of the main window, in the real program: the Icon menu's two items
// follow the selected group, Enter and Del with them, and the default-icon prompt returns a
// group to Kestrilon's icon. The scenarios tests/scenarios/kestrilon_icon_* run the same
// through the host; these read what a script cannot, such as the entries' icons.
#include "app_fixture.h"

#include "res/resource.h"

#include <cstdlib>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Groups "Default" (no choice), "Lost" (a file that is gone) and "Tools" (an icon of the
// gallery), listed in that order.
class IconCommands : public KestrilonAppTest {
protected:
    void SetUp() override
    {
        KestrilonAppTest::SetUp();
        const char* build = std::getenv("KESTRILON_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::create_directories(m_drive / "ICONS");
        fs::copy_file(fs::path(build) / "drive-c" / "ICONS" / "GALLERY.DLL", m_drive / "ICONS" / "GALLERY.DLL");
        WriteDriveFile("WINDOWS/PROGMAN.INI", "[Groups]\r\nGroup1=Tools\r\nGroup2=Lost\r\nGroup3=Default\r\n");
        WriteDriveFile("WINDOWS/KESTRIL.INI", kSettings);
        StartProgman();
        StartKestrilon();
        ASSERT_TRUE(MainWindow());
    }

    static constexpr const char* kSettings =
        "[Groups]\r\nGroup1=\"Lost\",C:\\ICONS\\GONE.ICO,0\r\nGroup2=\"Tools\",C:\\ICONS\\GALLERY.DLL,3\r\n";

    HWND List() const
    {
        win16::WindowInfo main = Describe(MainWindow());
        return main.children.at(0).hwnd;
    }
    void Select(int index)
    {
        SendMessage(List(), LB_SETCURSEL, WPARAM(index), 0);
        win16::RunUntilIdle();
    }

    // Whether the two items of the Icon menu are greyed now.
    std::pair<bool, bool> Greyed() const
    {
        win16::WindowInfo main = Describe(MainWindow());
        const win16::MenuItemInfo& popup = main.menu.at(0);
        return {popup.items.at(0).grayed, popup.items.at(1).grayed};
    }

    // The message box or dialog that the program has open, or 0.
    HWND OpenBox() const
    {
        for (const win16::WindowInfo& w : win16::WindowTree())
            if (w.className == "#32770" && w.visible)
                return w.hwnd;
        return HWND();
    }

    // What a minimised group window of that title shows: its icon property's handle.
    WORD GroupIcon(const std::string& title) const
    {
        for (const win16::WindowInfo& g : GroupWindows())
            if (g.title == title)
                for (const auto& [name, value] : g.props)
                    return value;
        return 0;
    }
};

// The first popup greys its two items for the selected group: nothing to set without a
// selection, nothing to undo without an icon of the group's own. Opening the menu and the
// keys (whose translation asks for the popup's state first) agree.
TEST_F(IconCommands, TheIconMenuFollowsTheSelectedGroup)
{
    struct Case {
        const char* what;
        int select;
        bool settingsGreyed;
        bool defaultGreyed;
    } cases[] = {
        {"no selection", -1, true, true},
        {"a group with the default icon", 0, false, true},
        {"a choice whose file gave no icon", 1, false, true},
        {"a group with an icon of its own", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.select);
        Press({{'F', true}, {VK_ESCAPE}, {VK_ESCAPE}});
        EXPECT_EQ(Greyed(), std::make_pair(c.settingsGreyed, c.defaultGreyed));
        ASSERT_FALSE(OpenBox());

        // Del asks only where the item is enabled; the answer here is Cancel.
        Press({{VK_DELETE}});
        EXPECT_EQ(Greyed(), std::make_pair(c.settingsGreyed, c.defaultGreyed));
        EXPECT_EQ(bool(OpenBox()), !c.defaultGreyed);
        if (OpenBox())
            Press({{VK_ESCAPE}});
        ASSERT_FALSE(OpenBox());
    }
    // The other popups are the framework's: every item enabled.
    Press({{'O', true}, {VK_ESCAPE}, {VK_ESCAPE}, {'H', true}, {VK_ESCAPE}, {VK_ESCAPE}});
    win16::WindowInfo main = Describe(MainWindow());
    for (std::size_t popup : {1u, 2u}) {
        for (const win16::MenuItemInfo& item : main.menu.at(popup).items) {
            EXPECT_FALSE(item.grayed) << popup << " " << item.id;
        }
    }
}

// OK returns the group to Kestrilon's icon at once and the choice is gone from the settings
// after the close; Cancel changes nothing, so the section is not even rewritten.
TEST_F(IconCommands, TheDefaultIconPromptAnsweredOkOrCancel)
{
    Select(2);
    WORD before = GroupIcon("Tools");
    ASSERT_NE(before, 0);
    const long heldBefore = HeldByKestrilon();

    Command(ID_ICON_DEFAULT);
    ASSERT_TRUE(OpenBox());
    Press({{VK_ESCAPE}});
    EXPECT_FALSE(OpenBox());
    EXPECT_EQ(GroupIcon("Tools"), before);
    EXPECT_EQ(HeldByKestrilon(), heldBefore);

    Command(ID_ICON_DEFAULT);
    ASSERT_TRUE(OpenBox());
    Press({{VK_RETURN}});
    EXPECT_FALSE(OpenBox());
    EXPECT_NE(GroupIcon("Tools"), before);
    EXPECT_EQ(GroupIcon("Tools"), GroupIcon("Default"));
    EXPECT_EQ(HeldByKestrilon(), heldBefore - 1) << "the group's own icon was destroyed";
    Press({{'F', true}, {VK_ESCAPE}, {VK_ESCAPE}});
    EXPECT_EQ(Greyed(), std::make_pair(false, true));

    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    std::string settings = Settings().value_or("");
    EXPECT_NE(settings.find("\"Tools\",,-1\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"Lost\",C:\\ICONS\\GONE.ICO,0\r\n"), std::string::npos) << settings;
}

TEST_F(IconCommands, CancelledPromptLeavesTheSettingsAlone)
{
    Select(2);
    Command(ID_ICON_DEFAULT);
    Press({{VK_ESCAPE}});
    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    std::string settings = Settings().value_or("");
    EXPECT_NE(settings.find(kSettings), std::string::npos) << settings;
}

// Program Manager ends while the prompt is open: the main window goes inside the prompt's
// modal loop, the program saves, lets go of everything and ends.
TEST_F(IconCommands, ProgramManagerEndsWhileThePromptIsOpen)
{
    Select(2);
    Command(ID_ICON_DEFAULT);
    ASSERT_TRUE(OpenBox());
    ASSERT_TRUE(progman::Exit());
    win16::RunUntilIdle();
    EXPECT_FALSE(MainWindow());
    EXPECT_FALSE(OpenBox());
    EXPECT_EQ(m_ended.size(), 2u);
    EXPECT_EQ(HeldByKestrilon(), 0);
    EXPECT_NE(Settings().value_or("").find("[Window]"), std::string::npos);
}

}  // namespace
}  // namespace apptest
