// The edit control's text without a window: character boundaries in code page 932 (a trail
// byte may look like a lead byte, an ASCII letter or a backslash), the cuts that keep
// characters whole, and how undo steps merge.
#include "win16/controls/edit_text.h"

#include <gtest/gtest.h>

namespace {

using win16::edit::Change;
using win16::edit::EditText;

EditText Of(const char* text) {
    EditText t;
    t.SetText(text);
    return t;
}

TEST(EditText, BoundariesNeverFallInsideADoubleByteCharacter) {
    // ソ (83 5C) ソ (83 5C) a: the second 0x83 is a lead byte only because the first pair
    // ended; its 0x5C trail looks like a backslash.
    EditText t = Of("\x83\x5C\x83\x5C" "a");
    const struct {
        std::size_t pos, start, next, prev;
    } cases[] = {{0, 0, 2, 0}, {1, 0, 2, 0}, {2, 2, 4, 0}, {3, 2, 4, 0}, {4, 4, 5, 2}, {5, 5, 5, 4}, {9, 5, 5, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.CharStart(c.pos), c.start) << c.pos;
        EXPECT_EQ(t.Next(c.pos), c.next) << c.pos;
        EXPECT_EQ(t.Prev(c.pos), c.prev) << c.pos;
    }
    // A lead byte that ends the text stands alone.
    EditText broken = Of("a\x83");
    EXPECT_EQ(broken.Next(1), 2u);
}

TEST(EditText, InsertedTextIsCutAtWholeCharacters) {
    using win16::edit::FirstLine;
    using win16::edit::FitInsert;
    EXPECT_EQ(FitInsert("\x93\xFA\x96\x7B", 3), "\x93\xFA");
    EXPECT_EQ(FitInsert("\x93\xFA\x96\x7B", 4), "\x93\xFA\x96\x7B");
    EXPECT_EQ(FitInsert("ab\x93", 10), "ab");  // a lead byte without its trail is dropped
    EXPECT_EQ(FirstLine("one\r\ntwo"), "one");
    EXPECT_EQ(FirstLine("one\ntwo"), "one");
    EXPECT_EQ(FirstLine(std::string_view("a\0b", 3)), "a");
    // Case folding touches single-byte letters, never a trail byte (0x61 is 'a').
    EXPECT_EQ(win16::edit::FoldCase("a\x83\x61z", win16::edit::Case::Upper), "A\x83\x61Z");
    EXPECT_EQ(win16::edit::FoldCase("A\x83\x41Z", win16::edit::Case::Lower), "a\x83\x41z");
}

TEST(EditText, UndoStepsMergeForRunsOfTypingAndOfDeleting) {
    EditText t = Of("xy");
    t.SetSelection(1, 1);
    for (const char* c : {"a", "b", "c"})
        t.ReplaceSelection(c, Change::Typing);
    EXPECT_EQ(t.Text(), "xabcy");
    t.Undo();  // the three characters go together
    EXPECT_EQ(t.Text(), "xy");

    // Typing somewhere else starts a new step.
    t = Of("xy");
    t.SetSelection(1, 1);
    t.ReplaceSelection("a", Change::Typing);
    t.SetSelection(0, 0);
    t.ReplaceSelection("b", Change::Typing);
    t.Undo();
    EXPECT_EQ(t.Text(), "xay");

    // Dels one after the other, over a double-byte character, undo together.
    t = Of("a\x93\xFA" "bc");
    t.SetSelection(1, 1);
    t.Delete(true);
    t.Delete(true);
    EXPECT_EQ(t.Text(), "ac");
    t.Undo();
    EXPECT_EQ(t.Text(), "a\x93\xFA" "bc");
    EXPECT_EQ(t.SelStart(), 1u);
    EXPECT_EQ(t.SelEnd(), 4u);

    // A program's replacement that asks for no undo forgets the step.
    t.ReplaceSelection("z", Change::Other, false);
    EXPECT_FALSE(t.CanUndo());
}

}  // namespace
