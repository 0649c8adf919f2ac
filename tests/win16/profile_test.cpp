#include "win16/kernel/profile.h"

#include "scratch_drive.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/kernel/slice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drive C: with an empty Windows directory, and helpers that reach the host files behind
// the platform's back.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        win16::dos::SetWindowsDirectory("C:\\WINDOWS");
        win16::profile::FlushCache();
    }
    void TearDown() override {
        win16::profile::FlushCache();
        // Read-only files and folders made by a test must not keep the drive from going.
        std::error_code ec;
        for (auto& entry : fs::recursive_directory_iterator(m_drive.path(), ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // Changes made here, behind the platform's back, are seen from the next call on.
    void Put(const std::string& relative, const std::string& bytes) {
        std::ofstream(m_drive.path() / relative, std::ios::binary) << bytes;
        win16::EndSlice();
    }
    std::optional<std::string> Get(const std::string& relative) {
        std::ifstream in(m_drive.path() / relative, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Host names of a folder, to see that no temporary file was left behind.
    std::string Listing(const std::string& relative) {
        std::string names;
        for (auto& entry : fs::directory_iterator(m_drive.path() / relative))
            names += entry.path().filename().string() + " ";
        return names;
    }
    static std::string Read(LPCSTR section, LPCSTR key, LPCSTR def, int size, LPCSTR file, int* count = nullptr) {
        std::string buffer(std::size_t(size) + 8, '#');
        int n = GetPrivateProfileString(section, key, def, buffer.data(), size, file);
        if (count)
            *count = n;
        return buffer.substr(0, std::size_t(size));
    }

    harness::ScratchDrive m_drive{"profile-test"};
};

// Every line kind the reader meets. "ツ" (83 63) and "ウ" (83 43) differ only in a trail
// byte that a careless fold would take for 'c'; "ゾーン" holds 0x5D (']') as a trail byte.
const char kSample[] =
    "; written by hand\r\n"
    "[Window]\r\n"
    "Position=112,84,432,356\r\n"
    "  Hide = 1 \r\n"
    "\r\n"
    "[groups]\r\n"
    "Group1=\"Games\",C:\\ICONS\\GAMES.ICO,0\r\n"
    "group2=first\r\n"
    "GROUP2=second\n"
    "Quoted=\"  spaced  \"\r\n"
    "Blank=\t padded value \t\r\n"
    "Empty=\r\n"
    "not a key line\r\n"
    "=no key\r\n"
    "\x83\x63=tsu\r\n"
    "\x83\x43=u\r\n"
    "Kana=\x83\x41\x83\x43\r\n"
    "[ \x83\x5D\x81\x5B\x83\x93 ]\r\n"
    "Key=zone\r\n"
    "[WINDOW]\r\n"
    "Hide=2\r\n";

TEST_F(Profile, ReadsValuesByTheirRules) {
    Put("WINDOWS/SAMPLE.INI", kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        int size;
        const char* expected;
    } const cases[] = {
        {"Window", "Position", "", 260, "112,84,432,356"},
        {"WINDOW", "hide", "", 260, "1"},                   // the first [Window] wins
        {" Window\t", " Position ", "", 260, "112,84,432,356"},  // names without their blanks
        {"Groups", "Group1", "", 260, "\"Games\",C:\\ICONS\\GAMES.ICO,0"},
        {"Groups", "GROUP2", "", 260, "first"},             // the first of two keys wins
        {"groups", "Empty", "dflt", 260, ""},               // there, but empty: not the default
        {"groups", "Missing", "dflt", 260, "dflt"},
        {"groups", "Missing", nullptr, 260, ""},
        {"groups", "not a key line", "dflt", 260, "dflt"},
        {"groups", "", "dflt", 260, "dflt"},
        {"groups", "\x83\x63", "", 260, "tsu"},
        {"groups", "\x83\x43", "", 260, "u"},
        {"\x83\x5D\x81\x5B\x83\x93", "KEY", "", 260, "zone"},
        {"Nowhere", "Key", "dflt", 260, "dflt"},
        {"groups", "Kana", "", 5, "\x83\x41\x83\x43"},
        {"groups", "Kana", "", 4, "\x83\x41"},
        {"groups", "Kana", "", 2, ""},
        {"groups", "Missing", "abcdef", 4, "abc"},
    };
    for (const Case& c : cases) {
        int count = -1;
        std::string got = Read(c.section, c.key, c.def, c.size, "SAMPLE.INI", &count);
        std::string expected = std::string(c.expected) + '\0';
        EXPECT_EQ(got.substr(0, expected.size()), expected) << c.section << "/" << (c.key ? c.key : "NULL");
        EXPECT_EQ(count, int(std::string(c.expected).size())) << c.section << "/" << (c.key ? c.key : "NULL");
    }
    EXPECT_EQ(Read("Window", "Position", "dflt", 260, "NOFILE.INI"), std::string("dflt\0", 5) + std::string(255, '#'));
    EXPECT_EQ(GetPrivateProfileString("Window", "Position", "x", nullptr, 10, "SAMPLE.INI"), 0);
}

// Where Windows versions read a file differently, the platform does as Windows 3.1 does;
// where 3.1 leaves it open, as later versions document it.
TEST_F(Profile, ChoicesWhereWindowsVersionsDiffer) {
    Put("WINDOWS/V.INI",
        "[V]\r\n"
        "double=\"quoted\"\r\n"
        "single='quoted'\r\n"
        "spaced=\"  inside  \"\r\n"
        "  around  =  value  \r\n"
        "tabs=\t\tvalue\t\r\n"
        "kana=\x83\x41\x83\x43\r\n");
    using namespace std::string_literals;
    struct Case {
        const char* what;
        const char* key;  // nullptr: the key list
        const char* def;
        int size;
        std::string expected;  // the buffer's first bytes
        int count;
    } const cases[] = {
        // 3.1 keeps quotes; later versions take off a pair that encloses the whole value.
        {"double quotes kept", "double", "", 64, "\"quoted\"\0"s, 8},
        {"single quotes kept", "single", "", 64, "'quoted'\0"s, 8},
        {"blanks inside quotes kept", "spaced", "", 64, "\"  inside  \"\0"s, 12},
        // Blanks around names and values are no part of them, in every version.
        {"blanks around key and value", "AROUND", "", 64, "value\0"s, 5},
        {"tabs count as blanks", "tabs", "", 64, "value\0"s, 5},
        {"the default keeps its blanks", "none", " d ", 64, " d \0"s, 3},
        // A value is cut to size - 1 bytes and terminated; the result is the count copied.
        // A double-byte character is never cut in half.
        {"value cut", "double", "", 4, "\"qu\0"s, 3},
        {"value in a one-byte buffer", "double", "", 1, "\0"s, 0},
        {"kana whole", "kana", "", 5, "\x83\x41\x83\x43\0"s, 4},
        {"kana cut before a half", "kana", "", 4, "\x83\x41\0"s, 2},
        // A key list that does not fit: cut to size - 2, ended by two zero bytes, the count
        // before them (the rule later versions document; it keeps the list terminated).
        {"key list whole", nullptr, "", 64, "double\0single\0spaced\0around\0tabs\0kana\0\0"s, 38},
        {"key list cut inside a name", nullptr, "", 12, "double\0sin\0\0"s, 10},
        {"key list cut after a name", nullptr, "", 9, "double\0\0"s, 7},
        {"key list in two bytes", nullptr, "", 2, "\0\0"s, 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        std::string got = Read("V", c.key, c.def, c.size, "V.INI", &count);
        EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
    }
}

TEST_F(Profile, ListsKeysAndSectionsCutToTheBuffer) {
    Put("WINDOWS/SAMPLE.INI", kSample);
    Put("WINDOWS/KANA.INI", "[K]\r\n\x83\x41\x83\x43=1\r\n");
    using namespace std::string_literals;
    struct Case {
        const char* file;
        const char* section;  // nullptr: the list of sections
        int size;
        std::string expected;  // the buffer's first bytes
        int count;
    } const cases[] = {
        {"SAMPLE.INI", "Window", 100, "Position\0Hide\0\0"s, 14},
        {"SAMPLE.INI", "Window", 15, "Position\0Hide\0\0"s, 14},  // just fits
        {"SAMPLE.INI", "Window", 14, "Position\0Hid\0\0"s, 12},    // the last name cut
        {"SAMPLE.INI", "Window", 11, "Position\0\0\0"s, 9},
        {"SAMPLE.INI", "Window", 10, "Position\0\0"s, 8},
        {"SAMPLE.INI", "Window", 2, "\0\0"s, 0},
        {"SAMPLE.INI", "Window", 1, "\0"s, 0},
        // Every key line in file order, duplicates too; lines without a key are no keys.
        {"SAMPLE.INI", "GROUPS", 200,
         "Group1\0group2\0GROUP2\0Quoted\0Blank\0Empty\0\x83\x63\0\x83\x43\0Kana\0\0"s, 51},
        {"SAMPLE.INI", "Nowhere", 100, "\0\0"s, 0},
        {"NOFILE.INI", "Window", 100, "\0\0"s, 0},
        {"KANA.INI", "K", 5, "\x83\x41\0\0"s, 2},  // never half a character
        {"SAMPLE.INI", nullptr, 100, "Window\0groups\0\x83\x5D\x81\x5B\x83\x93\0\0"s, 21},
    };
    for (const Case& c : cases) {
        int count = -1;
        std::string got = Read(c.section, nullptr, "dflt", c.size, c.file, &count);
        EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << (c.section ? c.section : "NULL") << " " << c.size;
        EXPECT_EQ(count, c.count) << (c.section ? c.section : "NULL") << " " << c.size;
    }
}

TEST_F(Profile, ReadsIntegers) {
    Put("WINDOWS/INT.INI",
        "[N]\r\nneg=-5\r\nblank= 7\r\ntail=12abc\r\nword=abc\r\nempty=\r\nplus=+3\r\n"
        "big=70000\r\nsmall=-40000\r\nhex=0x10\r\ntab=\t42\r\n");
    struct Case {
        const char* key;
        UINT expected;
    } const cases[] = {
        {"neg", 0xFFFB},  // the 16 bits of -5
        {"blank", 7},
        {"tail", 12},
        {"word", 0},      // there, but no digits
        {"empty", 99},    // an empty value is taken as missing
        {"missing", 99},
        {"plus", 3},
        {"big", 65535},
        {"small", 0x8000},
        {"hex", 0},
        {"tab", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("n", c.key, 99, "INT.INI"), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileInt("N", "neg", 99, "NOFILE.INI"), 99);
    EXPECT_EQ(GetPrivateProfileInt("N", "neg", -1, "NOFILE.INI"), 0xFFFF);
}

TEST_F(Profile, WritesInPlaceAtTheEndOfSectionsAndKeepsOtherLines) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file
        const char* section;
        const char* key;
        const char* value;
        BOOL result;
        const char* after;   // nullptr: still no file
    } const cases[] = {
        {"replace in place", "[A]\r\nx=1\r\ny=2\r\n", "a", "X", "3", TRUE, "[A]\r\nX=3\r\ny=2\r\n"},
        {"replace the first of two", "[A]\r\nx=1\r\nx=2\r\n", "A", "x", "3", TRUE, "[A]\r\nx=3\r\nx=2\r\n"},
        {"new key before the blank line", "[A]\r\nx=1\r\n\r\n[B]\r\nz=1\r\n", "A", "y", "2", TRUE,
         "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=1\r\n"},
        {"new key after a comment", "[A]\r\nx=1\r\n; note\r\n", "A", "y", "2", TRUE, "[A]\r\nx=1\r\n; note\r\ny=2\r\n"},
        {"new key in an empty section", "[A]\r\n", "A", "k", "v", TRUE, "[A]\r\nk=v\r\n"},
        {"new section after a blank line", "[A]\r\nx=1\r\n", "B", "k", "v", TRUE, "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"new section, blank line there", "[A]\r\nx=1\r\n\r\n", "B", "k", "v", TRUE, "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"new file", nullptr, "B", "k", "v", TRUE, "[B]\r\nk=v\r\n"},
        {"comments and odd lines stay", "; top\r\n[A]\r\n; note\r\nx=1\r\nodd line\r\n=v\r\n[B]\r\n", "A", "x", "2",
         TRUE, "; top\r\n[A]\r\n; note\r\nx=2\r\nodd line\r\n=v\r\n[B]\r\n"},
        {"LF lines come back as CR LF", "[A]\nx=1\ny=2", "A", "x", "5", TRUE, "[A]\r\nx=5\r\ny=2\r\n"},
        {"code page 932 bytes kept", "[A]\r\n\x83\x43=1\r\n", "A", "\x83\x63", "\x95\x5C\x8E\xA6", TRUE,
         "[A]\r\n\x83\x43=1\r\n\x83\x63=\x95\x5C\x8E\xA6\r\n"},
        {"value with blanks kept as given", "[A]\r\n", "A", "k", " v ", TRUE, "[A]\r\nk= v \r\n"},
        {"delete a key and its duplicates", "[A]\r\nx=1\r\ny=2\r\nX=3\r\n[B]\r\nx=4\r\n", "A", "x", nullptr, TRUE,
         "[A]\r\ny=2\r\n[B]\r\nx=4\r\n"},
        {"delete a section, every copy", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[a]\r\nz=3\r\n", "A", nullptr, nullptr,
         TRUE, "[B]\r\ny=2\r\n\r\n"},
        {"delete a missing key", "[A]\nx=1\n", "A", "q", nullptr, TRUE, "[A]\nx=1\n"},     // untouched, LF stays
        {"delete a missing section", "[A]\nx=1\n", "Q", nullptr, nullptr, TRUE, "[A]\nx=1\n"},
        {"delete without a file", nullptr, "A", nullptr, nullptr, TRUE, nullptr},
        {"same value, no rewrite", "[A]\nx=1\n", "A", "x", "1", TRUE, "[A]\nx=1\n"},
        // Refused: what would not read back as written.
        {"line break in a value", "[A]\r\nx=1\r\n", "A", "x", "1\r\n[Window]", FALSE, "[A]\r\nx=1\r\n"},
        {"line break in a key", "[A]\r\nx=1\r\n", "A", "x\ny", "1", FALSE, "[A]\r\nx=1\r\n"},
        {"line break in a section", "[A]\r\nx=1\r\n", "A\rB", "x", "1", FALSE, "[A]\r\nx=1\r\n"},
        {"line break, deleting", "[A]\r\nx=1\r\n", "A\n", nullptr, nullptr, FALSE, "[A]\r\nx=1\r\n"},
        {"']' in a section", "[A]\r\nx=1\r\n", "A]B", "x", "1", FALSE, "[A]\r\nx=1\r\n"},
        {"a section ending inside a character", "[A]\r\nx=1\r\n", "A\x83", "x", "1", FALSE, "[A]\r\nx=1\r\n"},
        {"'=' in a key", "[A]\r\nx=1\r\n", "A", "x=y", "1", FALSE, "[A]\r\nx=1\r\n"},
        {"'[' starting a key", "[A]\r\nx=1\r\n", "A", "[x", "1", FALSE, "[A]\r\nx=1\r\n"},
        {"empty key", "[A]\r\nx=1\r\n", "A", "  ", "1", FALSE, "[A]\r\nx=1\r\n"},
        {"no file name", nullptr, "A", "x", "1", FALSE, nullptr},
    };
    for (const Case& c : cases) {
        fs::remove(m_drive.path() / "WINDOWS" / "W.INI");
        win16::profile::FlushCache();
        if (c.before)
            Put("WINDOWS/W.INI", c.before);
        LPCSTR file = std::string_view(c.name) == "no file name" ? "" : "W.INI";
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, file), c.result) << c.name;
        std::optional<std::string> after = Get("WINDOWS/W.INI");
        if (c.after)
            EXPECT_EQ(after, std::optional<std::string>(c.after)) << c.name;
        else
            EXPECT_FALSE(after.has_value()) << c.name;
        EXPECT_EQ(Listing("WINDOWS"), c.after ? "W.INI " : "") << c.name;
    }
}

// Keys deleted one by one from a file kept parsed between calls: every key after them, in
// their section and in later ones, is still found and rewritten in place.
TEST_F(Profile, DeletingKeysKeepsTheOtherKeysFound) {
    // [A] has a name twice, [B] none.
    Put("WINDOWS/D.INI", "[A]\r\nx=1\r\ny=2\r\nX=3\r\nz=4\r\n\r\n[B]\r\nk=5\r\nx=6\r\n\r\n[C]\r\nc=7\r\n");
    char value[16];
    ASSERT_EQ(GetPrivateProfileString("A", "z", "", value, sizeof value, "D.INI"), 1);  // parsed and kept
    ASSERT_TRUE(WritePrivateProfileString("A", "x", nullptr, "D.INI"));
    ASSERT_TRUE(WritePrivateProfileString("A", "y", nullptr, "D.INI"));
    ASSERT_TRUE(WritePrivateProfileString("B", "k", nullptr, "D.INI"));
    ASSERT_TRUE(WritePrivateProfileString("B", "nothing", nullptr, "D.INI"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } const cases[] = {{"A", "x", ""}, {"A", "y", ""}, {"A", "z", "4"}, {"B", "k", ""}, {"B", "x", "6"}, {"C", "c", "7"}};
    for (const Case& c : cases) {
        GetPrivateProfileString(c.section, c.key, "", value, sizeof value, "D.INI");
        EXPECT_STREQ(value, c.expected) << c.section << "/" << c.key;
    }
    ASSERT_TRUE(WritePrivateProfileString("B", "x", "8", "D.INI"));
    ASSERT_TRUE(WritePrivateProfileString("A", "w", "9", "D.INI"));
    ASSERT_TRUE(WritePrivateProfileString("A", "z", "10", "D.INI"));
    ASSERT_TRUE(WritePrivateProfileString("C", "d", "11", "D.INI"));
    EXPECT_EQ(Get("WINDOWS/D.INI"), std::optional<std::string>("[A]\r\nz=10\r\nw=9\r\n\r\n[B]\r\nx=8\r\n\r\n"
                                                               "[C]\r\nc=7\r\nd=11\r\n"));
}

// The settings file as the program writes it: reading the key list, deleting the section
// and writing every key again gives the same bytes.
TEST_F(Profile, RewritingASectionGivesTheSameBytes) {
    const char example[] =
        "[Window]\r\n"
        "Position=112,84,432,356\r\n"
        "Hide=0\r\n"
        "\r\n"
        "[Groups]\r\n"
        "Group1=\"Games\",C:\\ICONS\\GAMES.ICO,0\r\n"
        "Group2=\"Main\",C:\\WINDOWS\\PROGMAN.EXE,2\r\n"
        "Group3=\"\x83\x41\x83\x4E\x83\x5A\x83\x54\x83\x8A\",C:\\WINDOWS\\MORICONS.DLL,12\r\n"
        "Group4=\"\x83\x58\x83\x5E\x81\x5B\x83\x67\x83\x41\x83\x62\x83\x76\",,-1\r\n";
    Put("WINDOWS/KESTRIL.INI", example);
    char keys[2817];
    ASSERT_EQ(GetPrivateProfileString("Groups", nullptr, "", keys, sizeof keys, "KESTRIL.INI"), 28);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const char* k = keys; *k; k += std::strlen(k) + 1) {
        char value[260];
        GetPrivateProfileString("Groups", k, "", value, sizeof value, "KESTRIL.INI");
        lines.emplace_back(k, value);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(WritePrivateProfileString("Groups", nullptr, nullptr, "KESTRIL.INI"));
    EXPECT_EQ(Get("WINDOWS/KESTRIL.INI"), "[Window]\r\nPosition=112,84,432,356\r\nHide=0\r\n\r\n");
    for (auto& [key, value] : lines)
        EXPECT_TRUE(WritePrivateProfileString("Groups", key.c_str(), value.c_str(), "KESTRIL.INI"));
    EXPECT_EQ(Get("WINDOWS/KESTRIL.INI"), example);
    EXPECT_TRUE(WritePrivateProfileString("Window", "Position", "0,0,640,480", "KESTRIL.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Window", "Hide", "1", "KESTRIL.INI"));
    std::string expected = example;
    expected.replace(expected.find("112,84,432,356"), 14, "0,0,640,480");
    expected.replace(expected.find("Hide=0"), 6, "Hide=1");
    EXPECT_EQ(Get("WINDOWS/KESTRIL.INI"), expected);
}

// Keys added to a section that other sections follow, and a section added at the end:
// every key of every section is found where it now is.
TEST_F(Profile, KeysAddedOneByOneLeaveEveryKeyFindable) {
    Put("WINDOWS/I.INI", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n[C]\r\nc=3\r\n\r\n");
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        ASSERT_TRUE(WritePrivateProfileString("A", ("k" + n).c_str(), n.c_str(), "I.INI"));
        ASSERT_TRUE(WritePrivateProfileString("b", ("j" + n).c_str(), n.c_str(), "I.INI"));
    }
    ASSERT_TRUE(WritePrivateProfileString("D", "d", "4", "I.INI"));
    ASSERT_TRUE(WritePrivateProfileString("C", "C", "5", "I.INI"));  // replaced, not added
    ASSERT_TRUE(WritePrivateProfileString("D", "e", "6", "I.INI"));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } const cases[] = {
        {"A", "a", "1"}, {"A", "k0", "0"}, {"A", "K2", "2"}, {"B", "b", "2"}, {"B", "j1", "1"},
        {"B", "j2", "2"}, {"C", "c", "5"}, {"D", "d", "4"}, {"D", "e", "6"}, {"C", "j0", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.section, c.key, "none", 8, "I.INI").c_str(), std::string(c.value))
            << c.section << "." << c.key;
    const char expected[] = "[A]\r\na=1\r\nk0=0\r\nk1=1\r\nk2=2\r\n\r\n[B]\r\nb=2\r\nj0=0\r\nj1=1\r\nj2=2\r\n"
                            "[C]\r\nC=5\r\n\r\n[D]\r\nd=4\r\ne=6\r\n";
    EXPECT_EQ(Get("WINDOWS/I.INI"), expected);
    // Read anew from the disk, the same answers.
    win16::profile::FlushCache();
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.section, c.key, "none", 8, "I.INI").c_str(), std::string(c.value))
            << c.section << "." << c.key;
}

TEST_F(Profile, FindsFilesThroughTheDrives) {
    fs::create_directories(m_drive.path() / "KESTRIL");
    fs::create_directories(m_drive.path() / "WIN31");
    Put("WINDOWS/kestril.ini", "[A]\r\nx=windows\r\n");
    Put("KESTRIL/KESTRIL.INI", "[A]\r\nx=kestril\r\n");
    Put("KESTRIL.INI", "[A]\r\nx=root\r\n");
    Put("WINDOWS/WIN.INI", "[windows]\r\nBeep=yes\r\n");
    struct Case {
        const char* file;
        const char* expected;
    } const cases[] = {
        {"KESTRIL.INI", "windows"},             // a bare name: the Windows directory
        {"kestril.ini", "windows"},
        {"C:\\KESTRIL\\KESTRIL.INI", "kestril"},
        {"c:/kestril/Kestril.ini", "kestril"},
        {"\\KESTRIL.INI", "root"},               // a path: from the root of C:
        {"KESTRIL\\KESTRIL.INI", "kestril"},
        {"C:\\WINDOWS\\..\\KESTRIL.INI", "root"},
        {"C:\\..\\KESTRIL.INI", "none"},
        {"LONGNAMEFILE.INI", "none"},
        {"D:\\KESTRIL.INI", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read("A", "x", "none", 40, c.file).c_str(), std::string(c.expected)) << c.file;

    // Writing reaches the file found, whatever its host case, and creates none beside it.
    EXPECT_TRUE(WritePrivateProfileString("A", "x", "new", "KESTRIL.INI"));
    EXPECT_EQ(Get("WINDOWS/kestril.ini"), "[A]\r\nx=new\r\n");
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "new", "C:\\NOFOLDER\\X.INI"));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "new", "C:\\..\\X.INI"));

    // WIN.INI, and a Windows directory elsewhere.
    char buffer[16];
    EXPECT_EQ(GetProfileString("Windows", "beep", "", buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "yes");
    EXPECT_TRUE(WriteProfileString("intl", "iCountry", "81"));
    EXPECT_EQ(GetProfileInt("Intl", "ICOUNTRY", 0), 81);
    EXPECT_EQ(Get("WINDOWS/WIN.INI"), "[windows]\r\nBeep=yes\r\n\r\n[intl]\r\niCountry=81\r\n");
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("C:\\WIN31"));
    EXPECT_TRUE(WritePrivateProfileString("A", "x", "31", "KESTRIL.INI"));
    EXPECT_EQ(Get("WIN31/KESTRIL.INI"), "[A]\r\nx=31\r\n");
    EXPECT_EQ(GetProfileInt("Intl", "iCountry", 0), 0);
}

TEST_F(Profile, AFailedWriteLeavesTheFileAsItWas) {
    const std::string before = "[A]\r\nx=1\r\n";
    Put("WINDOWS/RO.INI", before);
    fs::permissions(m_drive.path() / "WINDOWS" / "RO.INI", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", "RO.INI"));
    EXPECT_EQ(Get("WINDOWS/RO.INI"), before);
    EXPECT_EQ(Read("A", "x", "", 8, "RO.INI").c_str(), std::string("1"));

    fs::create_directories(m_drive.path() / "LOCKED");
    Put("LOCKED/L.INI", before);
    fs::permissions(m_drive.path() / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", "C:\\LOCKED\\L.INI"));
    EXPECT_FALSE(WritePrivateProfileString("A", nullptr, nullptr, "C:\\LOCKED\\L.INI"));
    EXPECT_FALSE(WritePrivateProfileString("A", "y", "2", "C:\\LOCKED\\NEW.INI"));
    fs::permissions(m_drive.path() / "LOCKED", fs::perms::owner_all);
    EXPECT_EQ(Get("LOCKED/L.INI"), before);
    EXPECT_EQ(Listing("LOCKED"), "L.INI ");

    // A disk that fills up in the middle of the write: the old file stays whole and the
    // temporary file goes.
    Put("WINDOWS/BIG.INI", before);
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    BOOL result = WritePrivateProfileString("A", "y", std::string(200, 'v').c_str(), "BIG.INI");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result);
    EXPECT_EQ(Get("WINDOWS/BIG.INI"), before);
    EXPECT_EQ(Listing("WINDOWS").find(".profile"), std::string::npos) << Listing("WINDOWS");
    EXPECT_EQ(Read("A", "y", "none", 8, "BIG.INI").c_str(), std::string("none"));

    // A folder in the file's place is not replaced.
    fs::create_directories(m_drive.path() / "WINDOWS" / "DIR.INI");
    EXPECT_FALSE(WritePrivateProfileString("A", "y", "1", "DIR.INI"));
    EXPECT_TRUE(fs::is_directory(m_drive.path() / "WINDOWS" / "DIR.INI"));
}

TEST_F(Profile, KeepsTheParsedFileUntilItChanges) {
    Put("WINDOWS/C.INI", "[A]\r\nx=1\r\n");
    unsigned long reads = win16::profile::DiskReads();
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C.INI"), 1);
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "c.ini"), 1);
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C:\\WINDOWS\\C.INI"), 1);
    EXPECT_EQ(win16::profile::DiskReads(), reads + 1);

    // Changed behind the platform's back: a new size, then only a new time.
    Put("WINDOWS/C.INI", "[A]\r\nx=22\r\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C.INI"), 22);
    EXPECT_EQ(win16::profile::DiskReads(), reads + 2);
    auto stamp = fs::last_write_time(m_drive.path() / "WINDOWS" / "C.INI");
    std::fstream(m_drive.path() / "WINDOWS" / "C.INI", std::ios::in | std::ios::out | std::ios::binary).seekp(7) << "3";
    fs::last_write_time(m_drive.path() / "WINDOWS" / "C.INI", stamp + std::chrono::seconds(5));
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C.INI"), 22);  // not looked at again in this slice
    win16::EndSlice();
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C.INI"), 32);
    EXPECT_EQ(win16::profile::DiskReads(), reads + 3);

    // The platform's own write keeps what it wrote; no reading back.
    EXPECT_TRUE(WritePrivateProfileString("A", "y", "5", "C.INI"));
    EXPECT_EQ(GetPrivateProfileInt("A", "y", 0, "C.INI"), 5);
    EXPECT_EQ(win16::profile::DiskReads(), reads + 3);

    // Gone, then back; and a drive mapped anew.
    fs::remove(m_drive.path() / "WINDOWS" / "C.INI");
    win16::EndSlice();
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C.INI"), 0);
    Put("WINDOWS/C.INI", "[A]\r\nx=7\r\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C.INI"), 7);
    fs::create_directories(m_drive.path() / "OTHER" / "WINDOWS");
    std::ofstream(m_drive.path() / "OTHER" / "WINDOWS" / "C.INI") << "[A]\r\nx=8\r\n";
    win16::dos::MapDrive('C', m_drive.path() / "OTHER");
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "C.INI"), 8);
}

// A disk that fills up at any step of a write (creating the temporary file, any of its
// sectors, its mode, its sync, the rename): the file is the old one whole or the new one
// whole, the failure is reported, no temporary file stays, and the next write succeeds.
TEST_F(Profile, AWriteThatFailsAtAnyStepLeavesTheOldFileWhole) {
    std::string before = "[A]\r\n";
    for (int i = 0; i < 40; ++i)
        before += "key" + std::to_string(i) + "=" + std::string(20, char('a' + i % 26)) + "\r\n";
    ASSERT_GT(before.size(), 1024u);  // three sectors
    const std::string after = before + "new=1\r\n";
    unsigned n = 1;
    for (;; ++n) {
        SCOPED_TRACE("failing from write operation " + std::to_string(n));
        Put("WINDOWS/FULL.INI", before);
        win16::dos::FailWritesFrom(n);
        BOOL written = WritePrivateProfileString("A", "new", "1", "FULL.INI");
        unsigned done = win16::dos::WriteOperations();
        win16::dos::FailWritesFrom(0);
        EXPECT_EQ(Get("WINDOWS/FULL.INI"), written ? after : before);
        EXPECT_EQ(Listing("WINDOWS"), "FULL.INI ");
        if (written) {
            EXPECT_LT(done, n);  // it succeeded only because no step reached the failure
            break;
        }
        EXPECT_EQ(Read("A", "new", "none", 8, "FULL.INI").c_str(), std::string("none"));
        EXPECT_TRUE(WritePrivateProfileString("A", "new", "1", "FULL.INI"));
        EXPECT_EQ(Get("WINDOWS/FULL.INI"), after);
    }
    EXPECT_EQ(n, 8u);  // create, 3 sectors, mode, sync, rename: seven steps that can fail
}

// A read never takes more than the 64 KB a profile file can have, nor waits: a 1 GB file
// is read in part and never written (that would lose its rest), a FIFO or a device name is
// no file.
TEST_F(Profile, ReadsAreBoundedWhateverSitsAtTheName) {
    {
        std::ofstream big(m_drive.path() / "WINDOWS" / "BIG.INI", std::ios::binary);
        big << "[A]\r\nx=1\r\n";
    }
    fs::resize_file(m_drive.path() / "WINDOWS" / "BIG.INI", std::uintmax_t(1) << 30);  // sparse
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "BIG.INI"), 1u);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", "BIG.INI"));
    EXPECT_EQ(fs::file_size(m_drive.path() / "WINDOWS" / "BIG.INI"), std::uintmax_t(1) << 30);
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "BIG.INI"), 1u);

    ASSERT_EQ(::mkfifo((m_drive.path() / "WINDOWS" / "FIFO.INI").c_str(), 0644), 0);
    EXPECT_EQ(Read("A", "x", "none", 8, "FIFO.INI").c_str(), std::string("none"));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", "FIFO.INI"));

    for (const char* device : {"CON", "C:\\WINDOWS\\NUL.INI", "AUX.INI"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(Read("A", "x", "none", 8, device).c_str(), std::string("none"));
        EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", device));
    }
    EXPECT_EQ(Listing("WINDOWS").find(".profile"), std::string::npos);
}

}  // namespace
