// CComboBox over the platform's COMBOBOX: the wrappers' answers, the owner-draw requests of
// a real combo box (its field and its dropped list's items) reaching the object's virtuals,
// and the dialog data exchange of a combo box's selection and text.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The owner-draw calls in the order of their arrival. It is cleared before each step, so that each
// expectation sees the calls of one step only.
std::string g_calls;

class COwnerCombo : public CComboBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        // The cast makes the field's item number read as -1 instead of a large unsigned number.
        g_calls += "measure(" + std::to_string(INT16(mis->itemID)) + ") ";
        // Given for the field and for the items alike, which is why both heights are expected to
        // be 20.
        mis->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // The field and the list are drawn through the same virtual; only this state bit tells
        // them apart.
        g_calls += std::string((dis->itemState & ODS_COMBOBOXEDIT) ? "field(" : "draw(") +
                   std::to_string(INT16(dis->itemID)) + ") ";
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override {
        g_calls += "delete(" + std::to_string(dis->itemID) + ") ";
    }
};

// The body collects its results in seen and the checks follow after Start, when the windows are
// gone. It returns FALSE, so no message loop runs and each step has to bring about its own
// messages.
TEST(CComboBox, WrappersAndOwnerDrawRoutedToTheObject) {
    struct {
        BOOL created = FALSE;
        std::string measured, drawnField, drawnList, deleted;
        int heightField = 0, heightItems = 0;
        int added[3] = {};
        std::string texts[3];
        // CB_ERR is -1, so -2 marks a result that was never written and can pass neither for an
        // error nor for an index.
        int textLen = 0, exact = -2, found = -2, selected = -2, sel = -2;
        void* data = nullptr;
        // Both start as the opposite of what is expected, so the checks fail if a state is never
        // read.
        BOOL droppedOn = FALSE, droppedOff = TRUE;
        CRect droppedRect;
        CRect window;
        DWORD editSel = 0;
        int countReset = -1;
    } seen;
    int marker = 0;
    afxtest::ResetWithModule();
    afxtest::SetBody([&] {
        CWnd parent;
        parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        300, 300, HWND(), HMENU(), nullptr);
        COwnerCombo combo;
        g_calls.clear();
        seen.created = combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                        CBS_HASSTRINGS | CBS_SORT,
                                    CRect(10, 10, 160, 130), &parent, 5);
        seen.measured = g_calls;
        seen.heightField = combo.GetItemHeight(-1);
        seen.heightItems = combo.GetItemHeight(0);
        combo.GetWindowRect(&seen.window);
        // CBS_SORT decides the positions: "Main" goes to 0, "Accessories" before it to 0 and
        // "Games" between them to 1. The final order is Accessories, Games, Main, and the searches
        // below count on it.
        seen.added[0] = combo.AddString("Main");
        seen.added[1] = combo.AddString("Accessories");
        seen.added[2] = combo.AddString("Games");
        for (int i = 0; i < 3; ++i) {
            CString s;
            combo.GetLBText(i, s);
            seen.texts[i] = static_cast<LPCSTR>(s);
        }
        seen.textLen = combo.GetLBTextLen(2);
        // A start of -1 searches from the top: "Games" is found at 1, the prefix "M" at 2, and
        // "Acc" selects item 0, which is the item the field is later seen to draw.
        seen.exact = combo.FindStringExact(-1, "Games");
        seen.found = combo.FindString(-1, "M");
        seen.selected = combo.SelectString(-1, "Acc");
        seen.sel = combo.GetCurSel();
        combo.SetItemDataPtr(1, &marker);
        seen.data = combo.GetItemDataPtr(1);
        seen.editSel = combo.GetEditSel();

        g_calls.clear();
        combo.Invalidate();
        // Paints at once; an invalidated area alone would wait for a message loop that the body
        // never enters.
        combo.UpdateWindow();
        seen.drawnField = g_calls;
        g_calls.clear();
        combo.ShowDropDown(TRUE);
        seen.droppedOn = combo.GetDroppedState();
        // Read while the list is down, so that its top can be compared with the bottom edge of the
        // closed combo box.
        combo.GetDroppedControlRect(&seen.droppedRect);
        seen.drawnList = g_calls;
        combo.ShowDropDown(FALSE);
        seen.droppedOff = combo.GetDroppedState();

        g_calls.clear();
        combo.ResetContent();
        seen.deleted = g_calls;
        seen.countReset = combo.GetCount();
        // Destroys the combo box along with its parent while both objects still exist, so that
        // nothing is left for Leftovers to report.
        parent.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.created);
    // The field is measured, then the list's items, while the object is attached.
    EXPECT_EQ(seen.measured, "measure(-1) measure(0) ");
    EXPECT_EQ(seen.heightField, 20);
    EXPECT_EQ(seen.heightItems, 20);
    // The 120 given to Create (130 - 10) includes the dropped list. The closed window is only the
    // field's 20 and 6 more.
    EXPECT_EQ(seen.window.Height(), 26);
    EXPECT_EQ(seen.added[0], 0);
    EXPECT_EQ(seen.added[1], 0);
    EXPECT_EQ(seen.added[2], 1);
    EXPECT_EQ(seen.texts[0], "Accessories");
    EXPECT_EQ(seen.texts[1], "Games");
    EXPECT_EQ(seen.texts[2], "Main");
    EXPECT_EQ(seen.textLen, 4);
    EXPECT_EQ(seen.exact, 1);
    EXPECT_EQ(seen.found, 2);
    EXPECT_EQ(seen.selected, 0);
    EXPECT_EQ(seen.sel, 0);
    EXPECT_EQ(seen.data, &marker);
    EXPECT_EQ(seen.editSel, DWORD(CB_ERR)) << "a drop-down list has no edit";
    EXPECT_EQ(seen.drawnField, "field(0) ");
    EXPECT_TRUE(seen.droppedOn);
    EXPECT_FALSE(seen.droppedOff);
    EXPECT_EQ(seen.droppedRect.top, seen.window.bottom);
    // Searched for rather than compared as a whole, so that further draw calls while the list
    // opens do no harm.
    EXPECT_NE(seen.drawnList.find("draw(0) "), std::string::npos) << seen.drawnList;
    EXPECT_NE(seen.drawnList.find("draw(2) "), std::string::npos) << seen.drawnList;
    EXPECT_EQ(seen.deleted, "delete(0) delete(1) delete(2) ");
    EXPECT_EQ(seen.countReset, 0);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

constexpr int IDC_COMBO = 20;

class CComboExchangeWnd : public CWnd {
public:
    // The control is attached before its values are exchanged. When writing, the string comes
    // after the index, so a string that matches an item overrides the index.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_COMBO, m_combo);
        DDX_CBIndex(pDX, IDC_COMBO, m_nIndex);
        if (m_bString)
            DDX_CBString(pDX, IDC_COMBO, m_strItem);
    }
    CComboBox m_combo;
    int m_nIndex = -1;
    CString m_strItem;
    bool m_bString = false;
};

TEST(DataExchange, ComboBoxIndexAndString) {
    struct {
        int written = -2, read = -2, byString = -2, missingKeeps = -2, cleared = -2;
        std::string text;
        bool attached = false;
    } seen;
    afxtest::ResetWithModule();
    afxtest::SetBody([&seen] {
        CComboExchangeWnd wnd;
        wnd.CreateEx(0, AfxRegisterWndClass(0), "Exchange", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300,
                     HWND(), HMENU(), nullptr);
        // Made without a CComboBox, so the first UpdateData has to attach m_combo to it through
        // DDX_Control.
        HWND combo = ::CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 150, 100,
                                    wnd.m_hWnd, HMENU(WORD(IDC_COMBO)), AfxGetInstanceHandle(), nullptr);
        for (const char* item : {"All files (*.*)", "Icons (*.ICO)", "Programs (*.EXE)"})
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        wnd.m_nIndex = 2;
        wnd.UpdateData(FALSE);
        seen.attached = wnd.m_combo.m_hWnd == combo;
        // The answer is cut to 16 bits and then read as signed, so that no selection gives -1 and
        // not 65535.
        seen.written = INT16(WORD(::SendMessage(combo, CB_GETCURSEL, 0, 0)));
        ::SendMessage(combo, CB_SETCURSEL, 1, 0);
        wnd.m_bString = true;
        // Reads the selection just made in the window: the index changes from 2 to 1 and the
        // string becomes that item's text.
        wnd.UpdateData(TRUE);
        seen.read = wnd.m_nIndex;
        seen.text = static_cast<LPCSTR>(wnd.m_strItem);
        wnd.m_strItem = "Prog";  // a prefix selects the item
        // m_nIndex is still 1 from the reading above, so the result 2 can only come from the
        // string.
        wnd.UpdateData(FALSE);
        seen.byString = INT16(WORD(::SendMessage(combo, CB_GETCURSEL, 0, 0)));
        wnd.m_nIndex = 0;
        wnd.m_strItem = "Nothing";  // a drop-down list keeps what the index chose
        wnd.UpdateData(FALSE);
        seen.missingKeeps = INT16(WORD(::SendMessage(combo, CB_GETCURSEL, 0, 0)));
        // With the string left out, the last step shows the index alone: -1 removes the selection.
        wnd.m_bString = false;
        wnd.m_nIndex = -1;
        wnd.UpdateData(FALSE);
        seen.cleared = INT16(WORD(::SendMessage(combo, CB_GETCURSEL, 0, 0)));
        wnd.DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.attached);
    EXPECT_EQ(seen.written, 2);
    EXPECT_EQ(seen.read, 1);
    EXPECT_EQ(seen.text, "Icons (*.ICO)");
    EXPECT_EQ(seen.byString, 2);
    EXPECT_EQ(seen.missingKeeps, 0);
    EXPECT_EQ(seen.cleared, -1);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

}  // namespace
