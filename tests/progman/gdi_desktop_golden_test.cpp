// Golden images of the whole desktop: Program Manager restored with its menu bar and its
// group windows (メイン open with its program items), with its groups minimised, with its
// File menu open, and with the New dialog for a program item. They catch changes of the look
// where everything meets: frames, captions and icon titles, the MDI workspace, icons and
// text. tools/regen-golden.sh writes them anew after a deliberate change.
#include "running_progman.h"
#include "../win16/gdi_test_util.h"

#include "platform/progman/control.h"
#include "win16/gdi/screen.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

namespace {

class DesktopGolden : public RunningProgman {};

// "メイン", "アクセサリ", "ゲーム", "スタートアップ": the groups of a new installation.
const char* const kGroups[] = {
    "\x83\x81\x83\x43\x83\x93",
    "\x83\x41\x83\x4e\x83\x5a\x83\x54\x83\x8a",
    "\x83\x51\x81\x5b\x83\x80",
    "\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x41\x83\x62\x83\x76",
};

TEST_F(DesktopGolden, ProgramManagerRestored) {
    gdi_test::ExpectMatchesGolden(win16::Screen(), "desktop_progman");
}

// Keys through the system queue, each chord pressed and released in order.
void Press(std::initializer_list<WORD> chord) {
    for (WORD k : chord)
        win16::PostKeyEvent(k, true);
    for (auto it = std::rbegin(chord); it != std::rend(chord); ++it)
        win16::PostKeyEvent(*it, false);
    win16::RunUntilIdle();
}

TEST_F(DesktopGolden, ProgramManagerFileMenu) {
    Press({VK_MENU, 'F'});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "desktop_progman_file_menu");
    Press({VK_ESCAPE});
    Press({VK_ESCAPE});
}

TEST_F(DesktopGolden, ProgramManagerNewItemDialog) {
    // File > New with a group open offers a program item.
    Press({VK_MENU, 'F'});
    Press({'N'});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "desktop_progman_new_dialog");
    Press({VK_RETURN});
    gdi_test::ExpectMatchesGolden(win16::Screen(), "desktop_progman_item_dialog");
    Press({VK_ESCAPE});
}

TEST_F(DesktopGolden, ProgramManagerWithItsGroupsMinimised) {
    for (const char* title : kGroups)
        progman::MinimizeGroup(title);
    ASSERT_TRUE(progman::ArrangeIcons());
    gdi_test::ExpectMatchesGolden(win16::Screen(), "desktop_progman_minimised");
}

}  // namespace
