/*
 * Passes argument lists to ParseOptions and looks at the two things it returns together, an error
 * text and the parsed options. An empty error means success, so the tests for defaults and values
 * assert that before they trust any option. The bad lists only look for a telling fragment of the
 * message, which leaves its wording free to change around it.
 */
#include "desktop/options.h"

#include <gtest/gtest.h>

namespace {

using desktop::ColorDepth;
using desktop::ParseOptions;

TEST(Options, DefaultsWithNoArguments) {
    auto r = ParseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenWidth, 640);
    EXPECT_EQ(r.options.screenHeight, 480);
    EXPECT_EQ(r.options.colors, ColorDepth::Colors16);
    EXPECT_FALSE(r.options.script || r.options.demo || r.options.window);
    EXPECT_TRUE(r.options.drives.empty());
    EXPECT_EQ(r.options.scale, 1);
}

TEST(Options, EveryOptionTakesItsValue) {
    // A value may be the next argument or follow an equals sign. In "--drive=D=/tmp/b" the first
    // sign ends the option name and the second ends the letter. The lower-case c is stored under
    // 'C'.
    auto r = ParseOptions({"--drive", "c=/tmp/a", "--drive=D=/tmp/b", "--screen", "800x600",
                           "--font=/f.pcf", "--colors", "true", "--script", "-"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    ASSERT_EQ(o.drives.size(), 2u);
    EXPECT_EQ(o.drives.at('C'), "/tmp/a");
    EXPECT_EQ(o.drives.at('D'), "/tmp/b");
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(o.font, std::filesystem::path("/f.pcf"));
    EXPECT_EQ(o.colors, ColorDepth::TrueColor);
    EXPECT_EQ(o.script, "-");

    auto w = ParseOptions({"--window", "--scale", "2", "--colors=256"});
    ASSERT_EQ(w.error, "");
    EXPECT_TRUE(w.options.window);
    EXPECT_EQ(w.options.scale, 2);
    EXPECT_EQ(w.options.colors, ColorDepth::Colors256);
}

TEST(Options, HelpAndVersionWinOverEverythingElse) {
    // "--demo" with "--window" is refused in the bad cases below, but help is still reported here.
    EXPECT_TRUE(ParseOptions({"--demo", "--window", "--help"}).options.help);
    auto v = ParseOptions({"--version"});
    EXPECT_EQ(v.error, "");
    EXPECT_TRUE(v.options.version);
}

TEST(Options, BadUsageIsReported) {
    // "640x" is malformed and gets the WxH hint, while "-640x480" has the right form but is out of
    // range. The drives C and c count as the same letter.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"script.txt"}, "unexpected argument script.txt"},
        {{"--script"}, "--script wants a value"},
        {{"--script", ""}, "--script wants a file name"},
        {{"--script", "a", "--script", "b"}, "twice"},
        {{"--screen", "640"}, "WxH"},
        {{"--screen", "640x"}, "WxH"},
        {{"--screen", "-640x480"}, "between"},
        {{"--screen", "20x20"}, "between"},
        {{"--screen", "99999x480"}, "between"},
        {{"--drive", "C:/tmp"}, "LETTER=DIR"},
        {{"--drive", "1=/tmp"}, "LETTER=DIR"},
        {{"--drive", "C="}, "LETTER=DIR"},
        {{"--drive", "C=/a", "--drive", "c=/b"}, "twice"},
        {{"--colors", "65536"}, "16, 256 or true"},
        {{"--scale", "3"}, "1 or 2"},
        {{"--demo=yes"}, "takes no value"},
        {{"--script", "a", "--demo"}, "exclude"},
        {{"--demo", "--window"}, "exclude"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos)
            << "args[0]=" << c.args[0] << " error=" << r.error;
    }
}

}  // namespace
