// A golden image of a dropped combo box in a dialog, compared pixel for pixel with
// tests/golden/combo_dropped.png (tools/regen-golden.sh writes it anew after a deliberate
// change of the look): the field with its frame and the button, the selected item
// highlighted in the list that hangs under the field over the dialog's other buttons.
#include "combobox_fixture.h"
#include "gdi_test_util.h"

namespace cbtest {
namespace {

class ComboGolden : public ComboTest {};

TEST_F(ComboGolden, ADroppedListOverTheDialog) {
    Program().items.push_back("\x83\x4f\x83\x8b\x81\x5b\x83\x76");  // グループ: full width
    Start();
    Send(CB_SETCURSEL, 2);
    Click(ButtonPoint());
    ASSERT_TRUE(Dropped());
    gdi_test::ExpectMatchesGolden(win16::Screen(), "combo_dropped");
}

}  // namespace
}  // namespace cbtest
