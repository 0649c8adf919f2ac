// Selection, caret and top index after each action, per style, in the manner of a list box
// conformance table: one sequence of actions, the expected state after each for each style.
#include "listbox_fixture.h"

#include <cctype>
#include <ostream>

namespace lbtest {
namespace {

enum class Op { None, SetCurSel, Key, Char, Click, SetTopIndex, Delete, Insert, Reset, SelectString };

struct Action {
    Op op;
    int arg = 0;
    const char* text = nullptr;
};

struct State {
    int sel;
    int caret;
    int top;
};

// Ten items, added in this order. Unsorted they keep it; sorted (without regard to case,
// equal texts in the order they came) they are
// alpha Alpha bravo Charlie Delta echo Foxtrot golf Hotel india.
const std::vector<const char*> kItems = {"Delta", "alpha", "Charlie", "bravo", "Alpha",
                                         "echo",  "Foxtrot", "golf", "Hotel", "india"};

const Action kActions[] = {
    {Op::None},
    {Op::SetCurSel, 5},
    {Op::Key, VK_UP},
    {Op::Key, VK_HOME},
    {Op::Key, VK_END},
    {Op::Key, VK_PRIOR},
    {Op::Key, VK_NEXT},
    {Op::SetTopIndex, 0},
    {Op::SetTopIndex, 8},      // beyond the last full page: clamped
    {Op::Char, 'b'},           // first item after the caret starting with b or B
    {Op::Char, 'B'},           // the only one: stays
    {Op::Click, 1},            // the second visible row
    {Op::Delete, 0},           // an item above the top
    {Op::SetCurSel, -1},
    {Op::Key, VK_DOWN},        // without a selection: selects the caret's item
    {Op::Key, VK_DOWN},
    {Op::Insert, 0, "zulu"},   // before everything: the selection moves with its item
    {Op::SelectString, -1, "HO"},
    {Op::Key, VK_LEFT},        // a single-column list takes Left as Up
    {Op::Key, VK_RIGHT},
    {Op::Click, 0},
    {Op::Click, 3},            // the fourth row: partly visible in the owner-drawn list
    {Op::Reset},
};
constexpr std::size_t kSteps = std::size(kActions);

struct StyleCase {
    const char* name;
    DWORD style;
    UINT itemHeight;  // the owner's answer to WM_MEASUREITEM, or LB_SETITEMHEIGHT; 0: font
    int height;       // client height asked for
    int columnWidth;  // LB_SETCOLUMNWIDTH, multi-column lists
    State expected[kSteps];
};

// 4 whole rows: 64 pixels of 16-pixel items. The owner-drawn case has 20-pixel items in 70
// pixels without integral height: 3 whole rows and a partial one.
const StyleCase kStyles[] = {
    {"unsorted", LBS_NOTIFY, 0, 64, 0,
     {{-1, 0, 0}, {5, 5, 2}, {4, 4, 2}, {0, 0, 0}, {9, 9, 6}, {6, 6, 6}, {9, 9, 6},
      {9, 9, 0}, {9, 9, 6},
      {3, 3, 3},   // bravo (3)
      {3, 3, 3},
      {4, 4, 3},   // row 1 below top 3
      {3, 3, 2},   // Delta gone: everything moves up one, the top with it
      {-1, 3, 2}, {3, 3, 2}, {4, 4, 2},
      {5, 5, 2},
      {8, 8, 5},   // Hotel, in zulu alpha Charlie bravo Alpha echo Foxtrot golf Hotel india
      {7, 7, 5}, {8, 8, 5},
      {5, 5, 5},   // echo
      {8, 8, 5},
      {-1, 0, 0}}},
    {"sorted", LBS_NOTIFY | LBS_SORT, 0, 64, 0,
     {{-1, 0, 0}, {5, 5, 2}, {4, 4, 2}, {0, 0, 0}, {9, 9, 6}, {6, 6, 6}, {9, 9, 6},
      {9, 9, 0}, {9, 9, 6},
      {2, 2, 2},   // bravo (2)
      {2, 2, 2},
      {3, 3, 2},   // Charlie
      {2, 2, 1},   // alpha gone
      {-1, 2, 1}, {2, 2, 1}, {3, 3, 1},
      {4, 4, 1},   // zulu inserted at 0 without sorting
      {8, 8, 5},   // Hotel
      {7, 7, 5}, {8, 8, 5},
      {5, 5, 5},   // echo
      {8, 8, 5},
      {-1, 0, 0}}},
    {"owner-drawn sorted, no integral height", LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED |
         LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, 20, 70, 0,
     {{-1, 0, 0}, {5, 5, 3}, {4, 4, 3}, {0, 0, 0}, {9, 9, 7}, {7, 7, 7}, {9, 9, 7},
      {9, 9, 0}, {9, 9, 7},
      {2, 2, 2},
      {2, 2, 2},
      {3, 3, 2},
      {2, 2, 1},
      {-1, 2, 1}, {2, 2, 1}, {3, 3, 1},
      {4, 4, 1},
      {8, 8, 6},
      {7, 7, 6}, {8, 8, 6},
      {6, 6, 6},   // Foxtrot
      {9, 9, 7},   // india, in the partial row: clicked, it scrolls into full view
      {-1, 0, 0}}},
    // 40 x 40 cells in 100 x 80: columns of two, two whole columns and part of a third;
    // the top index is the first item of the leftmost column, Left and Right move by a
    // column, Page Up and Down by the columns in view.
    {"multi-column", LBS_NOTIFY | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT, 40, 80, 40,
     {{-1, 0, 0}, {5, 5, 2}, {4, 4, 2}, {0, 0, 0}, {9, 9, 6}, {5, 5, 4}, {9, 9, 6},
      {9, 9, 0}, {9, 9, 6},
      {3, 3, 2},
      {3, 3, 2},
      {3, 3, 2},   // row 1 of the first column in view
      {2, 2, 0},   // the columns close up after Delta goes
      {-1, 2, 0}, {2, 2, 0}, {3, 3, 0},
      {4, 4, 0},
      {8, 8, 6},
      {6, 6, 6}, {8, 8, 6},
      {6, 6, 6},
      {6, 6, 6},   // below the last row: nothing there
      {-1, 0, 0}}},
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class ListBoxSelection : public ListBoxTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ListBoxSelection, StateAfterEachAction) {
    const StyleCase& c = GetParam();
    Log().measureHeight = c.itemHeight;
    ASSERT_TRUE(CreateList(c.style, 100, c.height));
    if (c.itemHeight && !(c.style & LBS_OWNERDRAWFIXED))
        Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(WORD(c.itemHeight), 0));
    if (c.columnWidth)
        Send(LB_SETCOLUMNWIDTH, WPARAM(c.columnWidth));
    AddStrings(m_list, kItems);
    int itemHeight = int(Send(LB_GETITEMHEIGHT));
    for (std::size_t i = 0; i < kSteps; ++i) {
        const Action& a = kActions[i];
        switch (a.op) {
        case Op::None: break;
        case Op::SetCurSel: Send(LB_SETCURSEL, WPARAM(a.arg)); break;
        case Op::Key: Key(WORD(a.arg)); break;
        case Op::Char: Send(WM_CHAR, WPARAM(a.arg), 1); break;
        case Op::Click: Click(5, a.arg * itemHeight + itemHeight / 4); break;
        case Op::SetTopIndex: Send(LB_SETTOPINDEX, WPARAM(a.arg)); break;
        case Op::Delete: Send(LB_DELETESTRING, WPARAM(a.arg)); break;
        case Op::Insert: SendText(LB_INSERTSTRING, WPARAM(a.arg), a.text); break;
        case Op::Reset: Send(LB_RESETCONTENT); break;
        case Op::SelectString: SendText(LB_SELECTSTRING, WPARAM(a.arg), a.text); break;
        }
        State got{int(Send(LB_GETCURSEL)), int(Send(LB_GETCARETINDEX)), int(Send(LB_GETTOPINDEX))};
        const State& want = c.expected[i];
        EXPECT_TRUE(got.sel == want.sel && got.caret == want.caret && got.top == want.top)
            << c.name << ", step " << i << ": got sel " << got.sel << " caret " << got.caret
            << " top " << got.top << ", want sel " << want.sel << " caret " << want.caret
            << " top " << want.top;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, ListBoxSelection, ::testing::ValuesIn(kStyles),
                         [](const ::testing::TestParamInfo<StyleCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

}  // namespace
}  // namespace lbtest
