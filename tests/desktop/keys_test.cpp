// Which characters the window's keys make themselves; the window posts the others as text,
// so that a path ("C:\ICONS\A.ICO") can be typed in it.
#include "desktop/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Keys, TheWindowsKeysMakeLettersDigitsBlanksAndShiftedDigitsOnly) {
    for (char c : std::string("AZaz09 !@#$%^&*()"))
        EXPECT_TRUE(desktop::KeyMakesCharacter(static_cast<unsigned char>(c))) << c;
    // Nothing else has a key of its own: these come as text.
    for (char c : std::string(":\\.;,/-_=+[]{}'\"`~<>?|"))
        EXPECT_FALSE(desktop::KeyMakesCharacter(static_cast<unsigned char>(c))) << c;
    EXPECT_FALSE(desktop::KeyMakesCharacter(0x83));  // a lead byte of Japanese text
}

}  // namespace
