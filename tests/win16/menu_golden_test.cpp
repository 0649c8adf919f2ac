// Golden images of open menus, compared pixel for pixel with tests/golden/menu_*.png
// (tools/regen-golden.sh writes them anew after a deliberate change of the look): the bar
// with its selected item, the popup with a highlighted item, a greyed item, a separator,
// shortcut names right aligned after the tab, a check mark, and underlined access keys.
#include "gdi_test_util.h"
#include "menu_fixture.h"

namespace {

using namespace menutest;

class MenuGolden : public MenuTest {};

TEST_F(MenuGolden, TheIconPopupOpenedByItsAccessKey) {
    g_app.greyOnInit = ID_ICON_DEFAULT;
    Chord({VK_MENU}, 'F');
    ASSERT_EQ(OpenPopupMenu(), GetSubMenu(m_bar, 0));
    ASSERT_EQ(SelectedItem(), 0);
    gdi_test::ExpectMatchesGolden(win16::Screen(), "menu_icon_popup");
}

TEST_F(MenuGolden, TheOptionsPopupWithACheckedItemOpenedByTheMouse) {
    CheckMenuItem(m_bar, ID_OPTION_HIDE, MF_CHECKED);
    Click(BarItem(1));
    ASSERT_EQ(OpenPopupMenu(), GetSubMenu(m_bar, 1));
    gdi_test::ExpectMatchesGolden(win16::Screen(), "menu_options_checked");
}

}  // namespace
