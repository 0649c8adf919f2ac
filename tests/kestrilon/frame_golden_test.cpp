// Golden images of Kestrilon on the desktop: the main window with its list of groups in
// front of Program Manager, its Icon menu open (both items greyed: nothing is selected), the
// About box, the icon selection dialog empty and with a library's icons (the first selected,
// the focus in the grid), the default-icon prompt, and the help window that F1 opens.
// tools/regen-golden.sh writes them anew after a deliberate change of the look.
#include "app_fixture.h"

#include "../win16/gdi_test_util.h"

#include "win16/gdi/screen.h"
#include "win16/help/viewer.h"

#include <cstdlib>

namespace apptest {
namespace {

class KestrilonGolden : public KestrilonAppTest {
protected:
    void SetUp() override
    {
        KestrilonAppTest::SetUp();
        win16::SetScreenSize(640, 480);
        StartProgman();
        StartKestrilon();
        ASSERT_TRUE(MainWindow());
    }
};

TEST_F(KestrilonGolden, TheMainWindowWithItsList)
{
    gdi_test::ExpectMatchesGolden(win16::Screen(), "kestrilon_main");
}

TEST_F(KestrilonGolden, TheIconMenuOpen)
{
    Press({{'F', true}});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "kestrilon_icon_menu");
    Press({{VK_ESCAPE}, {VK_ESCAPE}});
}

TEST_F(KestrilonGolden, TheAboutBox)
{
    Press({{'H', true}, {'A'}});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "kestrilon_about");
    Press({{VK_RETURN}});
}

// The first group of the list, selected, and Enter: the dialog for a group without a choice.
TEST_F(KestrilonGolden, TheIconDialogEmpty)
{
    Press({{VK_DOWN}, {VK_RETURN}});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "kestrilon_icon_dialog_empty");
    Press({{VK_ESCAPE}});
}

// The gallery's name typed and Enter: its icons, the first selected, the focus in the grid.
// OK gives the group that icon; Del then asks before returning it to Kestrilon's.
TEST_F(KestrilonGolden, TheIconDialogWithALibraryAndThePrompt)
{
    const char* build = std::getenv("KESTRILON_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    std::filesystem::create_directories(m_drive / "ICONS");
    std::filesystem::copy_file(std::filesystem::path(build) / "drive-c" / "ICONS" / "GALLERY.DLL",
                               m_drive / "ICONS" / "GALLERY.DLL");
    Press({{VK_DOWN}, {VK_RETURN}});
    for (char c : std::string("C:\\ICONS\\GALLERY.DLL"))
        win16::PostCharEvent(BYTE(c));
    Press({{VK_RETURN}});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "kestrilon_icon_dialog_gallery");
    Press({{VK_RETURN}, {VK_DELETE}});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "kestrilon_icon_default_prompt");
    Press({{VK_ESCAPE}});
}

// F1 in the main window: the help window in front of Kestrilon, at the main window's topic
// of the sample drive's KESTRIL.HLP, with its menu bar, its button bar (戻る grey: nothing
// to go back to) and the topic's jumps green and underlined.
TEST_F(KestrilonGolden, TheHelpWindow)
{
    const char* build = std::getenv("KESTRILON_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    std::filesystem::create_directories(m_drive / "KESTRIL");
    std::filesystem::copy_file(std::filesystem::path(build) / "drive-c" / "KESTRIL" / "KESTRIL.HLP",
                               m_drive / "KESTRIL" / "KESTRIL.HLP");
    WriteDriveFile("WINDOWS/WINHELP.EXE", "MZ");
    ASSERT_TRUE(win16::RegisterModule(win16::help::ViewerModule()));
    // The host knows WINHELP.EXE as the help program, as the desktop does.
    win16::SetProgramResolver([](const std::string& path) {
        return path == "C:\\WINDOWS\\WINHELP.EXE" ? std::string(win16::help::kViewerModule) : std::string();
    });
    Press({{VK_F1}});
    win16::SetProgramResolver(nullptr);
    ASSERT_TRUE(FindWindow(win16::help::kViewerClass, nullptr));
    gdi_test::ExpectMatchesGolden(win16::Screen(), "help_window");
}

}  // namespace
}  // namespace apptest
