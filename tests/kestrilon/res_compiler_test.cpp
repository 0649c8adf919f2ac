// kestrilon-rc on small scripts: texts and their escapes, expressions, the defaults of the
// control statements, load options, and the errors it reports with file and line.
#include "res_fixture.h"

#include "win16/controls/controls.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What one run of the tool left behind: its exit code, or -1 if it did not exit normally, the text
// of its error stream, and the resources of the output, which are read only after exit code 0.
struct Compiled {
    int status = -1;
    std::string err;
    std::vector<win16::Resource> resources;
};

class ResourceCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directories.
        m_dir = fs::temp_directory_path() /
                ("kestrilon-rc-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a directory left by an interrupted run is emptied
        // first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Put(const std::string& name, const std::string& text) {
        std::ofstream out(m_dir / name, std::ios::binary);
        out << text;
    }

    // Writes the script as test.rc, the name the error messages carry, and runs the tool on it.
    // Files that the script includes have to be written with Put beforehand, into the same
    // directory.
    Compiled Compile(const std::string& script) {
        Put("test.rc", script);
        fs::path tool = res_test::BuildDir() / "tools" / "kestrilon-rc";
        EXPECT_TRUE(fs::exists(tool)) << tool;
        fs::path ne = m_dir / "OUT.EXE";
        // A test may compile several scripts. Output left by an earlier success would make a later
        // failure look as if it had written a file.
        fs::remove(ne);
        // The shell splits the command, so each path stands in single quotes; the error stream
        // goes to a file to be read back below.
        std::string command = "'" + tool.string() + "' '" + (m_dir / "test.rc").string() + "' --ne '" +
                              ne.string() + "' 2>'" + (m_dir / "err.txt").string() + "'";
        Compiled c;
        int raw = std::system(command.c_str());
        // std::system gives a wait status and not the exit code itself, so it has to be unpacked;
        // a tool ended by a signal gives -1.
        c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream err(m_dir / "err.txt");
        c.err.assign(std::istreambuf_iterator<char>(err), {});
        if (c.status == 0)
            c.resources = res_test::NeResources(res_test::ReadFile(ne));
        else
            EXPECT_FALSE(fs::exists(ne)) << "nothing is written after an error";
        return c;
    }

    static std::vector<BYTE> Data(const Compiled& c, WORD type, WORD id) {
        // A named resource is passed over even if its id field happens to match.
        for (const win16::Resource& r : c.resources)
            if (r.type == type && r.id == id && r.name.empty())
                return r.data;
        // This records the failure without stopping the test, so the caller goes on with empty
        // data and has to check what it parses.
        ADD_FAILURE() << "no resource " << type << " " << id;
        return {};
    }

    fs::path m_dir;
};

TEST_F(ResourceCompiler, TextsEscapesAndExpressions) {
    Compiled c = Compile(
        "#define IDM 7\n"
        "#define BASE 0x100\n"
        "#define PLUS (BASE + 2) /* a comment */\n"
        "1 MENU\n"
        "BEGIN\n"
        "  POPUP \"ﾌｧｲﾙ(\\x1EF\\x1Fﾌ)\"\n"
        "  {\n"
        "    MENUITEM \"a\"\"b\\\\c\\td\", IDM, CHECKED, GRAYED  // quote, backslash, tab\n"
        "    MENUITEM \"oct\\101 \\x82\\xA0\", PLUS - 1\n"
        "    MENUITEM SEPARATOR\n"
        "    MENUITEM \"表示\", 9 MENUBARBREAK\n"
        "  }\n"
        "  MENUITEM \"&Help\", 0x10L, HELP\n"
        "END\n");
    ASSERT_EQ(c.status, 0) << c.err;
    std::optional<std::vector<win16::MenuItemTemplate>> menu = win16::ParseMenuTemplate(Data(c, RT_MENU, 1));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 2u);
    const auto& popup = (*menu)[0];
    // Each half-width kana is one byte in code page 932. The expected literal is split after 1E
    // because C++ would otherwise read the F as a further hexadecimal digit.
    EXPECT_EQ(popup.text, "\xCC\xA7\xB2\xD9(\x1E" "F\x1F\xCC)");  // \x takes two digits
    ASSERT_EQ(popup.items.size(), 4u);
    // In the script a doubled quote stands for one quote and a doubled backslash for one
    // backslash; the C++ literal above escapes each of them once more.
    EXPECT_EQ(popup.items[0].text, "a\"b\\c\td");
    EXPECT_EQ(popup.items[0].id, 7);
    EXPECT_EQ(popup.items[0].flags, MF_CHECKED | MF_GRAYED);
    EXPECT_EQ(popup.items[1].text, "octA \x82\xA0");  // escaped bytes are not converted
    // PLUS - 1 is (0x100 + 2) - 1 = 0x101. The comment behind the definition of PLUS is not part
    // of its value.
    EXPECT_EQ(popup.items[1].id, 0x101);
    EXPECT_TRUE(popup.items[2].IsSeparator());
    // The conversion has to come after the escapes are read, or at least keep the two apart: 0x5C
    // here is half of a character and must not start an escape.
    EXPECT_EQ(popup.items[3].text, "\x95\x5C\x8E\xA6");  // 表示: its trail byte is a backslash
    // MF_END marks the last item of a level, so it shows here and on Help, but not on the items
    // before them.
    EXPECT_EQ(popup.items[3].flags, MF_MENUBARBREAK | MF_END);
    EXPECT_EQ((*menu)[1].text, "&Help");  // "&" is a plain letter here
    // The suffix L is accepted and does not change the value.
    EXPECT_EQ((*menu)[1].id, 0x10);
    EXPECT_EQ((*menu)[1].flags, MF_HELP | MF_END);
}

TEST_F(ResourceCompiler, AcceleratorKeysAndOptions) {
    Compiled c = Compile(
        "1 ACCELERATORS\n"
        "BEGIN\n"
        "  \"a\", 20\n"
        "  \"^c\", 21, ALT\n"
        "  65, 22, VIRTKEY, CONTROL, SHIFT\n"
        "  VK_F12, 23, VIRTKEY, ALT, NOINVERT\n"
        "END\n");
    ASSERT_EQ(c.status, 0) << c.err;
    // The file pads the table to its alignment unit; the table ends at its end mark.
    std::vector<BYTE> data = Data(c, RT_ACCELERATOR, 1);
    // Four entries of five bytes make 20. The minimum keeps resize from filling up a table that is
    // too short with zeros, which would hide missing bytes.
    data.resize(std::min<std::size_t>(data.size(), 20));
    // An entry is a flag byte, then key and command as words, low byte first. The third has 0x01
    // VIRTKEY + 0x04 SHIFT + 0x08 CONTROL = 0x0D; the last has 0x01 VIRTKEY + 0x02 NOINVERT + 0x10
    // ALT + 0x80 for the end = 0x93.
    EXPECT_EQ(data, (std::vector<BYTE>{
                                              0x00, 'a', 0, 20, 0,   //
                                              0x10, 3, 0, 21, 0,     // ^C is the control character 3
                                              0x0D, 65, 0, 22, 0,    //
                                              0x93, 0x7B, 0, 23, 0,  // end mark on the last
                                          }));
}

TEST_F(ResourceCompiler, ControlStatementsAndTheirDefaultStyles) {
    // Because text outside directives is skipped in a header, one that also holds C declarations
    // can be included for its numbers.
    Put("ids.h", "#define IDI_THING 77\nThis line is not a directive and is ignored.\n");
    Compiled c = Compile(
        "#include \"ids.h\"\n" + std::string(
        "2 DIALOG 1, 2, 3, 4\n"
        "BEGIN\n"
        "  LTEXT \"l\", 1, 0, 0, 1, 1\n"
        "  CTEXT \"c\", 2, 0, 0, 1, 1\n"
        "  RTEXT \"r\", 3, 0, 0, 1, 1\n"
        "  ICON IDI_THING, 4, 5, 6\n"
        "  EDITTEXT 5, 0, 0, 1, 1\n"
        "  LISTBOX 6, 0, 0, 1, 1, LBS_SORT | WS_VSCROLL\n"
        "  PUSHBUTTON \"p\", 7, 0, 0, 1, 1\n"
        "  DEFPUSHBUTTON \"d\", 8, 0, 0, 1, 1, NOT WS_TABSTOP\n"
        "  CONTROL \"x\", 9, \"MyClass\", WS_BORDER, 10, 11, 12, 13\n"
        "  CONTROL \"b\", 10, button, 0x0003, 0, 0, 1, 1\n"
        "  LTEXT \"n\", -1, 0, 0, 1, 1, NOT WS_GROUP | WS_TABSTOP\n"
        "END\n"
        "3 DIALOG DISCARDABLE 0, 0, 10, 10\n"
        "STYLE WS_POPUP\n"
        "CAPTION \"t\"\n"
        "FONT 8, \"Face\"\n"
        "MENU 5\n"
        "CLASS \"Cls\"\n"
        "BEGIN\n"
        "END\n"));
    ASSERT_EQ(c.status, 0) << c.err;
    std::optional<win16::DialogTemplate> d = win16::ParseDialogTemplate(Data(c, RT_DIALOG, 2));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->style, WS_POPUP | WS_BORDER | WS_SYSMENU);  // no STYLE: the default
    EXPECT_EQ(d->x, 1);
    EXPECT_EQ(d->cy, 4);
    // Each control below has these two bits, though no statement in the script names them.
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    // The controls in script order. A class byte of 0x80 to 0x83 selects a built-in class, and 0
    // goes with a class given by name. NOT takes a default bit away: control 8 loses WS_TABSTOP,
    // and the last one loses WS_GROUP while it gains WS_TABSTOP. Its id of -1 is stored as 0xFFFF.
    const struct {
        WORD id;
        BYTE classByte;
        const char* className;
        DWORD style;
    } items[] = {
        {1, 0x82, "STATIC", kChild | WS_GROUP | 0x00},
        {2, 0x82, "STATIC", kChild | WS_GROUP | 0x01},
        {3, 0x82, "STATIC", kChild | WS_GROUP | 0x02},
        {4, 0x82, "STATIC", kChild | 0x03},
        {5, 0x81, "EDIT", kChild | WS_BORDER | WS_TABSTOP},
        {6, 0x83, "LISTBOX", kChild | WS_BORDER | DWORD(LBS_NOTIFY | LBS_SORT) | WS_VSCROLL},
        {7, 0x80, "BUTTON", kChild | WS_TABSTOP | 0x00},
        {8, 0x80, "BUTTON", kChild | 0x01},
        {9, 0x00, "MyClass", kChild | WS_BORDER},
        {10, 0x80, "BUTTON", kChild | 0x03},
        {0xFFFF, 0x82, "STATIC", kChild | WS_TABSTOP},
    };
    // Fatal, because the loop indexes the parsed items by the length of the table.
    ASSERT_EQ(d->items.size(), std::size(items));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE("control " + std::to_string(items[i].id));
        EXPECT_EQ(d->items[i].id, items[i].id);
        EXPECT_EQ(d->items[i].classByte, items[i].classByte);
        EXPECT_EQ(d->items[i].className, items[i].className);
        EXPECT_EQ(d->items[i].style, items[i].style) << std::hex << d->items[i].style;
    }
    EXPECT_EQ(d->items[3].text, (win16::ResourceName{"", 77, true}));  // the icon by number
    EXPECT_EQ(d->items[3].x, 5);
    // The ICON statement gives an id and a position, 4 at (5, 6), and no size, so the size stays
    // zero.
    EXPECT_EQ(d->items[3].cx, 0);
    // CONTROL has its style before the rectangle, so 10, 11, 12, 13 are x, y, width and height.
    EXPECT_EQ(d->items[8].x, 10);
    EXPECT_EQ(d->items[8].cy, 13);

    d = win16::ParseDialogTemplate(Data(c, RT_DIALOG, 3));
    ASSERT_TRUE(d);
    // STYLE replaces the default instead of adding to it: WS_SYSMENU is gone, and WS_BORDER is
    // here only as a part of WS_CAPTION.
    EXPECT_EQ(d->style, WS_POPUP | WS_CAPTION | DS_SETFONT);  // CAPTION and FONT add theirs
    EXPECT_EQ(d->caption, "t");
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->faceName, "Face");
    EXPECT_EQ(d->menu, (win16::ResourceName{"", 5, true}));
    EXPECT_EQ(d->className, "Cls");
    EXPECT_TRUE(d->items.empty());
}

TEST_F(ResourceCompiler, LoadOptionsNamesAndStringBlocks) {
    // The comma between a string's number and its text is optional: 16 has one, 31 and 2 have
    // none.
    Compiled c = Compile(
        "STRINGTABLE PRELOAD FIXED\n"
        "BEGIN\n"
        "  16, \"x\"\n"
        "  31 \"y\"\n"
        "  2 \"z\"\n"
        "END\n"
        "mainMenu MENU IMPURE LOADONCALL\n"
        "BEGIN\n"
        "  MENUITEM \"a\", 1\n"
        "END\n"
        "4 MENU DISCARDABLE\n"
        "BEGIN\n"
        "  MENUITEM \"a\", 1\n"
        "END\n");
    ASSERT_EQ(c.status, 0) << c.err;
    // Two menus and two string blocks. A string goes into block id / 16 + 1, so 2 falls into block
    // 1, while 16 and 31 share block 2.
    ASSERT_EQ(c.resources.size(), 4u);
    // Names are stored in upper case. The output does not follow the script's order: the menus
    // come before the strings, and the named menu before the numbered one.
    EXPECT_EQ(c.resources[0].name, "MAINMENU");
    // IMPURE takes the pure flag away and LOADONCALL sets no preload flag, which leaves just
    // moveable.
    EXPECT_EQ(c.resources[0].flags, win16::kResourceMoveable);
    EXPECT_EQ(c.resources[1].id, 4);
    // DISCARDABLE adds its flag and keeps both moveable and pure.
    EXPECT_EQ(c.resources[1].flags, win16::kResourceMoveable | win16::kResourcePure | win16::kResourceDiscardable);
    // Blocks 1 (strings 0..15) and 2 (16..31), in block order, preloaded and fixed.
    EXPECT_EQ(c.resources[2].type, RT_STRING);
    EXPECT_EQ(c.resources[2].id, 1);
    EXPECT_EQ(c.resources[3].id, 2);
    // FIXED takes moveable away; the options of the table apply to the blocks made from it.
    EXPECT_EQ(c.resources[3].flags, win16::kResourcePure | win16::kResourcePreload);
    EXPECT_EQ(win16::FindStringResource(c.resources, 16), "x");
    EXPECT_EQ(win16::FindStringResource(c.resources, 31), "y");
    EXPECT_EQ(win16::FindStringResource(c.resources, 2), "z");
    // Block 2 is stored, but its slot for 17 is empty, and an empty slot reads as no string at
    // all.
    EXPECT_EQ(win16::FindStringResource(c.resources, 17), std::nullopt);
}

TEST_F(ResourceCompiler, ValuesAtTheirLimitsCompile) {
    // 99 parentheses are within the nesting limit; a sum up to the 64-bit edge is exact; a
    // name used twice at every one of 60 levels is worked out once, not 2^60 times.
    std::string chain = "#define W0 1\n";
    // W1 becomes W0 | W0, W2 becomes W1 | W1, and so on. As 1 | 1 is 1, W60 is still 1, but plain
    // text substitution would double the work at each level.
    for (int i = 1; i <= 60; ++i)
        chain += "#define W" + std::to_string(i) + " W" + std::to_string(i - 1) + " | W" + std::to_string(i - 1) + "\n";
    Compiled c = Compile(chain +
                         "1 MENU\nBEGIN\n"
                         "  MENUITEM \"a\", " + std::string(99, '(') + "7" + std::string(99, ')') + "\n"
                         "  MENUITEM \"b\", 0x7FFFFFFFFFFFFFFF - 0x7FFFFFFFFFFFFFF0 + (0 - 0x7FFFFFFFFFFFFFFF - 1 + 0x7FFFFFFFFFFFFFFF + 1)\n"
                         "  MENUITEM \"c\", W60\n"
                         "END\n"
                         "2 DIALOG 0, 0, 1, 1\nSTYLE 0xFFFFFF00\nBEGIN\nEND\n");
    ASSERT_EQ(c.status, 0) << c.err;
    std::optional<std::vector<win16::MenuItemTemplate>> menu = win16::ParseMenuTemplate(Data(c, RT_MENU, 1));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 3u);
    EXPECT_EQ((*menu)[0].id, 7);
    // The difference of the first two numbers is 15. The parenthesis goes down to the smallest
    // 64-bit value, then up to -1 and to 0, so it adds nothing unless a step on the way overflows.
    EXPECT_EQ((*menu)[1].id, 15);
    EXPECT_EQ((*menu)[2].id, 1);
    std::optional<win16::DialogTemplate> d = win16::ParseDialogTemplate(Data(c, RT_DIALOG, 2));
    ASSERT_TRUE(d);
    // The top bit may be set, since a style is taken as 32 unsigned bits; 0x100000000 is refused
    // in the next test.
    EXPECT_EQ(d->style, 0xFFFFFF00u);
}

TEST_F(ResourceCompiler, ErrorsNameTheLineAndWriteNothing) {
    const struct {
        const char* script;
        // Line of test.rc that the message has to name, or 0 where the error arises in an included
        // header and the line is not checked.
        int line;
        const char* message;
    } cases[] = {
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", NOSUCH\nEND\n", 3, "unknown name NOSUCH"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n", 4, "string 1 is defined twice"},
        {"STRINGTABLE\nBEGIN\n  1 \"\"\nEND\n", 3, "empty string"},
        {"STRINGTABLE BEGIN 1 \"a\\x1\" END\n", 1, "\\x takes exactly two hexadecimal digits"},
        {"STRINGTABLE BEGIN 1 \"\xF0\x9F\x98\x80\" END\n", 1, "code page 932 lacks"},
        {"STRINGTABLE BEGIN 1 \"open\nEND\n", 1, "does not end on its line"},
        {"1 ACCELERATORS\nBEGIN\n  \"a\", 1, VIRTKEY\nEND\n", 3, "takes a virtual-key number"},
        {"1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", 3, "one character"},
        {"1 BITMAP \"x.bmp\"\n", 1, "unknown resource type BITMAP"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", 3, "END expected"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", 1\nEND\n1 MENU\nBEGIN\n  MENUITEM \"b\", 2\nEND\n", 5, "exists already"},
        {"#define A (A + 1)\n1 MENU\nBEGIN\n  MENUITEM \"a\", A\nEND\n", 1, "defined through itself"},
        {"#ifdef X\n1 MENU BEGIN MENUITEM \"a\", 1 END\n", 2, "#if without #endif"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1\nEND\n", 4, "',' expected before 'END'"},
        {"1 DIALOG 0, 0, 1, 70000\nBEGIN\nEND\n", 1, "does not fit in 16 bits"},
        {"0 MENU BEGIN MENUITEM \"a\", 1 END\n", 1, "1 to 32767"},
        {"\n1 ICON \"missing.txt\"\n", 2, "cannot read"},
        {"1 ICON \"small.txt\"\n", 1, "an icon is 32 x 32 pixels"},
        // Values are 64-bit and checked: nothing wraps around unseen.
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", 0x7FFFFFFFFFFFFFFF + 1\nEND\n", 3, "does not fit in 64 bits"},
        {"1 MENU BEGIN MENUITEM \"a\", 0 - 0x7FFFFFFFFFFFFFFF - 2 END\n", 1, "does not fit in 64 bits"},
        {"1 MENU BEGIN MENUITEM \"a\", -(0 - 0x7FFFFFFFFFFFFFFF - 1) END\n", 1, "does not fit in 64 bits"},
        {"1 MENU BEGIN MENUITEM \"a\", 18446744073709551616 END\n", 1,
         "the number 18446744073709551616 does not fit in 64 bits"},
        {"1 MENU BEGIN MENUITEM \"a\", 0x8000000000000000 END\n", 1, "does not fit in 64 bits"},
        {"#if 99999999999999999999\n#endif\n", 1, "fits in 64 bits"},
        {"#include \"self.h\"\n", 0, "#include nested too deeply"},
        {"#include \"h1.h\"\n", 0, "more than 256 files read"},
        {"1 DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | 0x100000000\nBEGIN\nEND\n", 2, "a style does not fit in 32 bits"},
    };
    // An icon of two rows with two characters each, so it can be read but has the wrong size. The
    // file missing.txt is never written, which gives the other icon error.
    Put("small.txt", "KK\nKK\n");
    // Includes itself without end, so only the limit on nesting can stop it.
    Put("self.h", "#include \"self.h\"\n");
    // Ten headers, each including the next twice: 1,023 files, none nested too deeply.
    for (int i = 1; i <= 10; ++i) {
        std::string next = "#include \"h" + std::to_string(i + 1) + ".h\"\n";
        // h1.h is read once, h2.h twice, h3.h four times, up to h10.h with 512, which adds up to
        // 1,023. The last one is empty, so no h11.h is asked for.
        Put("h" + std::to_string(i) + ".h", i == 10 ? "" : next + next);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Compiled got = Compile(c.script);
        // Exactly 1 is required, because a crash of the tool shows as -1 and must not pass for a
        // reported error.
        EXPECT_EQ(got.status, 1);
        EXPECT_NE(got.err.find(c.message), std::string::npos) << got.err;
        if (c.line) {
            EXPECT_NE(got.err.find("test.rc:" + std::to_string(c.line) + ": "), std::string::npos) << got.err;
        }
    }
    // Nesting is bounded, whatever nests: parentheses, unary operators, names defined
    // through names. 200,000 levels would run the compiler out of stack.
    std::string chain;
    // N1 stands for N0, N2 for N1 and so on, so N101 takes 101 steps to reach the number, one more
    // than the limit allows. N0 itself is defined in front of the chain below.
    for (int i = 1; i <= 101; ++i)
        chain += "#define N" + std::to_string(i) + " N" + std::to_string(i - 1) + "\n";
    // Each of these is well formed apart from its depth, so no other error can be reported in its
    // place.
    const std::string deep[] = {
        std::string(200000, '(') + "1" + std::string(200000, ')'),
        std::string(200000, '-') + "1",
        std::string(200000, '~') + "1",
    };
    for (const std::string& value : deep) {
        Compiled got = Compile("1 MENU BEGIN MENUITEM \"a\", " + value + " END\n");
        EXPECT_EQ(got.status, 1);
        // The message is printed only in part on a failure, as it could quote the huge expression.
        EXPECT_NE(got.err.find("test.rc:1: an expression nested more than 100 levels deep"), std::string::npos)
            << got.err.substr(0, 200);
    }
    Compiled nested = Compile("#define N0 1\n" + chain + "1 MENU BEGIN MENUITEM \"a\", N101 END\n");
    EXPECT_EQ(nested.status, 1);
    EXPECT_NE(nested.err.find("nested more than 100 levels deep"), std::string::npos) << nested.err;

    // One byte more than a string may have.
    std::string tooLong = "STRINGTABLE BEGIN 1 \"" + std::string(256, 'a') + "\" END\n";
    Compiled got = Compile(tooLong);
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.err.find("longer than 255 bytes"), std::string::npos) << got.err;
    // 255 bytes is the most a count byte holds, and fits.
    got = Compile("STRINGTABLE BEGIN 1 \"" + std::string(255, 'a') + "\" END\n");
    ASSERT_EQ(got.status, 0) << got.err;
    // Reading the text back in full shows that a count of 255 is taken as a length and not as a
    // negative number or a mark.
    EXPECT_EQ(win16::FindStringResource(got.resources, 1), std::string(255, 'a'));
}

}  // namespace
