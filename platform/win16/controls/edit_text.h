// The text of a single-line edit control, without any window: the bytes in code page 932,
// the selection and one level of undo. The EDIT class (edit.cpp) keeps one per window and
// adds the screen, the keyboard, the mouse and the notifications.
//
// Positions are byte offsets. Every position this class hands out or keeps is a character
// boundary: a double-byte character is one step and is never split by the caret, the
// selection, a deletion or an insertion. Boundaries can only be found by reading from the
// start (a trail byte may look like a lead byte or an ASCII character), so the text is
// short enough for that: a single line of at most 64 KB.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace win16::edit {

// Kinds of change, for merging undo steps: characters typed one after the other undo
// together, as do Backspaces and Dels that follow one another; anything else stands alone.
enum class Change { Typing, Deletion, Other };

// How ES_UPPERCASE and ES_LOWERCASE fold new text: ASCII letters of single-byte characters.
enum class Case { Keep, Upper, Lower };

class EditText {
public:
    const std::string& Text() const { return m_text; }
    std::size_t Length() const { return m_text.size(); }

    // The selection runs from the anchor to the caret; either may be the larger.
    std::size_t Anchor() const { return m_anchor; }
    std::size_t Caret() const { return m_caret; }
    std::size_t SelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    std::size_t SelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }

    // The boundary at or before `pos` (a position inside a character moves to its start);
    // positions past the end give the end.
    std::size_t CharStart(std::size_t pos) const;
    // The next and the previous boundary (the end and 0 stay where they are).
    std::size_t Next(std::size_t pos) const;
    std::size_t Prev(std::size_t pos) const;
    // Word moves: a word is a run of characters of one kind (ASCII, half-width kana,
    // double-byte); blanks separate words and belong to none. WordRight goes past the word
    // at `pos` and the blanks after it; WordLeft back over blanks to the start of a word.
    std::size_t WordRight(std::size_t pos) const;
    std::size_t WordLeft(std::size_t pos) const;
    // The word (or run of blanks) that holds the character at `pos`, for a double click.
    std::pair<std::size_t, std::size_t> WordAt(std::size_t pos) const;

    // Both ends are clamped to the text and moved to character starts.
    void SetSelection(std::size_t anchor, std::size_t caret);
    // Moves the caret; without `extend` the anchor follows it.
    void MoveCaret(std::size_t pos, bool extend);

    // Replaces the whole text (the caret goes to the start, the undo step is forgotten).
    void SetText(std::string_view text);
    // Replaces the selection with `insert` (whole characters, as FitInsert gives them) and
    // puts the caret after it. Returns false when nothing changed.
    bool ReplaceSelection(std::string_view insert, Change kind, bool undoable = true);
    // Backspace (forward false) and Del: the selection, or the character before or after
    // the caret. False when there was nothing to delete.
    bool Delete(bool forward);

    bool CanUndo() const { return m_undo.valid; }
    // Puts back what the last step replaced, selecting it; the step becomes its own undo,
    // so a second Undo redoes it. False when there is nothing to undo.
    bool Undo();
    void EmptyUndo() { m_undo = UndoStep{}; }

private:
    struct UndoStep {
        bool valid = false;
        std::size_t pos = 0;       // where the step's text starts
        std::size_t inserted = 0;  // bytes the step put in at pos
        std::string removed;       // what the step took out at pos
        Change kind = Change::Other;
    };
    void Record(std::size_t start, std::size_t end, std::size_t inserted, Change kind);

    std::string m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    UndoStep m_undo;
};

// The part of `text` that a single line takes: up to the first line break or NUL.
std::string_view FirstLine(std::string_view text);
// The longest run of whole characters from the start of `text` that has at most `room`
// bytes; a lead byte without its trail byte at the end is dropped.
std::string_view FitInsert(std::string_view text, std::size_t room);
// `text` with the ASCII letters of its single-byte characters folded as `mode` says.
std::string FoldCase(std::string_view text, Case mode);
// Bytes of the character that starts at `pos` of `text` (1 or 2; 0 at the end).
std::size_t CharBytes(std::string_view text, std::size_t pos);

}  // namespace win16::edit
