// Owner-drawn fixed combo boxes (CBS_OWNERDRAWFIXED): the dialog measures the field (item
// -1) and the list's items, and draws both, every request naming the combo box (ODT_COMBOBOX,
// its id and handle); the field's request carries ODS_COMBOBOXEDIT. Without CBS_HASSTRINGS
// an item is its data.
#include "combobox_fixture.h"

#include <algorithm>

namespace cbtest {
namespace {

class ComboOwnerDraw : public ComboTest {
protected:
    static std::vector<std::string> TakeOwnerDraw() {
        std::vector<std::string> lines;
        lines.swap(Program().ownerDraw);
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(ComboOwnerDraw, BothHeightsAreAskedForAndKept) {
    Program().comboStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    Program().measureHeight = 20;
    Start();
    std::vector<std::string> lines = TakeOwnerDraw();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "WM_MEASUREITEM item=-1 type=3 id=100");  // the field first
    EXPECT_EQ(lines[1], "WM_MEASUREITEM item=0 type=3 id=100");   // then the list's items
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, WPARAM(-1)), 20);
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, 0), 20);
    RECT r;
    GetWindowRect(Combo(), &r);
    EXPECT_EQ(r.bottom - r.top, 26);
    // CB_SETITEMHEIGHT with -1 resizes the field.
    EXPECT_EQ(Send(CB_SETITEMHEIGHT, WPARAM(-1), 24), CB_OKAY);
    GetWindowRect(Combo(), &r);
    EXPECT_EQ(r.bottom - r.top, 30);
    EXPECT_EQ(Send(CB_SETITEMHEIGHT, 0, 300), CB_ERR);
}

TEST_F(ComboOwnerDraw, TheFieldAndTheDroppedItemsAreTheParentsToDraw) {
    Program().comboStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    Program().measureHeight = 18;
    Start();
    Send(CB_SETCURSEL, 1);
    win16::RunUntilIdle();
    std::vector<std::string> lines = TakeOwnerDraw();
    // The dialog gave the combo box the focus: the field is drawn selected and focused.
    EXPECT_TRUE(Has(lines, "WM_DRAWITEM item=1 type=3 id=100 state=SELECTED|FOCUS|COMBOBOXEDIT")) << lines.size();

    Click(ButtonPoint());
    ASSERT_TRUE(Dropped());
    lines = TakeOwnerDraw();
    EXPECT_TRUE(Has(lines, "WM_DRAWITEM item=0 type=3 id=100 state=0"));
    EXPECT_TRUE(Has(lines, "WM_DRAWITEM item=1 type=3 id=100 state=SELECTED"));
    EXPECT_TRUE(Has(lines, "WM_DRAWITEM item=3 type=3 id=100 state=0"));
    // The list's 80 pixels (104 less the field's 24) hold four whole items and the border.
    EXPECT_FALSE(Has(lines, "WM_DRAWITEM item=4 type=3 id=100 state=0")) << "only four items show";
    // What the dialog drew is on the screen, in the list's items.
    HWND list = DroppedList();
    RECT item;
    SendMessage(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
    POINT p{INT16(item.left + 5), INT16(item.top + 5)};
    ClientToScreen(list, &p);
    EXPECT_EQ(win16::Screen().At(p.x, p.y) & 0xFFFFFF, 0x00A000u);  // RGB(0, 160, 0)
    EXPECT_EQ(item.bottom - item.top, 18);

    // Moving down in the dropped list redraws the two items at once, and then the field.
    Key(VK_DOWN);
    win16::RunUntilIdle();
    lines = TakeOwnerDraw();
    EXPECT_TRUE(Has(lines, "WM_DRAWITEM item=1 type=3 id=100 state=0"));
    EXPECT_TRUE(Has(lines, "WM_DRAWITEM item=2 type=3 id=100 state=SELECTED"));
    EXPECT_TRUE(Has(lines, "WM_DRAWITEM item=2 type=3 id=100 state=SELECTED|FOCUS|COMBOBOXEDIT"));
    Key(VK_RETURN);
    EXPECT_EQ(CurSel(), 2);
    for (const std::string& line : TakeOwnerDraw())
        EXPECT_EQ(line.find("hwnd?"), std::string::npos) << line;
}

TEST_F(ComboOwnerDraw, WithoutStringsAnItemIsItsData) {
    Program().comboStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
    Program().items.clear();
    Start();
    for (LPARAM data : {LPARAM(0x1234), LPARAM(0x5678)})
        EXPECT_GE(INT16(WORD(Send(CB_ADDSTRING, 0, data))), 0);
    EXPECT_EQ(Send(CB_GETITEMDATA, 1), 0x5678);
    EXPECT_EQ(Send(CB_FINDSTRINGEXACT, WPARAM(-1), 0x1234), 0);
    Send(CB_SETCURSEL, 1);
    win16::ComboBoxInfo info;
    ASSERT_TRUE(win16::DescribeComboBox(Combo(), info));
    EXPECT_FALSE(info.hasStrings);
    ASSERT_EQ(info.items.size(), 2u);
    EXPECT_EQ(info.items[1].data, 0x5678);
    EXPECT_EQ(info.curSel, 1);
    EXPECT_EQ(Text(), "");
}

}  // namespace
}  // namespace cbtest
