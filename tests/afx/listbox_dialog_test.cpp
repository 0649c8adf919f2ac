// A CListBox subclass bound by DDX_Control in a modal CDialog, the icon grid's case: the
// owner-draw requests that the dialog receives for its list reach the object's virtuals
// (DrawItem, CompareItem, DeleteItem), DDX_LBIndex writes and reads the selection, and the
// items are deleted through the object while the dialog closes.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr WORD IDD_GRID = 101;
constexpr int IDC_ICONS = 101;
constexpr int IDC_SORTED = 103;

win16::DialogItemTemplate Item(WORD id, BYTE cls, DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy,
                               const char* text) {
    win16::DialogItemTemplate i;
    i.x = x;
    i.y = y;
    i.cx = cx;
    i.cy = cy;
    i.id = id;
    i.style = style;
    i.classByte = cls;
    i.text.text = text;
    return i;
}

// The grid as the icon dialog's template has it, a small sorted owner-drawn list without
// strings, and OK.
win16::DialogTemplate GridTemplate() {
    win16::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 16;
    t.y = 16;
    t.cx = 222;
    t.cy = 106;
    t.caption = "Grid";
    t.items = {
        Item(IDC_ICONS, win16::kDialogClassListBox,
             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY |
                 LBS_NOREDRAW | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN |
                 LBS_DISABLENOSCROLL,
             40, 20, 120, 82, ""),
        Item(IDC_SORTED, win16::kDialogClassListBox,
             WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_SORT, 168, 66, 50, 30, ""),
        Item(IDOK, win16::kDialogClassButton, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 168, 4, 50,
             14, "OK"),
    };
    return t;
}

std::vector<std::string> g_calls;

std::string StateText(UINT state) {
    std::string s;
    if (state & ODS_SELECTED)
        s += "S";
    if (state & ODS_FOCUS)
        s += "F";
    return s.empty() ? "-" : s;
}

// Records each request with what it names; draws as the grid does.
class CGridList : public CListBox {
public:
    explicit CGridList(const char* name) : m_name(name) {}
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        g_calls.push_back(std::string(m_name) + " draw " + std::to_string(INT16(dis->itemID)) + " " +
                          StateText(dis->itemState) + " " + std::to_string(dis->itemData) + " " +
                          Rect(dis->rcItem) + (dis->hwndItem == m_hWnd ? "" : " hwnd?"));
        RECT rect = dis->rcItem;
        if (dis->itemID != UINT(-1)) {
            HBRUSH brush = ::CreateSolidBrush(
                ::GetSysColor((dis->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            ::FillRect(dis->hDC, &rect, brush);
            ::DeleteObject(brush);
        }
        if (dis->itemState & ODS_FOCUS)
            ::DrawFocusRect(dis->hDC, &rect);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT) override { g_calls.push_back(std::string(m_name) + " measure"); }
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
        g_calls.push_back(std::string(m_name) + " compare");
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override {
        g_calls.push_back(std::string(m_name) + " delete " + std::to_string(dis->itemID) + " " +
                          std::to_string(dis->itemData) + (dis->hwndItem == m_hWnd ? "" : " hwnd?"));
    }

private:
    static std::string Rect(const RECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    const char* m_name;
};

// Item i of the grid carries a value wider than 32 bits.
LPARAM DataOf(int i) { return LPARAM((std::int64_t(i + 1) << 32) | (0x100 + i)); }

class CGridDlg : public CDialog {
public:
    CGridDlg() : CDialog(IDD_GRID) {}
    CGridList m_list{"grid"};
    CGridList m_sorted{"sorted"};
    int m_nIndex = 4;
    int m_nItems = 6;
    int m_nSelWritten = -2;  // what the first exchange left selected

    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_ICONS, m_list);
        DDX_LBIndex(pDX, IDC_ICONS, m_nIndex);
        DDX_Control(pDX, IDC_SORTED, m_sorted);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_nSelWritten = m_list.GetCurSel();
        // The grid's own filling: cell size, drawing off, items, drawing on, one repaint.
        m_list.SetColumnWidth(40);
        m_list.SetItemHeight(0, 40);
        m_list.SendMessage(WM_SETREDRAW, FALSE);
        for (int i = 0; i < m_nItems; ++i)
            m_list.SetItemData(m_list.AddString(""), DataOf(i));
        m_list.SendMessage(WM_SETREDRAW, TRUE);
        m_list.Invalidate();
        m_list.SetCurSel(m_nIndex);
        for (LPARAM v : {30, 10, 20})
            m_sorted.AddString(reinterpret_cast<LPCSTR>(v));
        return TRUE;  // the focus goes to the first tab stop: the grid
    }
};

struct GridRun {
    int result = 0;
    int index = -2;
    int selWritten = -2;
    std::vector<std::string> created;  // calls until the dialog waits
    std::vector<std::string> keyed;    // calls from the keys before Enter
    std::vector<std::string> closed;   // calls from Enter until DoModal returned
    std::vector<LPARAM> sortedData;
    std::string leftovers;
};

GridRun RunGrid(int items, WORD key) {
    afxtest::ResetWithModule({afxtest::DialogResource(IDD_GRID, GridTemplate())});
    g_calls.clear();
    GridRun run;
    afxtest::SetBody([&] {
        CGridDlg dlg;
        dlg.m_nItems = items;
        run.result = dlg.DoModal();
        run.index = dlg.m_nIndex;
        run.selWritten = dlg.m_nSelWritten;
        return FALSE;
    });
    afxtest::Start();
    run.created.swap(g_calls);
    HWND sorted = ::GetDlgItem(::GetActiveWindow(), IDC_SORTED);
    for (int i = 0; i < 3; ++i)
        run.sortedData.push_back(::SendMessage(sorted, LB_GETITEMDATA, WPARAM(i), 0));
    auto press = [](WORD vk) {
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        win16::RunUntilIdle();
    };
    press(key);
    run.keyed.swap(g_calls);
    press(VK_RETURN);
    run.closed.swap(g_calls);
    run.leftovers = afxtest::Leftovers();
    return run;
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(CListBoxInADialog, OwnerDrawReachesTheBoundObjectAndTheIndexIsExchanged) {
    GridRun run = RunGrid(6, VK_LEFT);
    EXPECT_EQ(run.result, IDOK);
    // The lists asked for their height while being made, before the first exchange bound
    // them: no object was there to answer.
    EXPECT_FALSE(Has(run.created, "grid measure"));
    // The first exchange wrote the index into a list that was still empty.
    EXPECT_EQ(run.selWritten, -1);

    // The dialog's first paint draws every cell once, through the object: two columns of
    // three, item 4 selected with the focus, the item data whole.
    std::vector<std::string> cells;
    for (const std::string& call : run.created)
        if (call.rfind("grid draw", 0) == 0)
            cells.push_back(call);
    const std::vector<std::string> expected = {
        "grid draw 0 - " + std::to_string(DataOf(0)) + " 0,0,40,40",
        "grid draw 1 - " + std::to_string(DataOf(1)) + " 0,40,40,80",
        "grid draw 2 - " + std::to_string(DataOf(2)) + " 0,80,40,120",
        "grid draw 3 - " + std::to_string(DataOf(3)) + " 40,0,80,40",
        "grid draw 4 SF " + std::to_string(DataOf(4)) + " 40,40,80,80",
        "grid draw 5 - " + std::to_string(DataOf(5)) + " 40,80,80,120",
    };
    EXPECT_EQ(cells, expected);

    // The sorted list asked its object to compare.
    EXPECT_TRUE(Has(run.created, "sorted compare"));
    EXPECT_EQ(run.sortedData, (std::vector<LPARAM>{10, 20, 30}));

    // Left moves a column: the focus and the selection leave 4 and reach 1.
    EXPECT_TRUE(Has(run.keyed, "grid draw 4 S " + std::to_string(DataOf(4)) + " 40,40,80,80"));
    EXPECT_TRUE(Has(run.keyed, "grid draw 1 SF " + std::to_string(DataOf(1)) + " 0,40,40,80"));

    // OK read the selection back; every item of both lists was deleted through its object.
    EXPECT_EQ(run.index, 1);
    std::vector<std::string> deletes;
    for (const std::string& call : run.closed)
        if (call.find(" delete ") != std::string::npos)
            deletes.push_back(call);
    std::vector<std::string> expectedDeletes;
    for (int i = 0; i < 6; ++i)
        expectedDeletes.push_back("grid delete " + std::to_string(i) + " " + std::to_string(DataOf(i)));
    for (int i = 0; i < 3; ++i)
        expectedDeletes.push_back("sorted delete " + std::to_string(i) + " " + std::to_string(10 * (i + 1)));
    EXPECT_EQ(deletes, expectedDeletes);
    EXPECT_EQ(run.leftovers, "");
}

TEST(CListBoxInADialog, AnEmptyGridWithTheFocusAsksItsObjectForTheFocusRectangle) {
    GridRun run = RunGrid(0, VK_RIGHT);
    EXPECT_TRUE(Has(run.created, "grid draw -1 F 0 0,0,40,40"));
    for (const std::string& call : run.created)
        EXPECT_EQ(call.find("grid draw -1 -"), std::string::npos) << call;
    EXPECT_TRUE(run.keyed.empty());  // nothing to move to
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.index, -1);  // nothing selected
    EXPECT_EQ(run.leftovers, "");
}

}  // namespace
