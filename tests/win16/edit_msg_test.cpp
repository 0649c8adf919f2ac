// The edit control's messages as a program uses them: text, EM_SETSEL and EM_GETSEL in the
// Windows 3.1 form, the limit, replacing, undo, the modify flag, the clipboard and the
// styles; and the notifications each of them sends, in order.
#include "edit_fixture.h"

#include "win16/kernel/global.h"

#include <cstring>

namespace edittest {
namespace {

using Lines = std::vector<std::string>;
using EditMessages = EditTest;

constexpr const char* kWide = "\x93\xFA\x96\x7B\x8C\xEA";  // 日本語
const Lines kChanged = {"EN_UPDATE", "EN_CHANGE"};

DWORD Sel(LRESULT r) { return DWORD(r); }

std::string Text(HWND edit) {
    char buffer[256];
    int n = GetWindowText(edit, buffer, sizeof buffer);
    return std::string(buffer, std::size_t(n));
}

void PutOnClipboard(HWND owner, const char* text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, DWORD(std::strlen(text) + 1));
    std::memcpy(GlobalLock(data), text, std::strlen(text) + 1);
    GlobalUnlock(data);
    SetClipboardData(CF_TEXT, ToHandle(data));
    CloseClipboard();
}

TEST_F(EditMessages, SetSelGetSelInTheWindows31Form) {
    Make(ES_AUTOHSCROLL, kWide);
    // Start in the low word, end in the high word; 0xFFFF is the end of the text.
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(0, 6));
    // A position inside a double-byte character moves to its start.
    Send(EM_SETSEL, 0, MAKELPARAM(1, 3));
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(0, 2));
    // A single-line edit selects from the lower position to the higher, the caret at the
    // higher, whatever the order given.
    Send(EM_SETSEL, 0, MAKELPARAM(5, 1));
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(0, 4));
    EXPECT_EQ(Info().caret, 4);
    // Beyond the end is the end; a start of -1 only drops the selection.
    Send(EM_SETSEL, 0, MAKELPARAM(2, 400));
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(2, 6));
    Send(EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(6, 6));
    // The icon dialog's idiom: the caret to the end of the text.
    int n = int(Send(EM_LINELENGTH, WPARAM(-1)));
    EXPECT_EQ(n, 6);
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0));
    Send(EM_SETSEL, 0, MAKELPARAM(n, 0xFFFF));
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(6, 6));
    EXPECT_EQ(Take(), Lines{});  // the selection is no change of the text
}

TEST_F(EditMessages, SetTextReportsAChangeAndResetsTheState) {
    Make(ES_AUTOHSCROLL, "old");
    Send(EM_SETMODIFY, TRUE);
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendText(EM_REPLACESEL, "new");
    EXPECT_TRUE(Send(EM_CANUNDO));
    Take();
    SetWindowText(m_edit, kWide);
    // A program's new text is reported as a change (DDX relies on it), the caret goes to the
    // start and the undo step and the modify flag are forgotten.
    EXPECT_EQ(Take(), kChanged);
    EXPECT_EQ(Text(m_edit), kWide);
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 6);
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(0, 0));
    EXPECT_FALSE(Send(EM_CANUNDO));
    EXPECT_FALSE(Send(EM_GETMODIFY));
    // A buffer too small for the last character gets none of it.
    char small[6];
    EXPECT_EQ(GetWindowText(m_edit, small, sizeof small), 4);
    EXPECT_STREQ(small, "\x93\xFA\x96\x7B");
    // EM_GETLINE: the buffer's first word is its size; no zero is added.
    char line[16];
    std::memset(line, 'x', sizeof line);
    WORD size = 3;
    std::memcpy(line, &size, sizeof size);
    EXPECT_EQ(Send(EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)), 2);
    EXPECT_EQ(std::string(line, 3), "\x93\xFA" "x");
}

TEST_F(EditMessages, ATextBeyondWhat16BitPositionsNameIsCutAndReported) {
    Make(ES_AUTOHSCROLL, "");
    // 0xFFFF means "the end" in EM_SETSEL: a text holds at most 0xFFFE bytes. The cut keeps
    // the double-byte character that would straddle it out whole.
    std::string text(0xFFFD, 'a');
    text += "\x93\xFA" "bc";
    EXPECT_FALSE(SendText(WM_SETTEXT, text.c_str()));
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 0xFFFD);
    EXPECT_EQ(Take(), Lines({"EN_ERRSPACE", "EN_UPDATE", "EN_CHANGE"}));
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(0, 0xFFFD));
}

TEST_F(EditMessages, LimitTextCutsAtACharacterBoundary) {
    Make(ES_AUTOHSCROLL, "");
    Send(EM_LIMITTEXT, 5);
    SendText(EM_REPLACESEL, kWide);
    // 語 would need bytes 5 and 6: the text stops before it, and says so.
    EXPECT_EQ(Text(m_edit), "\x93\xFA\x96\x7B");
    EXPECT_EQ(Take(), Lines({"EN_MAXTEXT", "EN_UPDATE", "EN_CHANGE"}));
    EXPECT_EQ(TakeBeeps(), 0);  // a program's call makes no sound

    SetFocus(m_edit);
    win16::RunUntilIdle();
    Take();
    Keys("End");
    Type("\x8C\xEA");  // 語 again, by the keyboard: refused with a beep
    EXPECT_EQ(Text(m_edit), "\x93\xFA\x96\x7B");
    EXPECT_EQ(Take(), Lines({"EN_MAXTEXT"}));
    EXPECT_EQ(TakeBeeps(), 1);
    Type("a");  // one byte still fits
    EXPECT_EQ(Text(m_edit), "\x93\xFA\x96\x7B" "a");
    EXPECT_EQ(Take(), kChanged);
    // The limit holds the user back, never the program's own text.
    SetWindowText(m_edit, "0123456789");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 10);
}

TEST_F(EditMessages, PasteStopsAtTheFirstLineBreakAndFitsTheLimit) {
    Make(ES_AUTOHSCROLL, "ab");
    PutOnClipboard(m_parent, "x\x93\xFA\r\nsecond line");
    Send(EM_SETSEL, 0, MAKELPARAM(1, 1));
    Send(WM_PASTE);
    EXPECT_EQ(Text(m_edit), "ax\x93\xFA" "b");
    EXPECT_EQ(Info().caret, 4);
    EXPECT_EQ(Take(), kChanged);
    // Pasted again into a limit that leaves 2 bytes: 日 does not fit after x.
    Send(EM_LIMITTEXT, 7);
    Send(WM_PASTE);
    EXPECT_EQ(Text(m_edit), "ax\x93\xFA" "x" "b");
    EXPECT_EQ(Take(), Lines({"EN_MAXTEXT", "EN_UPDATE", "EN_CHANGE"}));
    // Undo takes the paste out again.
    EXPECT_TRUE(Send(EM_UNDO));
    EXPECT_EQ(Text(m_edit), "ax\x93\xFA" "b");
}

TEST_F(EditMessages, CopyCutClearAndUndo) {
    Make(ES_AUTOHSCROLL, "one two");
    Send(EM_SETSEL, 0, MAKELPARAM(4, 7));
    Send(WM_CUT);
    EXPECT_EQ(Text(m_edit), "one ");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0));
    Send(WM_PASTE);
    EXPECT_EQ(Text(m_edit), "twoone ");
    Send(EM_SETSEL, 0, MAKELPARAM(3, 6));
    Send(WM_COPY);  // copy changes nothing
    Send(WM_CLEAR);
    EXPECT_EQ(Text(m_edit), "two ");
    EXPECT_TRUE(Send(EM_CANUNDO));
    EXPECT_TRUE(Send(WM_UNDO));
    EXPECT_EQ(Text(m_edit), "twoone ");
    EXPECT_EQ(Sel(Send(EM_GETSEL)), MAKELONG(3, 6));  // what came back is selected
    Send(EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(Send(EM_CANUNDO));
    EXPECT_FALSE(Send(EM_UNDO));
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0));
    Send(WM_PASTE);
    EXPECT_EQ(Text(m_edit), "onetwoone ");
    EXPECT_TRUE(Send(EM_GETMODIFY));
}

TEST_F(EditMessages, CaseAndPasswordAndReadOnlyStyles) {
    Make(ES_UPPERCASE | ES_AUTOHSCROLL, "");
    SetFocus(m_edit);
    Type("aB\x93\xFA" "c");  // the trail byte 0xFA is no letter to fold
    EXPECT_EQ(Info().text, "AB\x93\xFA" "C");
    Make(ES_LOWERCASE | ES_AUTOHSCROLL, "MiXeD");
    EXPECT_EQ(Info().text, "mixed");

    Make(ES_PASSWORD | ES_AUTOHSCROLL, "secret");
    EXPECT_EQ(Send(EM_GETPASSWORDCHAR), '*');
    PutOnClipboard(m_parent, "before");
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    Send(WM_COPY);  // a hidden text is not given away
    Send(WM_CUT);
    EXPECT_EQ(Info().text, "secret");
    Send(EM_SETSEL, 0, MAKELPARAM(6, 6));
    Send(WM_PASTE);
    EXPECT_EQ(Info().text, "secretbefore");
    Send(EM_SETPASSWORDCHAR, 0);
    EXPECT_EQ(GetWindowLong(m_edit, GWL_STYLE) & ES_PASSWORD, 0);

    Make(ES_READONLY | ES_AUTOHSCROLL, "fixed");
    SetFocus(m_edit);
    win16::RunUntilIdle();
    Take();
    Keys("End Back");
    Type("x");
    Send(WM_PASTE);
    EXPECT_EQ(Info().text, "fixed");
    EXPECT_EQ(Info().caret, 5);  // moving still works
    EXPECT_EQ(TakeBeeps(), 1);   // for the character
    EXPECT_EQ(Take(), Lines{});
    EXPECT_TRUE(Send(EM_SETREADONLY, FALSE));
    Type("x");
    EXPECT_EQ(Info().text, "fixedx");
}

TEST_F(EditMessages, WithoutAutoScrollInputThatDoesNotFitIsRefused) {
    // 5 half-width characters fit: 44 pixels less the margins of 2.
    Make(0, "", 44, 24);
    SetFocus(m_edit);
    win16::RunUntilIdle();
    Take();
    Type("abcdef");
    EXPECT_EQ(Info().text, "abcde");
    EXPECT_EQ(TakeBeeps(), 1);
    Lines notices = Take();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "EN_MAXTEXT");
    EXPECT_EQ(Info().scroll, 0);
    // A double-byte character needs 16 pixels: after one Backspace it still does not fit.
    Keys("Back");
    Type("\x93\xFA");
    EXPECT_EQ(Info().text, "abcd");
    EXPECT_EQ(TakeBeeps(), 1);
}

TEST_F(EditMessages, WithAutoScrollTheTextScrollsToKeepTheCaretInSight) {
    Make(ES_AUTOHSCROLL, "", 44, 24);
    SetFocus(m_edit);
    win16::RunUntilIdle();
    Take();
    Type("abcdefghij");
    win16::EditInfo info = Info();
    EXPECT_EQ(info.text, "abcdefghij");
    EXPECT_EQ(TakeBeeps(), 0);
    // The caret (x 80 in the text) lies within the 40 pixels in view; the view jumps by a
    // third of its width, so that typing on scrolls only now and then.
    EXPECT_GE(info.scroll, 80 - 40);
    EXPECT_LE(info.scroll, 80);
    int hscrolls = 0;
    for (const std::string& n : Take())
        hscrolls += n == "EN_HSCROLL";
    EXPECT_GE(hscrolls, 1);
    EXPECT_LE(hscrolls, 3);  // not once for each of the 5 characters past the width
    Keys("Home");
    EXPECT_EQ(Info().scroll, 0);
    EXPECT_EQ(Take(), Lines({"EN_HSCROLL"}));
}

TEST_F(EditMessages, NotificationOrderOfTypingAndFocus) {
    Make(ES_AUTOHSCROLL, "");
    msgtest::Recorder rec;
    rec.Watch(m_edit);
    rec.MarkParent(m_parent);
    for (UINT m : {WM_CTLCOLOR, WM_NCPAINT, WM_ERASEBKGND, WM_GETDLGCODE})
        rec.Ignore(m);
    const LPARAM edit = m_edit.value();
    SendMessage(m_edit, WM_CHAR, 'a', 1);
    // The change is reported before it is shown, and again after (EN_UPDATE, the paint,
    // EN_CHANGE), as Windows documents the two.
    const std::vector<msgtest::Expected> kTyping = {
        {WM_CHAR, msgtest::sent},
        {WM_COMMAND, msgtest::sent | msgtest::parent | msgtest::wparam | msgtest::lparam, kEditId,
         MAKELPARAM(edit, EN_UPDATE)},
        {WM_PAINT, msgtest::sent},
        {WM_COMMAND, msgtest::sent | msgtest::parent | msgtest::wparam | msgtest::lparam, kEditId,
         MAKELPARAM(edit, EN_CHANGE)},
    };
    EXPECT_TRUE(rec.Matches(kTyping, "typing"));

    SetFocus(m_edit);
    SetFocus(m_parent);
    const std::vector<msgtest::Expected> kFocus = {
        {WM_KILLFOCUS, msgtest::sent | msgtest::parent},
        {WM_SETFOCUS, msgtest::sent},
        {WM_COMMAND, msgtest::sent | msgtest::parent | msgtest::lparam, 0, MAKELPARAM(edit, EN_SETFOCUS)},
        {WM_KILLFOCUS, msgtest::sent},
        {WM_COMMAND, msgtest::sent | msgtest::parent | msgtest::lparam, 0, MAKELPARAM(edit, EN_KILLFOCUS)},
        {WM_SETFOCUS, msgtest::sent | msgtest::parent},
    };
    EXPECT_TRUE(rec.Matches(kFocus, "focus"));
}

}  // namespace
}  // namespace edittest
