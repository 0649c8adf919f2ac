// The keyboard selection of a drop-down list combo box, closed and dropped, as one table:
// from a starting selection, the keys and characters pressed, the selection after them and
// whether the list is still dropped. The list shows five of its eight items; a page key
// moves by four, as the list box's own does.
#include "combobox_fixture.h"

namespace cbtest {
namespace {

struct KeyCase {
    const char* name;
    int start;  // CB_SETCURSEL before the keys (-1: none)
    bool drop;  // F4 first
    std::vector<WORD> keys;
    const char* chars;  // typed after the keys
    int expected;
    bool droppedAfter;
};

const KeyCase kCases[] = {
    {"down with no selection selects the first", -1, false, {VK_DOWN}, "", 0, false},
    {"up with no selection selects the first", -1, false, {VK_UP}, "", 0, false},
    {"down", 2, false, {VK_DOWN}, "", 3, false},
    {"up", 2, false, {VK_UP}, "", 1, false},
    {"right moves as down", 2, false, {VK_RIGHT}, "", 3, false},
    {"left moves as up", 2, false, {VK_LEFT}, "", 1, false},
    {"up stops at the first", 0, false, {VK_UP}, "", 0, false},
    {"down stops at the last", 7, false, {VK_DOWN}, "", 7, false},
    {"home", 5, false, {VK_HOME}, "", 0, false},
    {"end", 1, false, {VK_END}, "", 7, false},
    {"page down", 0, false, {VK_NEXT}, "", 4, false},
    {"page up", 7, false, {VK_PRIOR}, "", 3, false},
    {"a first letter", 0, false, {}, "g", 6, false},
    {"a capital finds the same", 0, false, {}, "G", 6, false},
    {"a letter no item starts with", 2, false, {}, "z", 2, false},
    {"a letter searches on from the selection, round to the top", 3, false, {}, "a", 0, false},
    {"dropped: down", 2, true, {VK_DOWN}, "", 3, true},
    {"dropped: end then up", 2, true, {VK_END, VK_UP}, "", 6, true},
    {"dropped: page down twice", 0, true, {VK_NEXT, VK_NEXT}, "", 7, true},
    {"dropped: a letter", 0, true, {}, "e", 4, true},
    {"dropped: enter keeps", 2, true, {VK_DOWN, VK_RETURN}, "", 3, false},
    {"dropped: esc restores", 2, true, {VK_DOWN, VK_DOWN, VK_ESCAPE}, "", 2, false},
    {"dropped: f4 keeps", 2, true, {VK_HOME, VK_F4}, "", 0, false},
};

class ComboKeys : public ComboTest {};

TEST_F(ComboKeys, SelectionAfterKeys) {
    Start();
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Send(CB_SETCURSEL, WPARAM(c.start));
        SetFocus(Combo());
        if (c.drop) {
            Key(VK_F4);
            ASSERT_TRUE(Dropped());
        }
        for (WORD key : c.keys)
            Key(key);
        for (const char* ch = c.chars; *ch; ++ch)
            Char(BYTE(*ch));
        EXPECT_EQ(CurSel(), c.expected);
        EXPECT_EQ(Dropped(), c.droppedAfter);
        EXPECT_EQ(DroppedList() != HWND(), c.droppedAfter);
        // The field shows the selection.
        char text[32] = {};
        if (c.expected >= 0)
            Send(CB_GETLBTEXT, WPARAM(c.expected), reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(Text(), text);
        if (Dropped())
            Key(VK_ESCAPE);
        ASSERT_FALSE(Dropped());
    }
}

}  // namespace
}  // namespace cbtest
