// Activation by the mouse: a press on an inactive MDI child, or on an inactive top-level
// window, activates it and brings it to the top, in the order of messages Windows 3.1 sends:
// WM_MOUSEACTIVATE to the window pressed (DefWindowProc asks its parents first), the
// top-level window's activation (WM_NCACTIVATE and WM_ACTIVATE to the one losing it, then
// to the new one, then the focus), WM_PARENTNOTIFY(WM_LBUTTONDOWN) up the parents (the MDI
// client brings the child pressed to the top: WM_CHILDACTIVATE, then the MDI activation:
// WM_NCACTIVATE and WM_MDIACTIVATE to the child losing it, then to the new one, then the
// focus), and last the button message itself.
#include "mdi_app_fixture.h"

namespace {

using namespace msgtest;
using namespace mdiapp;

void IgnoreDrawing(Recorder& rec) {
    for (UINT m : {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT, WM_PAINTICON, WM_ICONERASEBKGND, WM_GETTEXT,
                   WM_NCHITTEST, WM_SETCURSOR, WM_GETMINMAXINFO, WM_NCMOUSEMOVE, WM_MOUSEMOVE})
        rec.Ignore(m);
}

// Where a press lands, and which child is active and on top after it.
TEST_F(MdiApp, APressOnAnInactiveChildActivatesItAndBringsItToTheTop) {
    struct Case {
        const char* what;
        char child;
        bool caption;  // on the caption, else inside the client area
        bool frameInactive;
        int x = 20, y = 20;  // inside: where in the client area (a part no other child covers)
    };
    const Case kCases[] = {
        {"inside A", 'A', false, false},
        {"caption of A", 'A', true, false},
        {"inside B", 'B', false, false, 200, 100},
        {"caption of B, frame inactive", 'B', true, true},
        {"inside A, frame inactive", 'A', false, true},
        {"inside C, the active one", 'C', false, false},
    };
    for (const Case& c : kCases) {
        SendMessage(m_client, WM_MDIACTIVATE, m_c.value(), 0);
        if (c.frameInactive) {
            ShowWindow(m_other, SW_SHOWNORMAL);
            win16::RunUntilIdle();
            ASSERT_EQ(GetActiveWindow(), m_other) << c.what;
        }
        HWND child = c.child == 'A' ? m_a : c.child == 'B' ? m_b : m_c;
        Click(c.caption ? OnCaption(child) : InClient(child, c.x, c.y));
        EXPECT_EQ(Name(ActiveChild()), Name(child)) << c.what;
        EXPECT_EQ(Name(TopChild()), Name(child)) << c.what;
        EXPECT_EQ(Name(GetActiveWindow()), "frame") << c.what;
        EXPECT_EQ(Name(GetFocus()), Name(child)) << c.what;
        ShowWindow(m_other, SW_HIDE);
        win16::RunUntilIdle();
    }
}

// The frame is active: only the MDI activation happens, after the notice of the press and
// before the press itself.
TEST_F(MdiApp, APressInsideAnInactiveChildSendsTheMdiActivationBeforeTheButton) {
    Recorder rec;
    for (HWND h : {m_frame, m_client, m_a, m_c})
        rec.Watch(h);
    rec.MarkParent(m_client);
    IgnoreDrawing(rec);
    POINT p = InClient(m_a, 20, 20);
    POINT inClient = p;
    ScreenToClient(m_client, &inClient);
    POINT inFrame = p;
    ScreenToClient(m_frame, &inFrame);
    Click(p);
    const Expected kPress[] = {
        {WM_MOUSEACTIVATE, sent | wparam | lparam, m_frame.value(), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), m_a},
        {WM_MOUSEACTIVATE, sent | parent | defwinproc, 0, 0, m_client},
        {WM_MOUSEACTIVATE, sent | defwinproc, 0, 0, m_frame},
        {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_LBUTTONDOWN,
         MAKELPARAM(inClient.x, inClient.y), m_client},
        {WM_WINDOWPOSCHANGING, sent, 0, 0, m_a},
        {WM_CHILDACTIVATE, sent, 0, 0, m_a},
        {WM_NCACTIVATE, sent | wparam, FALSE, 0, m_c},
        {WM_MDIACTIVATE, sent | wparam | lparam, FALSE, MAKELPARAM(m_a.value(), m_c.value()), m_c},
        {WM_WINDOWPOSCHANGING, sent, 0, 0, m_a},
        {WM_WINDOWPOSCHANGED, sent, 0, 0, m_a},
        {WM_NCACTIVATE, sent | wparam, TRUE, 0, m_a},
        {WM_MDIACTIVATE, sent | wparam | lparam, TRUE, MAKELPARAM(m_a.value(), m_c.value()), m_a},
        {WM_KILLFOCUS, sent | wparam, m_a.value(), 0, m_c},
        {WM_SETFOCUS, sent | wparam, m_c.value(), 0, m_a},
        {WM_WINDOWPOSCHANGED, sent, 0, 0, m_a},
        // Every ancestor hears of it, each in its own coordinates.
        {WM_PARENTNOTIFY, sent | wparam | lparam, WM_LBUTTONDOWN, MAKELPARAM(inFrame.x, inFrame.y), m_frame},
        {WM_LBUTTONDOWN, posted | lparam, 0, MAKELPARAM(20, 20), m_a},
        {WM_LBUTTONUP, posted | lparam, 0, MAKELPARAM(20, 20), m_a},
    };
    EXPECT_TRUE(rec.Matches(kPress, "press inside A"));
}

// Another top-level window is active: the frame is activated first (the active child
// redraws its caption and takes the focus with it), then the child pressed.
TEST_F(MdiApp, APressOnAChildOfAnInactiveFrameActivatesTheFrameFirst) {
    ShowWindow(m_other, SW_SHOWNORMAL);
    win16::RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), m_other);
    Recorder rec;
    for (HWND h : {m_frame, m_client, m_a, m_c, m_other})
        rec.Watch(h);
    rec.MarkParent(m_client);
    IgnoreDrawing(rec);
    for (UINT m : {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_LBUTTONUP})
        rec.Ignore(m);
    Click(InClient(m_a, 20, 20));
    const Expected kPress[] = {
        {WM_MOUSEACTIVATE, sent | wparam | lparam, m_frame.value(), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), m_a},
        {WM_MOUSEACTIVATE, sent | parent | defwinproc, 0, 0, m_client},
        {WM_MOUSEACTIVATE, sent | defwinproc, 0, 0, m_frame},
        {WM_NCACTIVATE, sent | wparam, FALSE, 0, m_other},
        {WM_ACTIVATE, sent | wparam, WA_INACTIVE, 0, m_other},
        {WM_NCACTIVATE, sent | wparam, TRUE, 0, m_frame},
        {WM_NCACTIVATE, sent | parent | wparam, TRUE, 0, m_client},
        {WM_NCACTIVATE, sent | wparam, TRUE, 0, m_c},
        {WM_ACTIVATE, sent | wparam, WA_CLICKACTIVE, 0, m_frame},
        // The focus goes to the frame, which hands it to the client, which hands it to C.
        {WM_KILLFOCUS, sent | defwinproc, 0, 0, m_other},
        {WM_SETFOCUS, sent | defwinproc, 0, 0, m_frame},
        {WM_KILLFOCUS, sent | defwinproc, 0, 0, m_frame},
        {WM_SETFOCUS, sent | parent | defwinproc, 0, 0, m_client},
        {WM_KILLFOCUS, sent | parent | defwinproc, 0, 0, m_client},
        {WM_SETFOCUS, sent | defwinproc, 0, 0, m_c},
        {WM_PARENTNOTIFY, sent | parent | wparam, WM_LBUTTONDOWN, 0, m_client},
        {WM_CHILDACTIVATE, sent, 0, 0, m_a},
        {WM_NCACTIVATE, sent | wparam, FALSE, 0, m_c},
        {WM_MDIACTIVATE, sent | wparam, FALSE, 0, m_c},
        {WM_NCACTIVATE, sent | wparam, TRUE, 0, m_a},
        {WM_MDIACTIVATE, sent | wparam, TRUE, 0, m_a},
        {WM_KILLFOCUS, sent, 0, 0, m_c},
        {WM_SETFOCUS, sent, 0, 0, m_a},
        {WM_PARENTNOTIFY, sent | wparam, WM_LBUTTONDOWN, 0, m_frame},
        {WM_LBUTTONDOWN, posted, 0, 0, m_a},
    };
    EXPECT_TRUE(rec.Matches(kPress, "press inside A"));
}

}  // namespace

namespace {

using namespace mdiapp;

// Enter on the selected icon of a minimised child opens it, active and with the focus:
// when Ctrl+F6 has selected it, and when it stayed the active child as it was minimised
// (no other child was open).
TEST_F(MdiApp, EnterOnTheSelectedIconOpensIt) {
    for (HWND h : {m_a, m_b})
        SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    win16::RunUntilIdle();
    ASSERT_EQ(Name(ActiveChild()), "C");
    Key(VK_F6, VK_CONTROL);
    ASSERT_TRUE(IsIconic(ActiveChild()));
    HWND selected = ActiveChild();
    EXPECT_EQ(GetFocus(), selected);
    Key(VK_RETURN);
    EXPECT_FALSE(IsIconic(selected));
    EXPECT_EQ(ActiveChild(), selected);
    EXPECT_EQ(GetFocus(), selected);

    // Minimise every child: the last one stays the active child, with the focus.
    for (HWND h : {m_a, m_b, m_c})
        SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    win16::RunUntilIdle();
    HWND last = ActiveChild();
    ASSERT_TRUE(IsIconic(last));
    EXPECT_EQ(GetFocus(), last);
    Key(VK_RETURN);
    EXPECT_FALSE(IsIconic(last));
    EXPECT_EQ(GetFocus(), last);
}

}  // namespace
