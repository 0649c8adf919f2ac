// Whole message sequences around a list box, through the platform's trace: what reaches the
// list and what reaches its parent, in order, with the Windows 3.1 form of WM_COMMAND
// (id in wParam, the list in the low word of lParam and the code in the high word).
#include "listbox_fixture.h"
#include "msg_recorder.h"

namespace lbtest {
namespace {

using msgtest::Expected;
using msgtest::lparam;
using msgtest::parent;
using msgtest::sent;
using msgtest::wparam;

class ListBoxMessages : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        Log().measureHeight = 20;
        ASSERT_TRUE(CreateList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 100, 60));
        AddStrings(m_list, {"a", "b", "c"});
        Send(LB_SETCURSEL, 0);
        SetFocus(m_list);
        UpdateWindow(m_list);
        m_rec.Watch(m_list);
        m_rec.MarkParent(m_parent);
        m_rec.Clear();
    }
    LPARAM Notice(int code) const { return MAKELPARAM(m_list.value(), WORD(code)); }
    msgtest::Recorder m_rec;
};

TEST_F(ListBoxMessages, KeyDownRedrawsThroughTheParentThenNotifies) {
    Send(WM_KEYDOWN, VK_DOWN, 1);
    // Each immediate redraw asks for the colours first (CTLCOLOR_LISTBOX), then for the item.
    const Expected kDown[] = {
        {WM_KEYDOWN, sent | wparam, VK_DOWN},
        {WM_CTLCOLOR, sent | parent | lparam, 0, MAKELPARAM(m_list.value(), CTLCOLOR_LISTBOX)},
        {WM_DRAWITEM, sent | parent | wparam, kListId},  // focus leaves item 0
        {WM_CTLCOLOR, sent | parent},
        {WM_DRAWITEM, sent | parent | wparam, kListId},  // item 0 unselected
        {WM_CTLCOLOR, sent | parent},
        {WM_DRAWITEM, sent | parent | wparam, kListId},  // item 1 selected
        {WM_CTLCOLOR, sent | parent},
        {WM_DRAWITEM, sent | parent | wparam, kListId},  // focus reaches item 1
        {WM_COMMAND, sent | parent | wparam | lparam, kListId, Notice(LBN_SELCHANGE)},
    };
    EXPECT_TRUE(m_rec.Matches(kDown, "key down"));
}

TEST_F(ListBoxMessages, FocusChangesNotifyAfterDrawing) {
    SetFocus(m_parent);
    const Expected kKill[] = {
        {WM_KILLFOCUS, sent | wparam, WPARAM(m_parent.value())},
        {WM_CTLCOLOR, sent | parent},
        {WM_DRAWITEM, sent | parent | wparam, kListId},
        {WM_COMMAND, sent | parent | wparam | lparam, kListId, Notice(LBN_KILLFOCUS)},
        {WM_SETFOCUS, sent | parent | msgtest::optional},
    };
    EXPECT_TRUE(m_rec.Matches(kKill, "kill focus"));
}

TEST_F(ListBoxMessages, ProgramCallsAnswerWithoutTalkingToTheParent) {
    for (UINT msg : {UINT(LB_GETCOUNT), UINT(LB_GETCURSEL), UINT(LB_GETTOPINDEX), UINT(LB_GETITEMHEIGHT)})
        Send(msg);
    SendText(LB_FINDSTRING, WPARAM(-1), "b");
    const Expected kQueries[] = {
        {LB_GETCOUNT, sent}, {LB_GETCURSEL, sent}, {LB_GETTOPINDEX, sent}, {LB_GETITEMHEIGHT, sent},
        {LB_FINDSTRING, sent},
    };
    EXPECT_TRUE(m_rec.Matches(kQueries, "queries"));
}

}  // namespace
}  // namespace lbtest
