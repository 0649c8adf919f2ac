// Message order of window creation, destruction and ShowWindow. Expected orders follow
// Windows (as recorded by conformance suites such as Wine's user32 msg.c), cut to the
// messages Windows 3.1 has.
#include "msg_recorder.h"

#include "win16/kernel/accounting.h"
#include "win16/win16.h"

namespace {

using namespace msgtest;

// Adds no behaviour of its own, so the sequences below show what the platform and DefWindowProc
// do. The anonymous namespace keeps it apart from the procedure of the same name in the show
// tests.
LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers "TestWindow" on a reset platform and offers one parent and one child shape, which the
// expected tables below are written for.
class WindowMessages : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = "TestWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    // The default style lacks WS_VISIBLE, so the parent stays hidden and its creation and
    // destruction bring no show or position messages.
    HWND MakeParent(DWORD style = WS_OVERLAPPEDWINDOW) {
        return CreateWindow("TestWindow", "parent", style, 10, 10, 300, 200, HWND(), HMENU(), HINSTANCE(), nullptr);
    }
    // The default id 7 is the one the destruction test looks up with GetDlgItem.
    HWND MakeChild(HWND parent, DWORD style = WS_CHILD | WS_VISIBLE, WORD id = 7) {
        return CreateWindow("TestWindow", "child", style, 5, 5, 50, 40, parent, HMENU(id), HINSTANCE(), nullptr);
    }
};

// WM_SIZE and WM_MOVE lack the defwinproc flag, since creation sends them itself and not through
// WM_WINDOWPOSCHANGED. The parent hears of the child before it is shown; the last three entries
// are there because the child has WS_VISIBLE.
const Expected kCreateChild[] = {
    {WM_NCCREATE, sent},
    {WM_NCCALCSIZE, sent | wparam, FALSE},
    {WM_CREATE, sent},
    {WM_SIZE, sent | wparam, SIZE_RESTORED},
    {WM_MOVE, sent},
    {WM_PARENTNOTIFY, sent | parent | wparam, WM_CREATE},
    {WM_SHOWWINDOW, sent | wparam, TRUE},
    {WM_WINDOWPOSCHANGING, sent},
    {WM_WINDOWPOSCHANGED, sent},
};

// WM_GETMINMAXINFO comes even before WM_NCCREATE, so a procedure must cope with it before any
// setup made there.
const Expected kCreateOverlapped[] = {
    {WM_GETMINMAXINFO, sent},
    {WM_NCCREATE, sent},
    {WM_NCCALCSIZE, sent | wparam, FALSE},
    {WM_CREATE, sent},
    {WM_SIZE, sent | wparam, SIZE_RESTORED},
    {WM_MOVE, sent},
};

// The parent is told first, while the child is still whole. The child is then hidden, since it has
// WS_VISIBLE, although its parent was never shown.
const Expected kDestroyChild[] = {
    {WM_PARENTNOTIFY, sent | parent | wparam, WM_DESTROY},
    {WM_SHOWWINDOW, sent | wparam, FALSE},
    {WM_WINDOWPOSCHANGING, sent},
    {WM_WINDOWPOSCHANGED, sent},
    {WM_DESTROY, sent},
    {WM_NCDESTROY, sent},
};

// A hidden parent with one child: WM_DESTROY parent first, WM_NCDESTROY child first.
const Expected kDestroyParentWithChild[] = {
    {WM_DESTROY, sent | parent},
    {WM_DESTROY, sent},
    {WM_NCDESTROY, sent},
    {WM_NCDESTROY, sent | parent},
};

TEST_F(WindowMessages, CreationSendsTheMessagesInOrderAndTellsTheParent) {
    // No window is watched, so all are recorded; a handle isn't known until CreateWindow returns,
    // too late to catch its creation messages.
    Recorder rec;
    HWND parent = MakeParent();
    ASSERT_TRUE(parent);
    EXPECT_TRUE(rec.Matches(kCreateOverlapped, "create overlapped"));
    rec.MarkParent(parent);
    HWND child = MakeChild(parent);
    ASSERT_TRUE(child);
    EXPECT_TRUE(rec.Matches(kCreateChild, "create child"));
    // The notification carries the child's handle and id.
    HWND second = MakeChild(parent, WS_CHILD, 9);
    // Without this flag the loop would pass when no notification had arrived at all.
    bool seen = false;
    for (const Recorded& r : rec.Log())
        if (r.message == WM_PARENTNOTIFY) {
            seen = true;
            EXPECT_EQ(LOWORD(r.lParam), second.value());
            EXPECT_EQ(HIWORD(r.lParam), 9);
        }
    EXPECT_TRUE(seen);
    DestroyWindow(parent);
}

// The log runs over both creation and destruction of the child, so the style must silence both
// notices.
TEST_F(WindowMessages, NoParentNotifyWhenTheChildAsksNotTo) {
    HWND parent = MakeParent();
    Recorder rec;
    rec.MarkParent(parent);
    HWND child = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "TestWindow", "", WS_CHILD, 0, 0, 10, 10, parent, HMENU(),
                                HINSTANCE(), nullptr);
    ASSERT_TRUE(child);
    DestroyWindow(child);
    for (const Recorded& r : rec.Log())
        EXPECT_NE(r.message, WM_PARENTNOTIFY);
    DestroyWindow(parent);
}

TEST_F(WindowMessages, DestroyingAChildTellsTheParentWhileTheChildStillExists) {
    HWND parent = MakeParent();
    HWND child = MakeChild(parent);
    Recorder rec;
    rec.MarkParent(parent);
    // The parent's procedure looks at the child during the notice.
    static HWND s_child;
    // Statics let the hook, a lambda without captures, reach these values. They outlive the test
    // body, so both are set again on each run.
    static bool s_existed;
    s_child = child;
    s_existed = false;
    // Looks at the child during the notice itself: it must still be a window and still be found
    // under its parent by id 7. After DestroyWindow returns it would be too late to ask.
    int hook = win16::AddTraceHook([](const win16::TraceEvent& e) {
        if (e.kind == win16::TraceEvent::Kind::Call && e.message == WM_PARENTNOTIFY && e.wParam == WM_DESTROY)
            s_existed = IsWindow(s_child) && GetDlgItem(GetParent(s_child), 7) == s_child;
    });
    EXPECT_TRUE(DestroyWindow(child));
    win16::RemoveTraceHook(hook);
    EXPECT_TRUE(s_existed);
    EXPECT_TRUE(rec.Matches(kDestroyChild, "destroy child"));
    EXPECT_FALSE(IsWindow(child));
    // A second destruction of the same handle must fail and not find the old window.
    EXPECT_FALSE(DestroyWindow(child));
    DestroyWindow(parent);
}

TEST_F(WindowMessages, DestroyingAParentDestroysParentFirstThenFreesChildrenFirst) {
    HWND parent = MakeParent();
    HWND child = MakeChild(parent);
    Recorder rec;
    rec.MarkParent(parent);
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_TRUE(rec.Matches(kDestroyParentWithChild, "destroy parent"));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(parent));
    // The count of windows held must be back to zero, which also covers one that lost its handle
    // but was never released.
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Window), 0);
}

// A procedure that refuses its creation at one of the two steps.
UINT s_refuseAt;

LRESULT RefusingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The two steps refuse differently: WM_NCCREATE with FALSE, WM_CREATE with -1. A 0 from
    // WM_CREATE would let the creation go on.
    if (msg == s_refuseAt)
        return msg == WM_NCCREATE ? FALSE : -1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(WindowMessages, ARefusedCreationLeavesNoWindowBehind) {
    WNDCLASS wc;
    wc.lpfnWndProc = RefusingProc;
    wc.lpszClassName = "Refusing";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND frame = MakeParent();
    struct Case {
        UINT refuseAt;
        std::vector<Expected> seq;
    } cases[] = {
        {WM_NCCREATE, {{WM_NCCREATE, sent}}},
        // WM_CREATE's -1 destroys the window the ordinary way, telling the parent.
        {WM_CREATE,
         {{WM_NCCREATE, sent},
          {WM_NCCALCSIZE, sent},
          {WM_CREATE, sent},
          {WM_PARENTNOTIFY, sent | parent | wparam, WM_DESTROY},
          {WM_DESTROY, sent},
          {WM_NCDESTROY, sent}}},
    };
    // Each case gets a new Recorder, made before the call because the refused window's handle is
    // never returned and so can't be watched.
    for (const Case& c : cases) {
        s_refuseAt = c.refuseAt;
        Recorder rec;
        rec.MarkParent(frame);
        HWND hwnd = CreateWindow("Refusing", "", WS_CHILD, 0, 0, 10, 10, frame, HMENU(1), HINSTANCE(), nullptr);
        EXPECT_EQ(hwnd, HWND());
        EXPECT_TRUE(rec.Matches(c.seq, win16::MessageName(c.refuseAt).c_str()));
        // A null result alone would not show that the half-made child was unlinked from its
        // parent.
        EXPECT_EQ(GetWindow(frame, GW_CHILD), HWND());
    }
    DestroyWindow(frame);
    EXPECT_EQ(win16::HeldBy("SYSTEM", win16::Held::Window), 0);
    // Nothing is made of an unknown class, or of a child without a parent.
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_OVERLAPPED, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr), HWND());
    // The class is registered, so only the missing parent can make this fail.
    EXPECT_EQ(CreateWindow("TestWindow", "", WS_CHILD, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr), HWND());
}

TEST_F(WindowMessages, ParentNotifyClimbsToEveryAncestor) {
    HWND top = MakeParent();
    HWND middle = MakeChild(top, WS_CHILD, 1);
    Recorder rec;
    rec.MarkParent(middle);
    rec.MarkParent(top);
    // Here the marks come first, when the watch list is still empty, so both ancestors have to be
    // watched explicitly. The leaf is left out, which keeps its own creation messages from the
    // log.
    rec.Watch(middle);
    rec.Watch(top);
    HWND leaf = MakeChild(middle, WS_CHILD, 2);
    // Built after the creation because it needs the leaf's handle. Both entries are the same and
    // name no window, so they prove two notices about the leaf but not which ancestor was told
    // first.
    const Expected kSeq[] = {
        {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_CREATE, MAKELPARAM(leaf.value(), 2)},
        {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_CREATE, MAKELPARAM(leaf.value(), 2)},
    };
    EXPECT_TRUE(rec.Matches(kSeq, "two ancestors"));
    DestroyWindow(top);
}

}  // namespace
