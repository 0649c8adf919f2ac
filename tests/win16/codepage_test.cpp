/*
 * Checks the conversion between UTF-8 and code page 932 in both directions, including input
 * without a counterpart.
 */
#include "win16/kernel/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(Codepage932, RoundTripsKanjiAndHalfWidthKana) {
    std::string text;
    ASSERT_TRUE(win16::cp932::FromUtf8("プログラム マネージャ ﾘ", text));
    EXPECT_EQ(text.substr(0, 2), "\x83\x76");  // プ
    EXPECT_EQ(text.back(), '\xD8');            // ﾘ is one byte
    EXPECT_EQ(win16::cp932::ToUtf8(text), "プログラム マネージャ ﾘ");
}

TEST(Codepage932, BytesThatDoNotConvertAreEscaped) {
    // The literal is split so that B is not read as another hex digit.
    EXPECT_EQ(win16::cp932::ToUtf8("A\x80" "B"), "A\\x80B");
    std::string out;
    EXPECT_FALSE(win16::cp932::FromUtf8("\xF0\x9F\x98\x80", out));  // an emoji has no code
}

}  // namespace
