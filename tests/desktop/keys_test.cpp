// Key names of scripts: every alias names the same key as its main name, in any case, with
// modifiers; an unknown name is an error that lists the valid ones.
#include "desktop/keys.h"
#include "desktop/script.h"

#include <gtest/gtest.h>

namespace {

using desktop::KeyChord;
using desktop::ParseKeyChord;

TEST(KeyNames, AliasesNameTheSameKey) {
    struct Case {
        const char* name;
        unsigned char vk;
    } cases[] = {
        {"Enter", 0x0D},     {"Return", 0x0D},    {"RETURN", 0x0D},   {"Esc", 0x1B},
        {"Escape", 0x1B},    {"escape", 0x1B},    {"Del", 0x2E},      {"Delete", 0x2E},
        {"Insert", 0x2D},    {"Ins", 0x2D},       {"PageUp", 0x21},   {"PgUp", 0x21},
        {"Prior", 0x21},     {"PageDown", 0x22},  {"PgDn", 0x22},     {"Next", 0x22},
        {"Backspace", 0x08}, {"Back", 0x08},      {"BS", 0x08},       {"Space", 0x20},
        {"Spacebar", 0x20},  {"Tab", 0x09},       {"Home", 0x24},     {"End", 0x23},
        {"Up", 0x26},        {"Down", 0x28},      {"Left", 0x25},     {"Right", 0x27},
    };
    for (const Case& c : cases) {
        std::optional<KeyChord> chord = ParseKeyChord(c.name);
        ASSERT_TRUE(chord) << c.name;
        EXPECT_EQ(*chord, (KeyChord{c.vk, false, false, false})) << c.name;
    }
    EXPECT_EQ(ParseKeyChord("Control+Shift+Delete"), (KeyChord{0x2E, true, true, false}));
    EXPECT_EQ(ParseKeyChord("alt+pgdn"), (KeyChord{0x22, false, false, true}));
    // A modifier twice, under two of its names, is still twice.
    EXPECT_FALSE(ParseKeyChord("Ctrl+Control+A"));
    EXPECT_FALSE(ParseKeyChord("PageUpX"));
    EXPECT_FALSE(ParseKeyChord("Pg"));
}

TEST(KeyNames, AnUnknownKeyListsTheValidNames) {
    desktop::Script s = desktop::ParseScript("key Enter Hyper+X");
    ASSERT_EQ(s.errorLine, 1);
    EXPECT_NE(s.error.find("unknown key Hyper+X"), std::string::npos) << s.error;
    for (const char* listed : {"Enter (Return)", "Esc (Escape)", "Del (Delete)", "Insert (Ins)",
                               "PageUp (PgUp, Prior)", "PageDown (PgDn, Next)", "Backspace", "Home",
                               "F1..F12", "A..Z", "0..9", "Shift+", "Ctrl+ (Control+)", "Alt+"})
        EXPECT_NE(s.error.find(listed), std::string::npos) << listed << " missing from: " << s.error;
    // Every name the list shows is one the parser takes.
    std::string names = desktop::KeyNamesText();
    std::string list = names.substr(0, names.find(", F1..F12"));
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find_first_of(",() ", at);
        std::string name = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!name.empty()) {
            EXPECT_TRUE(ParseKeyChord(name)) << name;
        }
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
}

}  // namespace
