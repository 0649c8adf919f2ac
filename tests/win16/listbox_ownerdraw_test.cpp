// What an owner-drawn list asks of its parent, message by message: WM_MEASUREITEM once at
// creation, WM_DRAWITEM for painting, selection and focus changes, WM_DELETEITEM for every
// item that goes.
//
// The order of a caret move follows the classic list box: the focus leaves the old item
// (ODA_FOCUS), the old item is unselected and the new one selected (ODA_SELECT), then the
// focus reaches the new item (ODA_FOCUS), and only then the owner hears LBN_SELCHANGE. It
// suits an owner that repaints the whole item for every request as well as one that
// inverts a focus rectangle for ODA_FOCUS alone.
#include "listbox_fixture.h"

namespace lbtest {
namespace {

using Lines = std::vector<std::string>;

class ListBoxOwnerDraw : public ListBoxTest {
protected:
    static constexpr DWORD kStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

    // Items 20 pixels high in 64 pixels: three whole rows and a partial fourth.
    void CreateOwnerDrawn(const std::vector<const char*>& texts) {
        Log().measureHeight = 20;
        ASSERT_TRUE(CreateList(kStyle, 100, 64));
        AddStrings(m_list, texts);
        for (std::size_t i = 0; i < texts.size(); ++i)
            Send(LB_SETITEMDATA, WPARAM(i), LPARAM(10 + i));
        UpdateWindow(m_list);
        TakeLog();
    }
    // Paints what is invalid now and returns what the parent heard meanwhile.
    Lines Paint() {
        UpdateWindow(m_list);
        return TakeLog();
    }
};

TEST_F(ListBoxOwnerDraw, MeasuresOnceAtCreation) {
    Log().measureHeight = 37;
    ASSERT_TRUE(CreateList(kStyle, 100, 64));
    EXPECT_EQ(TakeLog(), Lines({"WM_MEASUREITEM type=2 id=100 height=16"}));
    EXPECT_EQ(Send(LB_GETITEMHEIGHT), 37);
    AddStrings(m_list, {"a", "b"});
    Send(LB_SETCURSEL, 1);
    Send(LB_DELETESTRING, 0);
    for (const std::string& line : TakeLog())
        EXPECT_EQ(line.find("WM_MEASUREITEM"), std::string::npos) << line;
}

TEST_F(ListBoxOwnerDraw, PaintDrawsEveryVisibleItemWithItsState) {
    CreateOwnerDrawn({"a", "b", "c", "d", "e", "f"});
    Send(LB_SETCURSEL, 1);
    TakeLog();
    InvalidateRect(m_list, nullptr, TRUE);
    Log().recordRects = true;
    Log().recordCtlColor = true;
    // The background is erased in the owner's colours, then each item drawn.
    EXPECT_EQ(Paint(), Lines({
                           "WM_CTLCOLOR",
                           "WM_CTLCOLOR",
                           "WM_DRAWITEM item=0 action=DRAWENTIRE state=0 rect=0,0,100,20",
                           "WM_DRAWITEM item=1 action=DRAWENTIRE state=SELECTED rect=0,20,100,40",
                           "WM_DRAWITEM item=2 action=DRAWENTIRE state=0 rect=0,40,100,60",
                           "WM_DRAWITEM item=3 action=DRAWENTIRE state=0 rect=0,60,100,80",
                       }));
    EnableWindow(m_list, FALSE);
    TakeLog();
    Log().recordRects = false;
    Log().recordCtlColor = false;
    EXPECT_EQ(Paint(), Lines({
                           "WM_DRAWITEM item=0 action=DRAWENTIRE state=DISABLED",
                           "WM_DRAWITEM item=1 action=DRAWENTIRE state=SELECTED|DISABLED",
                           "WM_DRAWITEM item=2 action=DRAWENTIRE state=DISABLED",
                           "WM_DRAWITEM item=3 action=DRAWENTIRE state=DISABLED",
                       }));
}

TEST_F(ListBoxOwnerDraw, SelectionAndFocusSequences) {
    CreateOwnerDrawn({"a", "b", "c", "d", "e", "f"});
    const struct {
        const char* what;
        std::function<void()> act;
        Lines expected;
    } steps[] = {
        {"LB_SETCURSEL without the focus", [this] { Send(LB_SETCURSEL, 1); },
         {"WM_DRAWITEM item=1 action=SELECT state=SELECTED"}},
        {"LB_SETCURSEL to another item", [this] { Send(LB_SETCURSEL, 0); },
         {"WM_DRAWITEM item=1 action=SELECT state=0", "WM_DRAWITEM item=0 action=SELECT state=SELECTED"}},
        {"the focus comes", [this] { SetFocus(m_list); },
         {"WM_DRAWITEM item=0 action=FOCUS state=SELECTED|FOCUS", "WM_COMMAND LBN_SETFOCUS id=100"}},
        {"Down", [this] { Key(VK_DOWN); },
         {"WM_DRAWITEM item=0 action=FOCUS state=SELECTED",
          "WM_DRAWITEM item=0 action=SELECT state=0",
          "WM_DRAWITEM item=1 action=SELECT state=SELECTED|FOCUS",
          "WM_DRAWITEM item=1 action=FOCUS state=SELECTED|FOCUS",
          "WM_COMMAND LBN_SELCHANGE id=100"}},
        {"Up at the first item", [this] { Key(VK_HOME); Key(VK_UP); TakeLog(); Key(VK_UP); }, {}},
        {"LB_SETCURSEL -1 keeps the caret", [this] { Send(LB_SETCURSEL, WPARAM(-1)); },
         {"WM_DRAWITEM item=0 action=SELECT state=FOCUS"}},
        {"the focus goes", [this] { SetFocus(m_parent); },
         {"WM_DRAWITEM item=0 action=FOCUS state=0", "WM_COMMAND LBN_KILLFOCUS id=100"}},
        {"nothing is drawn while drawing is off",
         [this] {
             Send(WM_SETREDRAW, FALSE);
             Send(LB_SETCURSEL, 2);
             SendText(LB_ADDSTRING, 0, "g");
             InvalidateRect(m_list, nullptr, TRUE);
             UpdateWindow(m_list);
         },
         {}},
        {"everything is once it is on again",
         [this] {
             Send(WM_SETREDRAW, TRUE);
             UpdateWindow(m_list);
         },
         {"WM_DRAWITEM item=0 action=DRAWENTIRE state=0",
          "WM_DRAWITEM item=1 action=DRAWENTIRE state=0",
          "WM_DRAWITEM item=2 action=DRAWENTIRE state=SELECTED",
          "WM_DRAWITEM item=3 action=DRAWENTIRE state=0"}},
        {"a hidden list draws nothing",
         [this] {
             ShowWindow(m_list, SW_HIDE);
             Send(LB_SETCURSEL, 3);
         },
         {}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(TakeLog(), s.expected) << s.what;
    }
}

TEST_F(ListBoxOwnerDraw, EmptyListWithTheFocusAsksForItemMinusOne) {
    Log().measureHeight = 20;
    ASSERT_TRUE(CreateList(kStyle, 100, 64));
    UpdateWindow(m_list);
    TakeLog();
    Log().recordRects = true;
    SetFocus(m_list);
    EXPECT_EQ(Paint(), Lines({"WM_COMMAND LBN_SETFOCUS id=100",
                              "WM_DRAWITEM item=-1 action=FOCUS state=FOCUS rect=0,0,100,20"}));
    InvalidateRect(m_list, nullptr, TRUE);
    EXPECT_EQ(Paint(), Lines({"WM_DRAWITEM item=-1 action=FOCUS state=FOCUS rect=0,0,100,20"}));
    SetFocus(m_parent);
    EXPECT_EQ(Paint(), Lines({"WM_COMMAND LBN_KILLFOCUS id=100"}));
    // An item added while the list has the focus takes the caret's place.
    SetFocus(m_list);
    Paint();
    SendText(LB_ADDSTRING, 0, "a");
    EXPECT_EQ(Paint(), Lines({"WM_DRAWITEM item=0 action=DRAWENTIRE state=FOCUS rect=0,0,100,20"}));
}

// LBS_NOREDRAW at creation: nothing is drawn until WM_SETREDRAW TRUE, then everything.
TEST_F(ListBoxOwnerDraw, CreatedWithoutRedrawDrawsOnlyOnceAllowed) {
    Log().measureHeight = 20;
    ASSERT_TRUE(CreateList(kStyle | LBS_NOREDRAW, 100, 64));
    AddStrings(m_list, {"a", "b"});
    Send(LB_SETCURSEL, 1);
    SetFocus(m_list);
    UpdateWindow(m_list);
    EXPECT_EQ(TakeLog(), Lines({"WM_MEASUREITEM type=2 id=100 height=16", "WM_COMMAND LBN_SETFOCUS id=100"}));
    Send(WM_SETREDRAW, TRUE);
    EXPECT_EQ(Paint(), Lines({"WM_DRAWITEM item=0 action=DRAWENTIRE state=0",
                              "WM_DRAWITEM item=1 action=DRAWENTIRE state=SELECTED|FOCUS"}));
}

TEST_F(ListBoxOwnerDraw, DeleteItemForEveryItemThatGoes) {
    CreateOwnerDrawn({"a", "b", "c", "d"});
    Send(LB_DELETESTRING, 1);
    EXPECT_EQ(TakeLog(), Lines({"WM_DELETEITEM item=1 data=11"}));
    Send(LB_RESETCONTENT);
    EXPECT_EQ(TakeLog(), Lines({"WM_DELETEITEM item=0 data=10", "WM_DELETEITEM item=1 data=12",
                                "WM_DELETEITEM item=2 data=13"}));
    AddStrings(m_list, {"x", "y"});
    Send(LB_SETITEMDATA, 0, 7);
    Send(LB_SETITEMDATA, 1, 8);
    DestroyWindow(m_list);
    EXPECT_EQ(TakeLog(), Lines({"WM_DELETEITEM item=0 data=7", "WM_DELETEITEM item=1 data=8"}));
}

TEST_F(ListBoxOwnerDraw, TextListsSendNoOwnerDrawMessages) {
    ASSERT_TRUE(CreateList(LBS_NOTIFY, 100, 64));
    AddStrings(m_list, {"a", "b"});
    Send(LB_SETCURSEL, 1);
    UpdateWindow(m_list);
    Send(LB_DELETESTRING, 0);
    DestroyWindow(m_list);
    EXPECT_EQ(TakeLog(), Lines{});
}

}  // namespace
}  // namespace lbtest
