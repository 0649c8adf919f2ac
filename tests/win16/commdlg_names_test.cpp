// The open-file dialog's name rules, apart from any window: tables of cases.
#include "win16/commdlg/file_names.h"
#include "win16/kernel/dos.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace win16::commdlg;

namespace {

// The list is a run of NUL-terminated strings read in pairs, so the length can't come from strlen.
// The scan stops where a description would start with a NUL. A pattern such as "*.ico;*.exe" stays
// in one piece here; taking it apart at the semicolons is left to MatchesPattern.
TEST(CommdlgFilter, PairsUpToTheEmptyString) {
    const char list[] = "Icons\0*.ico;*.exe\0All (*.*)\0*.*\0\0";
    std::vector<FilterPair> pairs = ParseFilterList(list);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].description, "Icons");
    EXPECT_EQ(pairs[0].pattern, "*.ico;*.exe");
    EXPECT_EQ(pairs[1].description, "All (*.*)");
    EXPECT_EQ(pairs[1].pattern, "*.*");
    // A description without its pattern ends the list; an empty list and null give none.
    EXPECT_EQ(ParseFilterList("Icons\0*.ico\0Lone\0\0").size(), 1u);
    // The literal "\0" holds two NUL bytes, the written one and the terminator, so the first
    // description is already empty and the list ends at once.
    EXPECT_TRUE(ParseFilterList("\0").empty());
    EXPECT_TRUE(ParseFilterList(nullptr).empty());
    // Half-width katakana descriptions pass unchanged.
    std::vector<FilterPair> kana = ParseFilterList("\xb1\xb2\xba\xdd\0*.ico\0\0");
    ASSERT_EQ(kana.size(), 1u);
    EXPECT_EQ(kana[0].description, "\xb1\xb2\xba\xdd");
}

// The filters' patterns as the dialog uses them (dos::MatchesPattern).
TEST(CommdlgPattern, DosMatching) {
    // Each row tries one name against a semicolon-separated list, where one matching pattern is
    // enough and blanks around a pattern are dropped. Base and extension are compared apart: "*"
    // has no extension part, so it takes NOEXT but not A.TXT, while the second star of "*.*" also
    // accepts a missing extension. A list without a single pattern matches nothing.
    struct Case {
        const char* name;
        const char* patterns;
        bool match;
    } cases[] = {
        {"A.ICO", "*.ico", true},
        {"a.ico", "*.ICO", true},
        {"A.IC", "*.ico", false},
        {"PROG.EXE", "*.ico;*.exe;*.dll", true},
        {"LIB.DLL", "*.ico; *.exe ;*.dll", true},
        {"READ.TXT", "*.ico;*.exe;*.dll", false},
        {"NOEXT", "*.*", true},
        {"NOEXT", "*", true},
        {"A.TXT", "*", false},
        {"NOEXT", "*.", true},
        {"AB.TXT", "A?.TXT", true},
        {"A.TXT", "A?.TXT", true},   // a '?' at the end of a part stands for nothing too
        {"ABC.TXT", "A?.TXT", false},
        {"B.TXT", "?B.TXT", false},
        {"ABC.TXT", "A*Z.TXT", true},  // DOS ignores what follows '*' in its part
        {"FILE.T", "*.T??", true},
        {"\x95\x5c.ICO", "*.ico", true},        // a kanji whose trail byte is '\'
        {"\x95\x5c.ICO", "??.ICO", true},       // byte for byte, as DOS compares
        {"\x83\x41.ICO", "\x83\x41.ico", true},
        {"\x83\x61.ICO", "\x83\x41.ico", false},  // trail bytes are never folded
        {"\xb1.DLL", "*.dll", true},
        {"A.ICO", "", false},
        {"A.ICO", ";;", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::dos::MatchesPattern(c.name, c.patterns), c.match) << c.name << " / " << c.patterns;
}

TEST(CommdlgTypedName, AgainstTheCurrentDirectory) {
    // The expected directory comes back in upper case while the name keeps the case typed:
    // "sub\\b.exe" in C:\ICONS gives C:\ICONS\SUB and b.exe. The last part is taken as a name even
    // if it could be a directory, as in "..\\WINDOWS", because the split works on text alone. A
    // drive other than the current one starts at its root. Rows with valid set to false leave the
    // other fields unused.
    struct Case {
        const char* current;
        const char* typed;
        bool valid;
        const char* directory;
        const char* name;
        bool wildcard;
    } cases[] = {
        {"C:\\ICONS", "a.ico", true, "C:\\ICONS", "a.ico", false},
        {"C:\\ICONS", "  a.ico  ", true, "C:\\ICONS", "a.ico", false},
        {"C:\\ICONS", "sub\\b.exe", true, "C:\\ICONS\\SUB", "b.exe", false},
        {"C:\\ICONS", "..", true, "C:\\", "", false},
        {"C:\\ICONS", "..\\WINDOWS", true, "C:\\", "WINDOWS", false},
        {"C:\\ICONS", ".", true, "C:\\ICONS", "", false},
        {"C:\\ICONS", "sub\\", true, "C:\\ICONS\\SUB", "", false},
        {"C:\\ICONS", "\\windows\\x.ini", true, "C:\\WINDOWS", "x.ini", false},
        {"C:\\ICONS", "d:\\pics\\*.ico", true, "D:\\PICS", "*.ico", true},
        {"C:\\ICONS", "d:", true, "D:\\", "", false},
        {"C:\\ICONS", "d:x.ico", true, "D:\\", "x.ico", false},
        {"C:\\ICONS", "c:x.ico", true, "C:\\ICONS", "x.ico", false},  // the current one on its drive
        {"C:\\", "x.ico", true, "C:\\", "x.ico", false},
        {"C:\\", "*.exe;*.dll", true, "C:\\", "*.exe;*.dll", true},
        {"C:\\", "a?.*", true, "C:\\", "a?.*", true},
        {"C:\\ICONS", "\x95\x5c\\x.ico", true, "C:\\ICONS\\\x95\x5c", "x.ico", false},
        {"C:\\ICONS", "x\x95\x5c", true, "C:\\ICONS", "x\x95\x5c", false},  // no separator inside
        {"C:\\ICONS", "toolongname.ico", false, "", "", false},
        {"C:\\ICONS", "a.b.c", false, "", "", false},
        {"C:\\", "..", false, "", "", false},
        {"C:\\ICONS", "", false, "", "", false},
        {"C:\\ICONS", "   ", false, "", "", false},
        {"C:\\ICONS", "1:\\x", false, "", "", false},
        {"C:\\ICONS", "\\\\server\\x", false, "", "", false},
        {"C:\\ICONS", "foo.", true, "C:\\ICONS", "foo.", false},
    };
    for (const Case& c : cases) {
        std::optional<TypedName> t = SplitTypedName(c.current, c.typed);
        // A wrong verdict on validity ends the test here, as the parts below can't be compared
        // when one side has none.
        ASSERT_EQ(t.has_value(), c.valid) << c.typed;
        if (!t)
            continue;
        EXPECT_EQ(t->directory, c.directory) << c.typed;
        EXPECT_EQ(t->name, c.name) << c.typed;
        EXPECT_EQ(t->wildcard, c.wildcard) << c.typed;
    }
}

TEST(CommdlgDefaultExtension, AddedOnlyWithoutExtension) {
    // The extension is cut to three characters, not three bytes: the last row offers four
    // double-byte characters and keeps the first three, six bytes in all. One leading dot in the
    // extension is not doubled. An empty name stays empty.
    struct Case {
        const char* name;
        const char* ext;
        const char* result;
    } cases[] = {
        {"A", "ico", "A.ico"},
        {"A.EXE", "ico", "A.EXE"},
        {"A.", "ico", "A"},       // a final dot asks for no extension
        {"A", "icons", "A.ico"},  // three characters at most
        {"A", ".ico", "A.ico"},
        {"A", "", "A"},
        {"A", nullptr, "A"},
        {"", "ico", ""},
        {"A", "\x83\x41\x83\x42\x83\x43\x83\x44", "A.\x83\x41\x83\x42\x83\x43"},  // whole characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddDefaultExtension(c.name, c.ext), c.result) << c.name;
}

TEST(CommdlgOffsets, NameAndExtension) {
    // Offsets count bytes from the start of the path, and ext points just past the dot. In
    // C:\DIR.X\NOEXT the name starts at 9 and has no dot of its own, so ext is 9 + 5 = 14, the
    // terminator; the dot in the directory doesn't count. A name that ends in its dot gives 0
    // instead. A trail byte equal to the backslash must not move the file offset, as in the row
    // with X before the kanji.
    struct Case {
        const char* path;
        UINT file;
        UINT ext;
        const char* name;
    } cases[] = {
        {"C:\\ICONS\\A.ICO", 9, 11, "A.ICO"},
        {"C:\\A", 3, 4, "A"},  // no extension: the terminator
        {"C:\\DIR.X\\NOEXT", 9, 14, "NOEXT"},
        {"C:\\\x95\x5c\\B.EXE", 6, 8, "B.EXE"},
        {"C:\\X\x95\x5c.DLL", 3, 7, "X\x95\x5c.DLL"},
        {"C:A.ICO", 2, 4, "A.ICO"},
        {"A.", 0, 0, "A."},
    };
    for (const Case& c : cases) {
        PathOffsets o = OffsetsOf(c.path);
        EXPECT_EQ(o.fileOffset, c.file) << c.path;
        EXPECT_EQ(o.extensionOffset, c.ext) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    }
}

TEST(CommdlgBuffers, TooSmallGivesTheNeededSizeInTwoBytes) {
    char buf[16];
    // The fill makes every byte that StoreResult leaves alone recognisable.
    std::memset(buf, 'x', sizeof buf);
    // The path has 8 characters, so 9 bytes with the terminator are an exact fit and buf[9] must
    // stay as it was.
    EXPECT_TRUE(StoreResult("C:\\A.ICO", buf, 9));
    EXPECT_STREQ(buf, "C:\\A.ICO");
    EXPECT_EQ(buf[9], 'x');

    std::memset(buf, 'x', sizeof buf);
    // One byte short: nothing of the path is stored, and the first two bytes take the needed size,
    // terminator included, low byte first.
    EXPECT_FALSE(StoreResult("C:\\A.ICO", buf, 8));  // 9 needed
    EXPECT_EQ(BYTE(buf[0]), 9);
    EXPECT_EQ(BYTE(buf[1]), 0);
    EXPECT_EQ(buf[2], 'x');

    // 3 + 300 characters and the terminator need 304 bytes, which is more than one byte can hold.
    // The low byte is 48 and the high byte 1, so this case shows that the high byte is really
    // written.
    std::string longPath = "C:\\" + std::string(300, 'A');
    std::vector<char> big(260, 'x');
    EXPECT_FALSE(StoreResult(longPath, big.data(), 260));
    EXPECT_EQ(BYTE(big[0]) | (BYTE(big[1]) << 8), 304);
    EXPECT_EQ(big[2], 'x');

    std::memset(buf, 'x', sizeof buf);
    EXPECT_FALSE(StoreResult("C:\\A.ICO", buf, 1));  // room for nothing, not even the size
    EXPECT_EQ(buf[0], 'x');
}

TEST(CommdlgBuffers, TruncatedCopiesKeepWholeCharacters) {
    // The size counts the terminator: 5 bytes hold "A.IC" and a NUL. With 3 bytes for A and a
    // kanji, the lead byte alone would fit, but half a character must not be left behind, so the
    // copy stops after A.
    struct Case {
        const char* text;
        DWORD size;
        const char* result;
    } cases[] = {
        {"A.ICO", 16, "A.ICO"},
        {"A.ICO", 6, "A.ICO"},
        {"A.ICO", 5, "A.IC"},
        {"A\x95\x5c", 3, "A"},  // the kanji does not fit whole
        {"A\x95\x5c", 4, "A\x95\x5c"},
        {"A", 1, ""},
    };
    for (const Case& c : cases) {
        // 24 bytes leave room beyond the largest size in the table, 16, so that buf[c.size] can be
        // read in each row.
        char buf[24];
        std::memset(buf, 'x', sizeof buf);
        CopyTruncated(c.text, buf, c.size);
        EXPECT_STREQ(buf, c.result) << c.text << " " << c.size;
        EXPECT_EQ(buf[c.size], 'x');  // nothing past the buffer
    }
    // With size 0 even the terminator has no room, so the byte stays and the result is 0.
    char one = 'x';
    EXPECT_EQ(CopyTruncated("A", &one, 0), 0u);
    EXPECT_EQ(one, 'x');
}

}  // namespace
