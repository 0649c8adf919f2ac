// ShowWindow with each show command, focus changes, a subclassed window passing messages
// on, posted against sent ordering and WM_PAINT coming last. Expected orders follow
// Windows as conformance suites (Wine's user32 msg.c) record it, without the messages
// Windows 3.1 does not have (and with WM_SIZE/WM_MOVE at creation, as 3.1 sends them).
#include "msg_recorder.h"

#include "win16/win16.h"

namespace {

using namespace msgtest;

// Hands every message straight to DefWindowProc and logs nothing itself: the Recorder learns of
// each delivery through the trace hook. What DefWindowProc sends while it runs comes back in here
// and is logged with the defwinproc flag, as with the WM_MOVE and WM_SIZE that follow
// WM_WINDOWPOSCHANGED.
LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Gives each test a freshly reset platform with "TestWindow" registered, plus helpers to make a
// window and drain the queue.
class ShowMessages : public PlatformTest {
protected:
    void SetUp() override {
        // The base SetUp resets the platform, so it has to run before the class is registered; a
        // later reset would take the class away again.
        PlatformTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = "TestWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    // Every window starts at (10,10), 200 by 150, which makes its rectangle {10, 10, 210, 160};
    // the rectangle checks below depend on these numbers. The id travels in the menu argument,
    // where CreateWindow takes a child's identifier.
    HWND Make(LPCSTR title, DWORD style, HWND parent = HWND(), WORD id = 0) {
        return CreateWindow("TestWindow", title, style, 10, 10, 200, 150, parent, HMENU(id), HINSTANCE(), nullptr);
    }
    // Dispatches until PeekMessage finds nothing more for any window. WM_PAINT comes back as long
    // as a window has an invalid area, so the loop ends because DefWindowProc validates the window
    // when it handles the paint.
    static void Pump() {
        MSG m;
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
};

// One step of a walk through the show commands of a window beside another, active one.
struct ShowStep {
    const char* name;
    int cmd;
    // Messages expected at the watched window only; an empty list demands that the command sends
    // it nothing.
    std::vector<Expected> seq;
    // State wanted after the command. A false `active` says only that this window is not the
    // active one, not which window is.
    bool visible, iconic, zoomed, active;
};

// The steps share one window and each starts from the state the previous one left, so they can't
// be reordered or dropped singly. The last SW_RESTORE, for example, expects a maximised window
// only because SW_SHOWMAXIMIZED came before the icon.
TEST_F(ShowMessages, EveryShowCommandSendsItsMessagesAndLeavesItsState) {
    // The visible window takes the activation, and the second is created without WS_VISIBLE so
    // that the first step really begins from hidden. The other window also stands ready to become
    // active when this one is hidden or minimised.
    HWND other = Make("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND hwnd = Make("w", WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(GetActiveWindow(), other);
    // A wParam or lParam value counts only where its flag is given. In the SW_SHOWMINIMIZED step
    // the lParam of WM_ACTIVATE packs the window losing the activation in the low word and 1, for
    // minimised, in the high word. No WM_SETFOCUS is listed there, since the icon becomes active
    // without taking the focus; SW_RESTORE brings it later.
    const std::vector<ShowStep> steps = {
        {"SW_SHOWNORMAL from hidden", SW_SHOWNORMAL,
         {{WM_SHOWWINDOW, sent | wparam, TRUE},
          {WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam | optional, TRUE},
          {WM_NCACTIVATE, sent | wparam, TRUE},
          {WM_ACTIVATE, sent | wparam, WA_ACTIVE},
          {WM_SETFOCUS, sent | defwinproc},
          {WM_WINDOWPOSCHANGED, sent}},
         true, false, false, true},
        {"SW_SHOW when shown does nothing", SW_SHOW, {}, true, false, false, true},
        {"SW_HIDE of the active window", SW_HIDE,
         {{WM_SHOWWINDOW, sent | wparam, FALSE},
          {WM_WINDOWPOSCHANGING, sent},
          {WM_WINDOWPOSCHANGED, sent},
          {WM_NCACTIVATE, sent | wparam, FALSE},
          {WM_ACTIVATE, sent | wparam, WA_INACTIVE},
          {WM_KILLFOCUS, sent | defwinproc}},
         false, false, false, false},
        {"SW_SHOWNOACTIVATE", SW_SHOWNOACTIVATE,
         {{WM_SHOWWINDOW, sent | wparam, TRUE},
          {WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam | optional, TRUE},
          {WM_WINDOWPOSCHANGED, sent}},
         true, false, false, false},
        {"SW_SHOWMINIMIZED activates the icon", SW_SHOWMINIMIZED,
         {{WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam, TRUE},
          {WM_NCACTIVATE, sent | wparam, TRUE},
          {WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, MAKELPARAM(other.value(), 1)},
          {WM_WINDOWPOSCHANGED, sent},
          {WM_MOVE, sent | defwinproc},
          {WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_MINIMIZED, MAKELPARAM(36, 36)}},
         true, true, false, true},
        {"SW_RESTORE", SW_RESTORE,
         {{WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam, TRUE},
          {WM_WINDOWPOSCHANGED, sent},
          {WM_MOVE, sent | defwinproc},
          {WM_SIZE, sent | defwinproc | wparam, SIZE_RESTORED},
          // the active window, opened from its icon, takes the focus back
          {WM_SETFOCUS, sent}},
         true, false, false, true},
        {"SW_MINIMIZE activates the next window", SW_MINIMIZE,
         {{WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam, TRUE},
          {WM_WINDOWPOSCHANGED, sent},
          {WM_MOVE, sent | defwinproc},
          {WM_SIZE, sent | defwinproc | wparam, SIZE_MINIMIZED},
          {WM_NCACTIVATE, sent | wparam, FALSE},
          {WM_ACTIVATE, sent | wparam, WA_INACTIVE},
          {WM_KILLFOCUS, sent | defwinproc}},
         true, true, false, false},
        {"SW_SHOWMAXIMIZED from minimised", SW_SHOWMAXIMIZED,
         {{WM_GETMINMAXINFO, sent},
          {WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam, TRUE},
          {WM_NCACTIVATE, sent | wparam, TRUE},
          {WM_ACTIVATE, sent | wparam, WA_ACTIVE},
          {WM_SETFOCUS, sent | defwinproc},
          {WM_WINDOWPOSCHANGED, sent},
          {WM_MOVE, sent | defwinproc},
          {WM_SIZE, sent | defwinproc | wparam, SIZE_MAXIMIZED}},
         true, false, true, true},
        {"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE,
         {{WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam, TRUE},
          {WM_WINDOWPOSCHANGED, sent},
          {WM_MOVE, sent | defwinproc},
          {WM_SIZE, sent | defwinproc | wparam, SIZE_MINIMIZED},
          {WM_NCACTIVATE, sent | wparam, FALSE},
          {WM_ACTIVATE, sent | wparam, WA_INACTIVE},
          // the newly active window takes the focus in its DefWindowProc
          {WM_KILLFOCUS, sent | defwinproc}},
         true, true, false, false},
        {"SW_SHOWNA when shown changes nothing visible", SW_SHOWNA,
         {{WM_WINDOWPOSCHANGING, sent}, {WM_WINDOWPOSCHANGED, sent}},
         true, true, false, false},
        {"SW_RESTORE of an icon that was maximised", SW_RESTORE,
         {{WM_GETMINMAXINFO, sent},
          {WM_WINDOWPOSCHANGING, sent},
          {WM_NCCALCSIZE, sent | wparam, TRUE},
          {WM_NCACTIVATE, sent | wparam, TRUE},
          {WM_ACTIVATE, sent | wparam, WA_ACTIVE},
          {WM_SETFOCUS, sent | defwinproc},
          {WM_WINDOWPOSCHANGED, sent},
          {WM_MOVE, sent | defwinproc},
          {WM_SIZE, sent | defwinproc | wparam, SIZE_MAXIMIZED}},
         true, false, true, true},
    };
    // Created after both windows, so their creation messages never reach the log.
    Recorder rec;
    // The other window gets activation messages of its own during these steps; leaving it
    // unwatched keeps them out of the sequences.
    rec.Watch(hwnd);
    for (const ShowStep& step : steps) {
        rec.Clear();
        ShowWindow(hwnd, step.cmd);
        EXPECT_TRUE(rec.Matches(step.seq, step.name));
        // The API answers with a BOOL, so comparing with 0 first turns it into the bool the table
        // holds.
        EXPECT_EQ(IsWindowVisible(hwnd) != 0, step.visible) << step.name;
        EXPECT_EQ(IsIconic(hwnd) != 0, step.iconic) << step.name;
        EXPECT_EQ(IsZoomed(hwnd) != 0, step.zoomed) << step.name;
        EXPECT_EQ(GetActiveWindow() == hwnd, step.active) << step.name;
        // An icon is 36 by 36 here, the same size that the WM_SIZE of the SW_SHOWMINIMIZED step
        // reports in its lParam.
        if (step.iconic) {
            RECT r;
            GetWindowRect(hwnd, &r);
            EXPECT_EQ(r.right - r.left, 36) << step.name;
            EXPECT_EQ(r.bottom - r.top, 36) << step.name;
        }
    }
    // The normal rectangle survived the trip through minimised and maximised.
    ShowWindow(hwnd, SW_RESTORE);
    RECT r;
    GetWindowRect(hwnd, &r);
    // The last step left the window maximised, so this restore has to bring back the rectangle
    // from creation: 10 + 200 = 210 and 10 + 150 = 160.
    EXPECT_EQ(r, (RECT{10, 10, 210, 160}));
    WINDOWPLACEMENT wp;
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(GetWindowPlacement(hwnd, &wp));
    EXPECT_EQ(wp.showCmd, SW_SHOWMINIMIZED);
    // While the window is an icon, the placement still reports the normal rectangle, not the 36 by
    // 36 one on the screen.
    EXPECT_EQ(wp.rcNormalPosition, (RECT{10, 10, 210, 160}));
}

// Changes the normal rectangle and the show state in one call, then restores the window to prove
// that the rectangle was kept while it was maximised.
TEST_F(ShowMessages, PlacementRestoresTheNormalRectangleAndShowState) {
    HWND hwnd = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    WINDOWPLACEMENT wp;
    ASSERT_TRUE(GetWindowPlacement(hwnd, &wp));
    EXPECT_EQ(wp.showCmd, SW_SHOWNORMAL);
    // The new rectangle is 300 by 200 at (30,40), different from the creation one in both place
    // and size, so a stale value can't pass the check.
    wp.rcNormalPosition = {30, 40, 330, 240};
    wp.showCmd = SW_SHOWMAXIMIZED;
    ASSERT_TRUE(SetWindowPlacement(hwnd, &wp));
    EXPECT_TRUE(IsZoomed(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r, (RECT{30, 40, 330, 240}));
    // No window has this handle, so the call must fail.
    EXPECT_FALSE(GetWindowPlacement(HWND(WORD(0x4321)), &wp));
}

// Follows the focus from frame to child, between children, to no window and back to the frame.
// SetFocus returns the previous holder, which is checked along with the messages.
TEST_F(ShowMessages, FocusMovesWithKillFocusThenSetFocus) {
    HWND frame = Make("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, frame, 1);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, frame, 2);
    // Showing the frame activated it and gave it the focus; the children, though visible, did not
    // take it.
    ASSERT_EQ(GetFocus(), frame);
    Recorder rec;
    rec.Watch(a);
    rec.Watch(b);
    // MarkParent watches the frame too, but only because the watch list already has entries.
    // Called before the two Watch calls, it would mark the frame without watching it, and the
    // frame's messages would be dropped.
    rec.MarkParent(frame);
    // Destroying a child further down notifies the frame, which has no place in a focus sequence.
    rec.Ignore(WM_PARENTNOTIFY);
    EXPECT_EQ(SetFocus(a), frame);
    // Each message names the other side: WM_KILLFOCUS carries the window gaining the focus and
    // WM_SETFOCUS the one losing it. The loser is told first.
    const Expected toA[] = {
        {WM_KILLFOCUS, sent | parent | wparam, a.value()},
        {WM_SETFOCUS, sent | wparam, frame.value()},
    };
    EXPECT_TRUE(rec.Matches(toA, "frame to a"));
    EXPECT_EQ(SetFocus(b), a);
    const Expected toB[] = {
        {WM_KILLFOCUS, sent | wparam, b.value()},
        {WM_SETFOCUS, sent | wparam, a.value()},
    };
    EXPECT_TRUE(rec.Matches(toB, "a to b"));
    EXPECT_EQ(SetFocus(b), b);
    // Setting the focus where it already is returns the same window and sends nothing.
    EXPECT_TRUE(rec.Matches(std::vector<Expected>{}, "to itself"));

    // Disabling the focus window takes the focus away.
    EnableWindow(b, FALSE);
    // With the wparam flag the 0 is really compared: no window gains the focus, so WM_KILLFOCUS
    // names none.
    const Expected disable[] = {
        {WM_CANCELMODE, sent},
        {WM_KILLFOCUS, sent | wparam, 0},
        {WM_ENABLE, sent | wparam, FALSE},
    };
    EXPECT_TRUE(rec.Matches(disable, "disable the focus"));
    EXPECT_EQ(GetFocus(), HWND());
    // EnableWindow returns whether the window was disabled before the call, so the same call gives
    // TRUE and then FALSE.
    EXPECT_TRUE(EnableWindow(b, TRUE));   // it was disabled
    EXPECT_FALSE(EnableWindow(b, TRUE));  // it was not
    rec.Clear();

    // Destroying the focus window gives the focus to its frame first.
    SetFocus(a);
    // Drops the focus messages just caused, leaving only those of the destruction.
    rec.Clear();
    DestroyWindow(a);
    // The child is hidden first, then loses the focus while it still exists, and only then gets
    // WM_DESTROY. The WM_SETFOCUS entry is the frame's, so it carries the parent flag; its wParam
    // is not compared.
    const Expected destroy[] = {
        {WM_SHOWWINDOW, sent | wparam, FALSE},
        {WM_WINDOWPOSCHANGING, sent},
        {WM_WINDOWPOSCHANGED, sent},
        {WM_KILLFOCUS, sent | wparam, frame.value()},
        {WM_SETFOCUS, sent | parent},
        {WM_DESTROY, sent},
        {WM_NCDESTROY, sent},
    };
    EXPECT_TRUE(rec.Matches(destroy, "destroy the focus"));
    EXPECT_EQ(GetFocus(), frame);
}

// The original procedure of a subclassed window, answering with values the subclass must
// hand back unchanged.
LRESULT OriginalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The answer mixes all three arguments, so a changed or lost one shows in the result: WM_USER
    // + 5 with 7 and 9 gives 5 * 1000 + 7 + 9 = 5016. The cast comes before the multiplication so
    // that it is done in LRESULT.
    if (msg >= WM_USER)
        return LRESULT(msg - WM_USER) * 1000 + wParam + lParam;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A window procedure gets no user argument, so the procedure to call next is kept here. It must be
// set before PassingProc receives its first message.
WNDPROC s_original;

// Relays through CallWindowProc and returns its result untouched. The trace reports the relayed
// call with passedOn set, which is how the test below tells the two calls apart and why a Recorder
// logs a message only once.
LRESULT PassingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(s_original, hwnd, msg, wParam, lParam);
}

TEST_F(ShowMessages, ASubclassPassesEveryMessageOnceWithItsArgumentsAndResult) {
    WNDCLASS wc;
    wc.lpfnWndProc = OriginalProc;
    wc.lpszClassName = "Original";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND frame = Make("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND hwnd = CreateWindow("Original", "x", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame, HMENU(3), HINSTANCE(),
                             nullptr);
    // The returned value is the procedure being replaced, which PassingProc needs.
    s_original = (WNDPROC)SetWindowLong(hwnd, GWL_WNDPROC, PassingProc);
    ASSERT_EQ(s_original, WNDPROC(OriginalProc));
    EXPECT_EQ(WNDPROC(GetWindowLong(hwnd, GWL_WNDPROC)), WNDPROC(PassingProc));

    struct Call {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    };
    std::vector<Call> delivered, passed;
    // The lambda holds references to locals of this test, so the hook must be removed before they
    // go out of scope.
    int hook = win16::AddTraceHook([&](const win16::TraceEvent& e) {
        if (e.hwnd != hwnd)
            return;
        // Calls to PassingProc go into one list and its calls to OriginalProc into the other. Each
        // message is relayed before anything nested inside it can be sent, so the lists keep the
        // same order and can be compared index by index.
        auto& list = e.passedOn ? passed : delivered;
        if (e.kind == win16::TraceEvent::Kind::Call)
            list.push_back({e.message, e.wParam, e.lParam});
    });
    std::vector<LRESULT> results;
    results.push_back(SendMessage(hwnd, WM_USER + 5, 7, 9));
    // 100000 does not fit in 16 bits, so the expected 101000 shows that neither the lParam nor the
    // result is cut to a word on the way.
    results.push_back(SendMessage(hwnd, WM_USER + 1, 0, 100000));
    SetWindowText(hwnd, "new");
    char text[8];
    GetWindowText(hwnd, text, sizeof text);
    // The next steps add a paint, a posted message and a hide, so messages from the queue and from
    // the window manager are relayed as well as direct sends.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER + 2, 1, 2);
    Pump();
    ShowWindow(hwnd, SW_HIDE);
    // Takes the subclass off while the hook still listens; the lists are compared after both are
    // gone.
    SetWindowLong(hwnd, GWL_WNDPROC, s_original);
    win16::RemoveTraceHook(hook);

    EXPECT_EQ(results[0], 5 * 1000 + 7 + 9);
    EXPECT_EQ(results[1], 1 * 1000 + 100000);
    EXPECT_STREQ(text, "new");
    // An ASSERT, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(delivered.size(), passed.size());
    // Two empty lists would also be equal; the minimum makes sure that there was traffic to
    // compare.
    ASSERT_GE(delivered.size(), 8u);
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        EXPECT_EQ(delivered[i].msg, passed[i].msg) << i;
        EXPECT_EQ(delivered[i].wp, passed[i].wp) << i;
        EXPECT_EQ(delivered[i].lp, passed[i].lp) << i;
    }
    DestroyWindow(frame);
}

// The four calls are made in a different order from the expected one, so the log shows the
// priority of each kind of message and not just the order of the calls.
TEST_F(ShowMessages, SentMessagesGoFirstPostedInOrderAndPaintLast) {
    HWND hwnd = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Pump();  // the first paint
    Recorder rec;
    rec.Watch(hwnd);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    // Only marks the area invalid. The WM_PAINT is produced once no posted message is left, so it
    // follows the one posted after this call.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    // Runs the procedure before returning, so it is logged ahead of everything Pump later takes
    // from the queue.
    SendMessage(hwnd, WM_USER + 3, 0, 0);
    Pump();
    // WM_PAINT counts as posted because it arrives through DispatchMessage. The background is
    // erased inside DefWindowProc's handling of it, hence the defwinproc flag.
    static const Expected kSeq[] = {
        {WM_USER + 3, sent},
        {WM_USER + 1, posted},
        {WM_USER + 2, posted},
        {WM_PAINT, posted},
        {WM_ERASEBKGND, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(kSeq, "sent, posted, paint"));
    // Painted once: nothing more comes.
    Pump();
    EXPECT_TRUE(rec.Matches(std::vector<Expected>{}, "nothing after the paint"));
}

// Changes place and size separately to show that each brings only its own message.
TEST_F(ShowMessages, WindowPositionsMoveAndSizeWithTheirMessages) {
    HWND hwnd = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Recorder rec;
    rec.Watch(hwnd);
    MoveWindow(hwnd, 20, 30, 200, 150, TRUE);  // moved only
    const Expected move[] = {
        {WM_WINDOWPOSCHANGING, sent},
        {WM_WINDOWPOSCHANGED, sent},
        {WM_MOVE, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(move, "move"));
    MoveWindow(hwnd, 20, 30, 300, 250, TRUE);  // sized only: the client does not move
    // Only a new size makes the frame recompute its client area, so WM_NCCALCSIZE appears here and
    // not in the move above.
    const Expected size[] = {
        {WM_WINDOWPOSCHANGING, sent},
        {WM_NCCALCSIZE, sent | wparam, TRUE},
        {WM_WINDOWPOSCHANGED, sent},
        {WM_SIZE, sent | defwinproc | wparam, SIZE_RESTORED},
    };
    EXPECT_TRUE(rec.Matches(size, "size"));
    RECT r, c;
    GetWindowRect(hwnd, &r);
    GetClientRect(hwnd, &c);
    // The edges follow from the last call: 20 + 300 = 320 and 30 + 250 = 280.
    EXPECT_EQ(r, (RECT{20, 30, 320, 280}));
    EXPECT_EQ(c.left, 0);
    // The client area starts at 0 in its own coordinates and is narrower than the window by the
    // frame.
    EXPECT_LT(c.right, 300);
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    // On the screen the client origin lies right of and below the window's corner (20,30), past
    // the border and the caption. Converting back must return exactly (0,0).
    EXPECT_GT(p.x, 20);
    EXPECT_GT(p.y, 30);
    ScreenToClient(hwnd, &p);
    EXPECT_EQ(p, (POINT{0, 0}));
}

// Minimising an owner hides its visible popups and restoring it shows them again; one that was
// hidden beforehand must stay so.
TEST_F(ShowMessages, AnOwnersPopupsGoWithItIntoTheIconAndComeBack) {
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND popup = Make("popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, owner);
    HWND hidden = Make("hidden", WS_POPUP, owner);  // was not shown: stays hidden
    Recorder rec;
    rec.Watch(popup);
    // The hidden popup is watched as well: a show or position message sent to it would appear in
    // the log as an extra entry and fail the comparison.
    rec.Watch(hidden);
    // Activation and focus also move in these steps, but they are not what this test is about, so
    // they are filtered out.
    rec.Ignore(WM_NCACTIVATE);
    rec.Ignore(WM_ACTIVATE);
    rec.Ignore(WM_KILLFOCUS);
    rec.Ignore(WM_SETFOCUS);
    ShowWindow(owner, SW_MINIMIZE);
    // The owner's notice comes first, with SW_PARENTCLOSING as its reason. DefWindowProc answers
    // it by hiding the popup, which sends a second WM_SHOWWINDOW with reason 0, so that one and
    // the position messages carry the defwinproc flag.
    const Expected kClose[] = {
        {WM_SHOWWINDOW, sent | wparam | lparam, FALSE, SW_PARENTCLOSING},
        {WM_SHOWWINDOW, sent | defwinproc | wparam | lparam, FALSE, 0},
        {WM_WINDOWPOSCHANGING, sent | defwinproc},
        {WM_WINDOWPOSCHANGED, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(kClose, "owner minimised"));
    EXPECT_FALSE(IsWindowVisible(popup));
    ShowWindow(owner, SW_RESTORE);
    const Expected kOpen[] = {
        {WM_SHOWWINDOW, sent | wparam | lparam, TRUE, SW_PARENTOPENING},
        {WM_SHOWWINDOW, sent | defwinproc | wparam | lparam, TRUE, 0},
        {WM_WINDOWPOSCHANGING, sent | defwinproc},
        {WM_NCCALCSIZE, sent | defwinproc | optional},
        {WM_WINDOWPOSCHANGED, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(kOpen, "owner restored"));
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_FALSE(IsWindowVisible(hidden));
    // Destroying the owner takes the popups it owns with it.
    DestroyWindow(owner);
}

}  // namespace
