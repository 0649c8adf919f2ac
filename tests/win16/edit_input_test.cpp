// The edit control driven as a user drives it, through the system queue: a table of key and
// mouse sequences over ASCII, full-width, half-width kana and mixed text, each with the text,
// selection and caret it must leave. A double-byte character is one step of the caret and is
// never split.
#include "edit_fixture.h"

#include <sstream>

namespace edittest {
namespace {

// Code page 932 texts. Trail bytes that look like ASCII ('{', '\\') catch a control that
// steps byte by byte.
constexpr const char* kAscii = "ab cd";                        // 5 bytes
constexpr const char* kWide = "\x93\xFA\x96\x7B\x8C\xEA";      // 日本語: 3 characters, 6 bytes
constexpr const char* kKana = "\xCC\xA7\xB2\xD9";              // ﾌｧｲﾙ: 4 single bytes
constexpr const char* kMixed = "a\x95\x5C\xCC b";              // a表ﾌ b: a(0) 表(1-2) ﾌ(3) ' '(4) b(5)
constexpr const char* kKan = "\x8A\xBF";                       // 漢

// Client x of a text position: the text starts 2 pixels in; half-width characters are 8
// pixels wide, full-width ones 16. Mouse steps add 1 to land inside a character's first half.
struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> steps;  // "keys:...", "type:BYTES", "click:X", "shiftclick:X", "dblclick:X", "drag:X:X2"
    std::string result;
    int selStart, selEnd, caret;
};

const Case kCases[] = {
    // ASCII
    {"End", kAscii, {"keys:End"}, kAscii, 5, 5, 5},
    {"Left twice from the end", kAscii, {"keys:End Left Left"}, kAscii, 3, 3, 3},
    {"Shift+Left extends back", kAscii, {"keys:End Shift+Left Shift+Left"}, kAscii, 3, 5, 3},
    {"Shift+Home from the end", kAscii, {"keys:End Shift+Home"}, kAscii, 0, 5, 0},
    {"Ctrl+Right by words", kAscii, {"keys:Ctrl+Right"}, kAscii, 3, 3, 3},
    {"Ctrl+Right to the end", kAscii, {"keys:Ctrl+Right Ctrl+Right"}, kAscii, 5, 5, 5},
    {"Ctrl+Left by words", kAscii, {"keys:End Ctrl+Left"}, kAscii, 3, 3, 3},
    {"Ctrl+Shift+Left selects a word", kAscii, {"keys:End Ctrl+Shift+Left"}, kAscii, 3, 5, 3},
    {"Backspace", kAscii, {"keys:Right Back"}, "b cd", 0, 0, 0},
    {"Backspace at the start does nothing", kAscii, {"keys:Back"}, kAscii, 0, 0, 0},
    {"Del", kAscii, {"keys:Del"}, "b cd", 0, 0, 0},
    {"Del at the end does nothing", kAscii, {"keys:End Del"}, kAscii, 5, 5, 5},
    {"Del removes the selection", kAscii, {"keys:Right Shift+Right Shift+Right Del"}, "acd", 1, 1, 1},
    {"typing replaces the selection", kAscii, {"keys:Shift+End", "type:X"}, "X", 1, 1, 1},
    {"typing inserts at the caret", kAscii, {"keys:Right", "type:XY"}, "aXYb cd", 3, 3, 3},
    {"Left puts the caret at the selection's start", kAscii, {"keys:Right Shift+Right Shift+Right Left"}, kAscii, 1, 1, 1},
    {"Right puts it at the selection's end", kAscii, {"keys:Shift+Right Right"}, kAscii, 1, 1, 1},
    {"Up and Down move as Left and Right", kAscii, {"keys:Down Down Up"}, kAscii, 1, 1, 1},
    {"click", kAscii, {"click:19"}, kAscii, 2, 2, 2},
    {"click past the end", kAscii, {"click:150"}, kAscii, 5, 5, 5},
    {"click then Shift+click extends", kAscii, {"click:19", "shiftclick:43"}, kAscii, 2, 5, 5},
    {"Shift+click backwards", kAscii, {"click:43", "shiftclick:11"}, kAscii, 1, 5, 1},
    {"double click selects the word", kAscii, {"dblclick:36"}, kAscii, 3, 5, 5},
    {"double click on the blank", kAscii, {"dblclick:20"}, kAscii, 2, 3, 3},
    {"drag selects", kAscii, {"drag:3:27"}, kAscii, 0, 3, 3},
    {"drag backwards", kAscii, {"drag:35:11"}, kAscii, 1, 4, 1},
    {"undo typing", kAscii, {"keys:End", "type:xy", "keys:Ctrl+Z"}, kAscii, 5, 5, 5},
    {"undo twice redoes", kAscii, {"keys:End", "type:xy", "keys:Ctrl+Z Ctrl+Z"}, "ab cdxy", 5, 7, 7},
    {"undo Backspaces", kAscii, {"keys:End Back Back Ctrl+Z"}, kAscii, 3, 5, 5},
    {"undo typing over a selection", kAscii, {"keys:Shift+End", "type:Z", "keys:Ctrl+Z"}, kAscii, 0, 5, 5},
    {"Ctrl+C and Ctrl+V", kAscii, {"keys:Shift+End Ctrl+C End Ctrl+V"}, "ab cdab cd", 10, 10, 10},
    {"Ctrl+X then Ctrl+V twice", kAscii, {"keys:Shift+End Ctrl+X Ctrl+V Ctrl+V"}, "ab cdab cd", 10, 10, 10},
    {"Shift+Del cuts, Shift+Ins pastes", kAscii, {"keys:Shift+Right Shift+Del End Shift+Ins"}, "b cda", 5, 5, 5},
    {"Ctrl+Ins copies", kAscii, {"keys:Shift+Right Ctrl+Ins End Shift+Ins"}, "ab cda", 6, 6, 6},
    {"Ctrl+Z after a cut", kAscii, {"keys:Shift+Right Shift+Right Ctrl+X Ctrl+Z"}, kAscii, 0, 2, 2},

    // Full width
    {"Right steps over a character", kWide, {"keys:Right"}, kWide, 2, 2, 2},
    {"Backspace removes a character", kWide, {"keys:End Back"}, "\x93\xFA\x96\x7B", 4, 4, 4},
    {"Del removes a character", kWide, {"keys:Right Del"}, "\x93\xFA\x8C\xEA", 2, 2, 2},
    {"Shift+Right selects a character", kWide, {"keys:Right Shift+Right"}, kWide, 2, 4, 4},
    {"Shift+Left selects a character", kWide, {"keys:End Shift+Left"}, kWide, 4, 6, 4},
    {"ASCII between characters", kWide, {"keys:Right", "type:X"}, "\x93\xFA" "X\x96\x7B\x8C\xEA", 3, 3, 3},
    {"a character typed as two bytes", kWide, {"type:\x8A\xBF"}, "\x8A\xBF\x93\xFA\x96\x7B\x8C\xEA", 2, 2, 2},
    {"Ctrl+Right over a run of characters", kWide, {"keys:Ctrl+Right"}, kWide, 6, 6, 6},
    {"click in a character's second half", kWide, {"click:12"}, kWide, 2, 2, 2},
    {"click in its first half", kWide, {"click:25"}, kWide, 2, 2, 2},
    {"drag over characters", kWide, {"drag:3:40"}, kWide, 0, 4, 4},
    {"double click selects the run", kWide, {"dblclick:20"}, kWide, 0, 6, 6},
    {"undo Backspace", kWide, {"keys:End Back Ctrl+Z"}, kWide, 4, 6, 6},

    // Half-width kana
    {"kana steps one byte", kKana, {"keys:Right Right"}, kKana, 2, 2, 2},
    {"kana Backspace", kKana, {"keys:End Back Back"}, "\xCC\xA7", 2, 2, 2},
    {"kana all deleted", kKana, {"keys:Shift+End Del"}, "", 0, 0, 0},
    {"kana click", kKana, {"click:27"}, kKana, 3, 3, 3},

    // Mixed
    {"mixed: Right twice", kMixed, {"keys:Right Right"}, kMixed, 3, 3, 3},
    {"mixed: Shift+Right over 表 and ﾌ", kMixed, {"keys:Right Shift+Right Shift+Right"}, kMixed, 1, 4, 4},
    {"mixed: words", kMixed, {"keys:Ctrl+Right"}, kMixed, 1, 1, 1},
    {"mixed: words 2", kMixed, {"keys:Ctrl+Right Ctrl+Right"}, kMixed, 3, 3, 3},
    {"mixed: words 3", kMixed, {"keys:Ctrl+Right Ctrl+Right Ctrl+Right"}, kMixed, 5, 5, 5},
    {"mixed: words back", kMixed, {"keys:End Ctrl+Left"}, kMixed, 5, 5, 5},
    {"mixed: words back 2", kMixed, {"keys:End Ctrl+Left Ctrl+Left"}, kMixed, 3, 3, 3},
    {"mixed: words back 3", kMixed, {"keys:End Ctrl+Left Ctrl+Left Ctrl+Left"}, kMixed, 1, 1, 1},
    {"mixed: Backspace after 表", kMixed, {"keys:Right Right Back"}, "a\xCC b", 1, 1, 1},
    {"mixed: Del before 表", kMixed, {"keys:Right Del"}, "a\xCC b", 1, 1, 1},
    {"mixed: double click on the kana", kMixed, {"dblclick:28"}, kMixed, 3, 4, 4},
    {"mixed: click in 表's second half", kMixed, {"click:20"}, kMixed, 3, 3, 3},
    {"mixed: type 漢 over a selection", kMixed, {"keys:Right Shift+Right", "type:" + std::string(kKan)},
     "a\x8A\xBF\xCC b", 3, 3, 3},
};

class EditInput : public EditTest {};

TEST_F(EditInput, KeyAndMouseSequences) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Make(ES_AUTOHSCROLL | WS_BORDER, c.text);
        SetFocus(m_edit);
        win16::RunUntilIdle();
        Send(EM_SETSEL, 0, MAKELPARAM(0, 0));  // the caret at the start
        for (const std::string& step : c.steps) {
            std::string kind = step.substr(0, step.find(':'));
            std::string arg = step.substr(kind.size() + 1);
            if (kind == "keys")
                Keys(arg);
            else if (kind == "type")
                Type(arg);
            else if (kind == "click")
                Click(std::stoi(arg));
            else if (kind == "shiftclick")
                Click(std::stoi(arg), true);
            else if (kind == "dblclick")
                DoubleClick(std::stoi(arg));
            else if (kind == "drag")
                Drag(std::stoi(arg), std::stoi(arg.substr(arg.find(':') + 1)));
            else
                FAIL() << "no step " << step;
        }
        win16::EditInfo info = Info();
        EXPECT_EQ(info.text, c.result);
        EXPECT_EQ(info.selStart, c.selStart);
        EXPECT_EQ(info.selEnd, c.selEnd);
        EXPECT_EQ(info.caret, c.caret);
        EXPECT_EQ(GetCapture(), HWND());  // every press was released
    }
}

TEST_F(EditInput, ADragHeldOutsideKeepsScrollingOnTheClock) {
    Make(ES_AUTOHSCROLL, "abcdefghijklmnop", 44, 24);  // 16 characters, 40 pixels in view
    SetFocus(m_edit);
    win16::RunUntilIdle();
    POINT inside{3, 12}, outside{60, 12};
    ClientToScreen(m_edit, &inside);
    ClientToScreen(m_edit, &outside);
    win16::PostMouseMove(inside);
    win16::PostMouseButton(win16::MouseButton::Left, true, inside);
    win16::PostMouseMove(outside);
    win16::RunUntilIdle();
    const int first = Info().caret;
    EXPECT_GT(first, 0);
    // The mouse stays where it is: only the clock moves the selection on.
    win16::RunClock(300);
    const int later = Info().caret;
    EXPECT_GT(later, first);
    win16::RunClock(3000);
    EXPECT_EQ(Info().caret, 16);
    EXPECT_EQ(Info().selStart, 0);
    // The end of the text in view, with at most a third of the width blank after it.
    EXPECT_GE(Info().scroll, 128 - 40);
    EXPECT_LE(Info().scroll, 128 - 40 + 40 / 3);
    win16::PostMouseButton(win16::MouseButton::Left, false, outside);
    win16::RunUntilIdle();
    EXPECT_EQ(GetCapture(), HWND());
    // Released, the timer is gone: back inside and waiting changes nothing.
    Keys("Shift+Left");
    win16::RunClock(1000);
    EXPECT_EQ(Info().caret, 15);
    EXPECT_EQ(Info().selEnd, 15);
}

}  // namespace
}  // namespace edittest
