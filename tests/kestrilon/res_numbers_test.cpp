// The numbers of resources, commands, controls and strings, written out once more as plain
// numbers: every other resource test names them through resource.h, so a wrong number
// there would pass unnoticed everywhere else.
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

TEST(KestrilonNumbers, EveryNameHasItsNumber) {
    const struct {
        const char* name;
        long value;
        long expected;
    } cases[] = {
        {"IDR_MAINFRAME", IDR_MAINFRAME, 2},
        {"IDD_ABOUTBOX", IDD_ABOUTBOX, 100},
        {"IDD_ICONSET", IDD_ICONSET, 101},
        {"IDI_LOGO", IDI_LOGO, 101},
        {"IDC_FILE", IDC_FILE, 100},
        {"IDC_ICONS", IDC_ICONS, 101},
        {"IDC_BROWSE", IDC_BROWSE, 102},
        {"ID_ICON_SETTINGS", ID_ICON_SETTINGS, 32768},
        {"ID_ICON_DEFAULT", ID_ICON_DEFAULT, 32769},
        {"ID_OPTION_HIDE", ID_OPTION_HIDE, 32770},
        {"IDS_BROWSE_TITLE", IDS_BROWSE_TITLE, 128},
        {"IDS_BROWSE_DEFEXT", IDS_BROWSE_DEFEXT, 129},
        {"IDS_BROWSE_FILTER", IDS_BROWSE_FILTER, 130},
        {"IDS_RESTORE_DEFAULT", IDS_RESTORE_DEFAULT, 1024},
        {"IDS_NO_PROGMAN", IDS_NO_PROGMAN, 2048},
        {"IDS_FILE_NOT_FOUND", IDS_FILE_NOT_FOUND, 2049},
        {"IDS_NO_ICON", IDS_NO_ICON, 2050},
        {"ID_APP_ABOUT", ID_APP_ABOUT, 57664},
        {"ID_APP_EXIT", ID_APP_EXIT, 57665},
        {"ID_HELP_INDEX", ID_HELP_INDEX, 57666},
        {"ID_HELP_USING", ID_HELP_USING, 57667},
        {"ID_CONTEXT_HELP", ID_CONTEXT_HELP, 57668},
        {"ID_HELP", ID_HELP, 57669},
        {"AFX_IDS_APP_TITLE", AFX_IDS_APP_TITLE, 57344},
        {"AFX_IDP_FAILED_TO_LAUNCH_HELP", AFX_IDP_FAILED_TO_LAUNCH_HELP, 61703},
        {"AFX_IDW_PANE_FIRST", AFX_IDW_PANE_FIRST, 59648},
        {"IDOK", IDOK, 1},
        {"IDCANCEL", IDCANCEL, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
}

}  // namespace
