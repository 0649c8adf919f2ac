// Repainting after group windows change places by the keyboard: Ctrl+F6 to the next group
// (the one left goes to the bottom), Enter to open a minimised one, Ctrl+F4 on the active
// one (it goes back to its icon). After every key the screen must be what a repaint of everything from scratch draws:
// a window that goes down the z-order shows again what it covered of the others, a window
// opened from its icon or minimised again leaves nothing stale behind, and an icon's title that
// loses its highlight is drawn plain again.
#include "running_progman.h"
#include "../win16/gdi_test_util.h"

#include "platform/progman/control.h"
#include "win16/gdi/screen.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

namespace {

class ProgmanRepaint : public RunningProgman {
protected:
    // '6' Ctrl+F6, '4' Ctrl+F4, 'E' Enter.
    static void Press(char key) {
        WORD vk = key == '6' ? VK_F6 : key == '4' ? VK_F4 : VK_RETURN;
        bool ctrl = key != 'E';
        if (ctrl)
            win16::PostKeyEvent(VK_CONTROL, true);
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        if (ctrl)
            win16::PostKeyEvent(VK_CONTROL, false);
        win16::RunUntilIdle();
    }

    // The pixels that differ from a repaint of the whole screen (which then stays).
    static int StalePixels() {
        win16::Surface shown = win16::Screen();
        InvalidateRect(HWND(), nullptr, TRUE);
        win16::RunUntilIdle();
        const win16::Surface& fresh = win16::Screen();
        int n = 0;
        for (std::size_t i = 0; i < shown.pixels.size(); ++i)
            n += shown.pixels[i] != fresh.pixels[i];
        return n;
    }
};

TEST_F(ProgmanRepaint, EveryKeyLeavesTheScreenAsAFullRepaintDrawsIt) {
    // メイン is open, the other three groups are icons; each line starts afresh.
    const char* const kSequences[] = {
        "6E4",     // to the first icon, open it, back to its icon
        "6E6E4",   // open one, go on (it goes down, under メイン), open the next, back
        "66E4",    // from icon to icon: the first loses its highlight
        "6E46E4",  // twice over
        "6646",
    };
    for (const char* keys : kSequences) {
        SCOPED_TRACE(keys);
        TearDown();
        SetUp();
        for (const char* k = keys; *k; ++k) {
            Press(*k);
            EXPECT_EQ(StalePixels(), 0) << "after key " << (k - keys + 1);
        }
    }
}

// The case as a person met it: a group opened from its icon goes under メイン when Ctrl+F6
// moves on, and メイン, uncovered, must show whole, inside and frame.
TEST_F(ProgmanRepaint, AGroupThatGoesUnderAnotherLeavesItWhole) {
    for (char k : std::string("6E6E4"))
        Press(k);
    gdi_test::ExpectMatchesGolden(win16::Screen(), "progman_uncovered_group");
}

}  // namespace
