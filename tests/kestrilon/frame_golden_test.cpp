// Golden images of Kestrilon on the desktop: the main window with its list of groups in
// front of Program Manager, its Icon menu open (both items greyed: nothing is selected), and
// the About box. tools/regen-golden.sh writes them anew
// after a deliberate change of the look.
#include "app_fixture.h"

#include "../win16/gdi_test_util.h"

#include "win16/gdi/screen.h"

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

}  // namespace
}  // namespace apptest
