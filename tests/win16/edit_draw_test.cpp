// How the edit control looks: a golden image of a focused edit with a selection over
// mixed text (the caret at its end), and the selection hidden without the focus unless
// ES_NOHIDESEL keeps it.
#include "edit_fixture.h"

#include "gdi_test_util.h"

#include "win16/gdi/screen.h"

namespace edittest {
namespace {

std::uint32_t Rgb(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

class EditDraw : public EditTest {
protected:
    EditDraw() { m_screen = SIZE{280, 48}; }
    // Pixels of the colour inside the edit's client area.
    int Count(COLORREF color) const {
        RECT client;
        GetClientRect(m_edit, &client);
        POINT origin{0, 0};
        ClientToScreen(m_edit, &origin);
        int n = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                n += win16::Screen().At(origin.x + x, origin.y + y) == Rgb(color);
        return n;
    }
};

// C:\ｱｲｺﾝ\表示.ICO with ｱｲｺﾝ\表示 selected.
constexpr const char* kPath = "C:\\\xB1\xB2\xBA\xDD\\\x95\x5C\x8E\xA6.ICO";

TEST_F(EditDraw, GoldenFocusedEditWithASelection) {
    Make(WS_BORDER | ES_AUTOHSCROLL, kPath, 240, 24);
    SetFocus(m_edit);
    win16::RunUntilIdle();
    Send(EM_SETSEL, 0, MAKELPARAM(3, 12));
    win16::RunUntilIdle();
    gdi_test::ExpectMatchesGolden(win16::Screen(), "edit_selection");
    const int highlighted = Count(GetSysColor(COLOR_HIGHLIGHT));
    // 4 half-width kana, a backslash and 2 full-width characters, one line high.
    EXPECT_GT(highlighted, (5 * 8 + 2 * 16) * 16 / 2);

    // Without the focus the selection is not shown...
    SetFocus(m_parent);
    win16::RunUntilIdle();
    EXPECT_EQ(Count(GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_EQ(Info().selStart, 3);  // ... but kept
    SetFocus(m_edit);
    win16::RunUntilIdle();
    EXPECT_EQ(Count(GetSysColor(COLOR_HIGHLIGHT)), highlighted);

    // ... unless ES_NOHIDESEL asks for it.
    Make(WS_BORDER | ES_AUTOHSCROLL | ES_NOHIDESEL, kPath, 240, 24);
    Send(EM_SETSEL, 0, MAKELPARAM(3, 12));
    win16::RunUntilIdle();
    EXPECT_EQ(GetFocus(), m_parent);
    EXPECT_EQ(Count(GetSysColor(COLOR_HIGHLIGHT)), highlighted);
}

TEST_F(EditDraw, DisabledTextIsGreyAndAPasswordShowsItsCharacter) {
    Make(WS_BORDER | ES_AUTOHSCROLL, "abc", 240, 24);
    win16::RunUntilIdle();
    const int black = Count(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GT(black, 0);
    EnableWindow(m_edit, FALSE);
    win16::RunUntilIdle();
    EXPECT_EQ(Count(GetSysColor(COLOR_WINDOWTEXT)), 0);
    EXPECT_GT(Count(GetSysColor(COLOR_GRAYTEXT)), 0);

    // Each character of a password, double-byte ones too, is one '*'.
    Make(WS_BORDER | ES_AUTOHSCROLL, "***", 240, 24);
    win16::RunUntilIdle();
    const int stars = Count(GetSysColor(COLOR_WINDOWTEXT));
    Make(WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, "a\x93\xFA" "b", 240, 24);
    win16::RunUntilIdle();
    EXPECT_EQ(Count(GetSysColor(COLOR_WINDOWTEXT)), stars);
}

TEST_F(EditDraw, AChangedTextRedrawsTheSelectionThatWasShown) {
    Make(WS_BORDER | ES_AUTOHSCROLL, "ab", 240, 24);
    SetFocus(m_edit);
    Keys("End");
    Type("c");
    Send(EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    win16::RunUntilIdle();
    ASSERT_GT(Count(GetSysColor(COLOR_HIGHLIGHT)), 0);
    // The new text starts with the old one: only what follows changed, but the selection
    // that covered the old text is gone from the screen too.
    SendText(EM_REPLACESEL, "abcd");
    EXPECT_EQ(Info().text, "abcd");
    EXPECT_EQ(Count(GetSysColor(COLOR_HIGHLIGHT)), 0);
    // Typing at the end draws the new character; the line before it stays as it was.
    Type("e");
    win16::RunUntilIdle();
    const int ink = Count(GetSysColor(COLOR_WINDOWTEXT));
    InvalidateRect(m_edit, nullptr, TRUE);
    win16::RunUntilIdle();
    EXPECT_EQ(Count(GetSysColor(COLOR_WINDOWTEXT)), ink);
}

TEST_F(EditDraw, TheCaretFollowsThePositionAndTheParentGivesTheColours) {
    Make(WS_BORDER | ES_AUTOHSCROLL, "a\x93\xFA" "b", 240, 24);
    SetFocus(m_edit);
    win16::RunUntilIdle();
    // The caret stands before the character it precedes, at the text's top: a border of 1,
    // a margin of 2, then 8 pixels for 'a' and 16 for 日.
    POINT caret;
    for (const auto& [keys, x] : std::vector<std::pair<const char*, int>>{{"Home", 2}, {"Right", 10}, {"Right", 26},
                                                                          {"End", 34}}) {
        Keys(keys);
        GetCaretPos(&caret);
        EXPECT_EQ(caret.x, x) << keys;
        EXPECT_EQ(caret.y, (22 - 16) / 2) << keys;
    }
    // Without an answer from the parent an edit is black on white; with one, in the
    // parent's colours (WM_CTLCOLOR, CTLCOLOR_EDIT), everywhere but the selection.
    SetFocus(m_parent);
    win16::RunUntilIdle();
    const int ink = Count(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GT(ink, 0);
    EXPECT_EQ(Count(GetSysColor(COLOR_WINDOW)) + ink, 238 * 22);
    const COLORREF grey = RGB(192, 192, 192), blue = RGB(0, 0, 128);
    SetParentBrush(grey);
    EXPECT_EQ(Count(blue), ink);
    EXPECT_EQ(Count(grey) + ink, 238 * 22);
}

}  // namespace
}  // namespace edittest
