/*
 * Edits one line of code page 932 text held as bytes, finding character boundaries afresh for each
 * move. MoveCaret and SetSelection go through CharStart, which walks from offset 0 with CharBytes.
 * Delete turns a missing selection into a one-character one and hands it to ReplaceSelection,
 * which has Record save the old bytes before the text changes. Undo swaps the saved bytes with
 * those in the text. The free functions measure, cut and fold strings without touching an
 * EditText.
 */
#include "win16/controls/edit_text.h"

#include "win16/kernel/codepage.h"

#include <algorithm>
#include <vector>

namespace win16::edit {
namespace {

enum class Kind { Blank, Ascii, Kana, Wide };

// `pos` must be a character start below the text's size: the byte is read without a check.
Kind KindAt(std::string_view text, std::size_t pos) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b == ' ' || b == '\t')
        return Kind::Blank;
    if (CharBytes(text, pos) == 2) {
        // The full-width blank separates words as a blank does.
        if (b == 0x81 && static_cast<unsigned char>(text[pos + 1]) == 0x40)
            return Kind::Blank;
        return Kind::Wide;
    }
    return cp932::IsHalfWidthKana(b) ? Kind::Kana : Kind::Ascii;
}

// Every character start of the text, and its end.
std::vector<std::size_t> Boundaries(std::string_view text) {
    std::vector<std::size_t> starts;
    starts.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); i += CharBytes(text, i))
        starts.push_back(i);
    // The end is an entry but no character, so KindAt must not be asked about the last element.
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::size_t CharBytes(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    // A lead byte that is the last byte counts as 1, so a walk lands exactly on the end instead of
    // one past it.
    if (cp932::IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size())
        return 2;
    return 1;
}

std::string_view FirstLine(std::string_view text) {
    // The explicit length keeps the NUL in the set. A plain byte search will do, as no trail byte
    // in code page 932 is CR, LF or NUL.
    std::size_t end = text.find_first_of(std::string_view("\r\n\0", 3));
    return end == std::string_view::npos ? text : text.substr(0, end);
}

std::string_view FitInsert(std::string_view text, std::size_t room) {
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t n = CharBytes(text, end);
        // A lead byte that ends the text has lost its trail byte: it is no character.
        if (n == 1 && cp932::IsLeadByte(static_cast<unsigned char>(text[end])))
            break;
        // With a one-byte and two double-byte characters, room 4 gives 3 bytes: 1, then 3, and 5
        // would be too many.
        if (end + n > room)
            break;
        end += n;
    }
    return text.substr(0, end);
}

std::string FoldCase(std::string_view text, Case mode) {
    std::string out(text);
    if (mode == Case::Keep)
        return out;
    // Stepping by characters skips trail bytes, which can have the values of ASCII letters and
    // must not be folded.
    for (std::size_t i = 0; i < out.size(); i += CharBytes(out, i)) {
        char& c = out[i];
        if (mode == Case::Upper && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (mode == Case::Lower && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

std::size_t EditText::CharStart(std::size_t pos) const {
    if (pos >= m_text.size())
        return m_text.size();
    std::size_t i = 0;
    for (;;) {
        std::size_t n = CharBytes(m_text, i);
        // For the bytes 'a', 0x82, 0xA0 and pos 2, the character at 1 ends at 3, past pos, so the
        // answer is 1.
        if (i + n > pos)
            return i;
        i += n;
    }
}

std::size_t EditText::Next(std::size_t pos) const {
    pos = CharStart(pos);
    return pos + CharBytes(m_text, pos);
}

std::size_t EditText::Prev(std::size_t pos) const {
    pos = CharStart(pos);
    if (pos == 0)
        return 0;
    // One byte back from a boundary lies inside the previous character, and CharStart finds where
    // that begins.
    return CharStart(pos - 1);
}

std::size_t EditText::WordRight(std::size_t pos) const {
    pos = CharStart(pos);
    if (pos >= m_text.size())
        return m_text.size();
    Kind kind = KindAt(m_text, pos);
    // From 0 in "ab  cd" this loop stops at 2 and the next at 4. From a blank only the second loop
    // moves.
    if (kind != Kind::Blank)
        while (pos < m_text.size() && KindAt(m_text, pos) == kind)
            pos += CharBytes(m_text, pos);
    while (pos < m_text.size() && KindAt(m_text, pos) == Kind::Blank)
        pos += CharBytes(m_text, pos);
    return pos;
}

std::size_t EditText::WordLeft(std::size_t pos) const {
    // The first boundary is always 0, so upper_bound never returns begin() and k cannot wrap below
    // 0.
    std::vector<std::size_t> starts = Boundaries(m_text);
    // The index of the boundary at or before pos.
    std::size_t k = std::size_t(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
    while (k > 0 && KindAt(m_text, starts[k - 1]) == Kind::Blank)
        --k;
    if (k > 0) {
        Kind kind = KindAt(m_text, starts[k - 1]);
        while (k > 0 && KindAt(m_text, starts[k - 1]) == kind)
            --k;
    }
    return starts[k];
}

std::pair<std::size_t, std::size_t> EditText::WordAt(std::size_t pos) const {
    if (m_text.empty())
        return {0, 0};
    std::vector<std::size_t> starts = Boundaries(m_text);
    std::size_t k = std::size_t(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
    // At the end, the word before it.
    if (k + 1 >= starts.size())
        --k;
    Kind kind = KindAt(m_text, starts[k]);
    std::size_t first = k, last = k + 1;
    while (first > 0 && KindAt(m_text, starts[first - 1]) == kind)
        --first;
    // `last` stops at the index of the end, which serves as a limit but has no kind to ask for.
    while (last + 1 < starts.size() && KindAt(m_text, starts[last]) == kind)
        ++last;
    return {starts[first], starts[last]};
}

void EditText::SetSelection(std::size_t anchor, std::size_t caret) {
    m_anchor = CharStart(anchor);
    m_caret = CharStart(caret);
}

void EditText::MoveCaret(std::size_t pos, bool extend) {
    m_caret = CharStart(pos);
    if (!extend)
        m_anchor = m_caret;
}

void EditText::SetText(std::string_view text) {
    m_text.assign(text);
    m_anchor = m_caret = 0;
    // The step's offsets refer to the old text.
    EmptyUndo();
}

// Must run before m_text changes, as it copies the removed bytes from there. Typing extends a step
// only at its end: with pos 3 and 2 bytes inserted, the next character must go in at 5.
void EditText::Record(std::size_t start, std::size_t end, std::size_t inserted, Change kind) {
    UndoStep& u = m_undo;
    if (u.valid && kind == u.kind && kind == Change::Typing && start == end && start == u.pos + u.inserted) {
        u.inserted += inserted;
        return;
    }
    if (u.valid && kind == u.kind && kind == Change::Deletion && u.inserted == 0 && inserted == 0) {
        if (end == u.pos) {  // another Backspace
            // Backspacing "d" and then "c" from "abcd" moves pos from 3 to 2 and makes removed
            // "cd".
            u.removed.insert(0, m_text, start, end - start);
            u.pos = start;
            return;
        }
        if (start == u.pos) {  // another Del
            u.removed.append(m_text, start, end - start);
            return;
        }
    }
    u = UndoStep{true, start, inserted, m_text.substr(start, end - start), kind};
}

bool EditText::ReplaceSelection(std::string_view insert, Change kind, bool undoable) {
    std::size_t start = SelStart(), end = SelEnd();
    if (start == end && insert.empty())
        return false;
    if (undoable)
        Record(start, end, insert.size(), kind);
    else
        EmptyUndo();
    m_text.replace(start, end - start, insert);
    m_anchor = m_caret = start + insert.size();
    return true;
}

bool EditText::Delete(bool forward) {
    if (!HasSelection()) {
        std::size_t other = forward ? Next(m_caret) : Prev(m_caret);
        if (other == m_caret)
            return false;
        // Only the anchor moves, so the character lies selected between it and the caret for
        // ReplaceSelection to remove.
        m_anchor = other;
    }
    return ReplaceSelection({}, Change::Deletion);
}

bool EditText::Undo() {
    if (!m_undo.valid)
        return false;
    UndoStep step = m_undo;
    // Saved before the replace overwrites it, to become what a redo puts back.
    std::string current = m_text.substr(step.pos, step.inserted);
    m_text.replace(step.pos, step.inserted, step.removed);
    // Change::Other matches neither merging case in Record, so later typing starts a step of its
    // own.
    m_undo = UndoStep{true, step.pos, step.removed.size(), std::move(current), Change::Other};
    m_anchor = step.pos;
    m_caret = step.pos + step.removed.size();
    return true;
}

}  // namespace win16::edit
