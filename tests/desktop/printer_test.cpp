/*
 * Checks the text of the printed lines by calling the formatting functions directly, so no session
 * or output file is needed. QuoteText turns code page 932 bytes into quoted UTF-8, and the dialog,
 * message box, file dialog and help lines show their texts in that same quoted form.
 */
#include "desktop/printer.h"

#include <gtest/gtest.h>

namespace {

using desktop::QuoteText;

TEST(Printer, QuotedTextsAreUtf8WithScriptEscapes) {
    struct Case {
        std::string cp932;
        const char* expected;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c\nd\te", "\"a\\\"b\\\\c\\nd\\te\""},
        {"\x83\x5C", "\"ソ\""},  // a trail byte 0x5C is no backslash
        {"\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80 \x83\x7D\x83\x6C\x81\x5B\x83\x57\x83\x83",
         "\"プログラム マネージャ\""},
        {"\xB1\xB2", "\"ｱｲ\""},
        {"A\x80" "B", "\"A\\x80B\""},  // a byte that does not convert
        {"\x83", "\"\\x83\""},          // a lead byte without its trail
        {"a\rb\x01", "\"a\\x0Db\\x01\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteText(c.cp932), c.expected);
}

TEST(Printer, EventLines) {
    // The path in a task line is not quoted, so its backslashes stay single, unlike those in the
    // help and file dialog lines.
    EXPECT_EQ(desktop::FormatTaskStarted(3, "PROGMAN", "C:\\WINDOWS\\PROGMAN.EXE"),
              "task 3 started PROGMAN C:\\WINDOWS\\PROGMAN.EXE");
    EXPECT_EQ(desktop::FormatTaskEnded(3, "PROGMAN"), "task 3 ended PROGMAN");
    EXPECT_EQ(desktop::FormatDialog("\x83\x41\x83\x43\x83\x52\x83\x93"), "dialog \"アイコン\"");

    // The low hex digit of the style picks the buttons and the next one the icon: 0x31 is icon 3,
    // exclamation, with button set 1, OK and Cancel.
    struct Box {
        unsigned style;
        const char* tail;
    } boxes[] = {
        {0x00, "none OK"},
        {0x31, "exclamation OK,Cancel"},  // MB_ICONEXCLAMATION | MB_OKCANCEL
        {0x24, "question Yes,No"},
        {0x43, "information Yes,No,Cancel"},
        {0x15, "stop Retry,Cancel"},
        {0x12, "stop Abort,Retry,Ignore"},
        {0x1030, "exclamation OK"},  // MB_SYSTEMMODAL does not change the look
    };
    for (const Box& b : boxes)
        EXPECT_EQ(desktop::FormatMessageBox("K", "t\"x", b.style), std::string("msgbox \"K\" \"t\\\"x\" ") + b.tail);

    EXPECT_EQ(desktop::FormatFileDialog("Open", "C:\\ICONS", "", {"Icons (*.ico)", "*.ico", "All (*.*)", "*.*"}),
              "filedialog \"Open\" dir=\"C:\\\\ICONS\" file=\"\" filter=\"Icons (*.ico)|*.ico|All (*.*)|*.*\"");
    EXPECT_EQ(desktop::FormatWinHelp("C:\\KESTRIL\\KESTRIL.HLP", 1, 0x2A),
              "winhelp \"C:\\\\KESTRIL\\\\KESTRIL.HLP\" context 0x0000002A");
    EXPECT_EQ(desktop::FormatWinHelp("A.HLP", 2, 0), "winhelp \"A.HLP\" quit 0x00000000");
    EXPECT_EQ(desktop::FormatWinHelp("A.HLP", 3, 0), "winhelp \"A.HLP\" index 0x00000000");
    EXPECT_EQ(desktop::FormatWinHelp("A.HLP", 4, 0xFFFFFFFF), "winhelp \"A.HLP\" helponhelp 0xFFFFFFFF");
    // A command without a name is printed as four hex digits; the data always takes eight.
    EXPECT_EQ(desktop::FormatWinHelp("A.HLP", 0x101, 7), "winhelp \"A.HLP\" 0x0101 0x00000007");
}

}  // namespace
