// Moving and sizing windows: where a press lands (WM_NCHITTEST) decides what DefWindowProc
// starts (WM_SYSCOMMAND SC_MOVE / SC_SIZE with the hit in the low bits, as Windows 3.1 sends
// them); the outline follows the mouse or the arrow keys on the screen, inverted, and goes
// without a trace; the window moves once, on release or Enter, within WM_GETMINMAXINFO's
// tracking sizes; Esc leaves it where it was. Icons move too, and MDI children stay in
// their client.
#include "gdi_test_util.h"
#include "msg_recorder.h"

#include "win16/gdi/icon_object.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/instance.h"
#include "win16/win16.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace msgtest;

// WM_GETMINMAXINFO's tracking sizes, when a test sets them (one instance runs at a time).
POINT g_minTrack{0, 0};
POINT g_maxTrack{0, 0};
HWND g_mdiClient;

LRESULT MoverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO && g_minTrack.x) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        mmi->ptMinTrackSize = g_minTrack;
        mmi->ptMaxTrackSize = g_maxTrack;
        return 0;
    }
    if (msg == WM_DESTROY && !GetParent(hwnd))
        PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefFrameProc(hwnd, g_mdiClient, msg, wParam, lParam);
}

LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// A black square: what an icon is dragged as.
HICON MakeIcon() {
    win16::IconImage image;
    image.color.assign(32 * 32, 0xFF000000);
    image.mask.assign(32 * 32, 0);
    return win16::CreateIconFromImage(std::move(image));
}

// One window, or with `mdi` a frame, its MDI client and one child.
int RunMover(HINSTANCE instance, int cmdShow, bool mdi) {
    WNDCLASS wc;
    wc.lpfnWndProc = MoverProc;
    wc.hInstance = instance;
    HICON icon = MakeIcon();
    wc.hIcon = icon;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Mover";
    RegisterClass(&wc);
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "MoverFrame";
    RegisterClass(&wc);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = "MoverChild";
    RegisterClass(&wc);
    if (mdi) {
        HWND frame = CreateWindow("MoverFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 400, 300,
                                  HWND(), HMENU(), instance, nullptr);
        CLIENTCREATESTRUCT ccs;
        ccs.idFirstChild = 100;
        RECT rc;
        GetClientRect(frame, &rc);
        g_mdiClient = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rc.right,
                                   rc.bottom, frame, HMENU(WORD(1)), instance, &ccs);
        ShowWindow(frame, cmdShow);
        MDICREATESTRUCT mcs;
        mcs.szClass = "MoverChild";
        mcs.szTitle = "Child";
        mcs.hOwner = instance;
        mcs.x = 20;
        mcs.y = 20;
        mcs.cx = 160;
        mcs.cy = 120;
        SendMessage(g_mdiClient, WM_MDICREATE, 0, LPARAM(&mcs));
    } else {
        HWND main = CreateWindow("Mover", "Mover", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, HWND(), HMENU(),
                                 instance, nullptr);
        ShowWindow(main, cmdShow);
    }
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        if (!g_mdiClient || !TranslateMDISysAccel(g_mdiClient, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    for (const char* name : {"Mover", "MoverFrame", "MoverChild"})
        UnregisterClass(name, instance);
    DestroyIcon(icon);
    return 0;
}

int MoverMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) { return RunMover(instance, cmdShow, false); }
int MdiMoverMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) { return RunMover(instance, cmdShow, true); }

POINT Pt(int x, int y) { return POINT{INT16(x), INT16(y)}; }

RECT WindowRectOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

std::string Show(const RECT& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "]";
}

class MoveSize : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        win16::SetScreenSize(640, 480);
        g_mdiClient = HWND();
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"MOVER", {}, MoverMain}));
        ASSERT_TRUE(win16::RegisterModule(win16::ModuleDesc{"MDIMOVER", {}, MdiMoverMain}));
    }
    void TearDown() override {
        g_minTrack = POINT{0, 0};
        PlatformTest::TearDown();
    }
    HWND StartPlain() {
        win16::StartProgram("MOVER", "C:\\MOVER.EXE", SW_SHOWNORMAL);
        win16::RunUntilIdle();
        return FindWindow("Mover", "Mover");
    }
    static void Press(POINT p) {
        win16::PostMouseMove(p);
        win16::PostMouseButton(win16::MouseButton::Left, true, p);
        win16::RunUntilIdle();
    }
    static void MoveMouse(POINT from, POINT to, int steps = 4) {
        for (int i = 1; i <= steps; ++i)
            win16::PostMouseMove(Pt(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        win16::RunUntilIdle();
    }
    static void Release(POINT p) {
        win16::PostMouseButton(win16::MouseButton::Left, false, p);
        win16::RunUntilIdle();
    }
    static void Drag(POINT from, POINT to) {
        Press(from);
        MoveMouse(from, to);
        Release(to);
    }
    static void Keys(std::initializer_list<WORD> keys) {
        for (WORD vk : keys) {
            win16::PostKeyEvent(vk, true);
            win16::PostKeyEvent(vk, false);
            win16::RunUntilIdle();
        }
    }
    static std::vector<std::uint32_t> Pixels() { return win16::Screen().pixels; }
};

// Where a press lands and what DefWindowProc makes of it: the caption moves, each edge and
// corner of a thick frame sizes with its WMSZ code in the low bits, the client gets the
// press itself. The window is at (100, 100) - (400, 300); the frame is 4 wide, the sizing
// corners reach 22 along the edges.
TEST_F(MoveSize, APressSteersByWhatTheHitTestAnswers) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    const RECT before = WindowRectOf(main);
    const struct {
        POINT p;
        int hit;
        WPARAM command;  // 0: no WM_SYSCOMMAND
    } cases[] = {
        {Pt(250, 110), HTCAPTION, SC_MOVE | HTCAPTION},
        {Pt(101, 200), HTLEFT, SC_SIZE | 1},
        {Pt(398, 200), HTRIGHT, SC_SIZE | 2},
        {Pt(250, 101), HTTOP, SC_SIZE | 3},
        {Pt(101, 101), HTTOPLEFT, SC_SIZE | 4},
        {Pt(398, 110), HTTOPRIGHT, SC_SIZE | 5},
        {Pt(250, 298), HTBOTTOM, SC_SIZE | 6},
        {Pt(110, 298), HTBOTTOMLEFT, SC_SIZE | 7},
        {Pt(398, 280), HTBOTTOMRIGHT, SC_SIZE | 8},
        {Pt(250, 200), HTCLIENT, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(c.p.x, c.p.y)), c.hit);
        Recorder rec;
        rec.Watch(main);
        for (UINT m : {WM_NCLBUTTONDOWN, WM_LBUTTONDOWN, WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED})
            rec.Only(m);
        Press(c.p);
        Release(c.p);
        win16::ForgetLastClick();
        std::vector<Expected> expected;
        if (c.command) {
            expected = {{WM_NCLBUTTONDOWN, posted | wparam, WPARAM(c.hit)},
                        {WM_SYSCOMMAND, sent | defwinproc | wparam, c.command},
                        {WM_GETMINMAXINFO, sent | defwinproc}};
        } else {
            expected = {{WM_LBUTTONDOWN, posted}};
        }
        EXPECT_TRUE(rec.Matches(expected, "press and release"));
        EXPECT_EQ(Show(WindowRectOf(main)), Show(before));  // nothing moved without the mouse moving
        EXPECT_FALSE(GetCapture());
    }
}

// The press that starts a move does not keep a quick second one from being a double click:
// a double click on the caption still maximises, one on the maximised caption restores.
TEST_F(MoveSize, ADoubleClickOnTheCaptionStillMaximisesAndRestores) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    for (bool zoomedAfter : {true, false}) {
        RECT r = WindowRectOf(main);
        const POINT caption = Pt((r.left + r.right) / 2, r.top + 10);
        for (int i = 0; i < 2; ++i) {
            Press(caption);
            Release(caption);
        }
        win16::ForgetLastClick();
        EXPECT_EQ(bool(IsZoomed(main)), zoomedAfter);
        EXPECT_FALSE(GetCapture());
    }
    EXPECT_EQ(Show(WindowRectOf(main)), Show(RECT{100, 100, 400, 300}));
}

// Windows 3.1's order: the move is one SetWindowPos after the button comes up, then the
// window repaints. The mouse moves in between go to the tracking loop, not to the window.
TEST_F(MoveSize, DraggingTheCaptionMovesTheWindowOnceOnRelease) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    Recorder rec;
    rec.Watch(main);
    for (UINT m : {WM_NCHITTEST, WM_GETTEXT, WM_SETCURSOR, WM_NCMOUSEMOVE})
        rec.Ignore(m);
    Drag(Pt(250, 110), Pt(290, 70));
    EXPECT_EQ(Show(WindowRectOf(main)), Show(RECT{140, 60, 440, 260}));
    const Expected kMove[] = {
        {WM_NCLBUTTONDOWN, posted | wparam, HTCAPTION},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOVE | HTCAPTION},
        {WM_GETMINMAXINFO, sent | defwinproc},
        {WM_WINDOWPOSCHANGING, sent | defwinproc},
        {WM_WINDOWPOSCHANGED, sent | defwinproc},
        {WM_MOVE, sent | defwinproc | lparam, 0, MAKELPARAM(144, 83)},
        {WM_PAINT, posted},
        {WM_NCPAINT, sent | defwinproc},
        {WM_ERASEBKGND, sent | defwinproc},
    };
    EXPECT_TRUE(rec.Matches(kMove, "drag the caption"));
}

// While the mouse holds the caption the window stays and an outline, inverted, shows where
// it would go; Esc takes the outline away pixel for pixel and leaves the window.
TEST_F(MoveSize, TheOutlineIsInvertedAndEscCancelsWithoutATrace) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    const std::vector<std::uint32_t> before = Pixels();
    Press(Pt(250, 110));
    MoveMouse(Pt(250, 110), Pt(200, 150));
    EXPECT_EQ(Show(WindowRectOf(main)), Show(RECT{100, 100, 400, 300}));
    EXPECT_EQ(GetCapture(), main);
    // The outline of (50, 140) - (350, 340), a band as wide as the thick frame: inverted there,
    // untouched just inside it.
    const win16::Surface& s = win16::Screen();
    const std::size_t w = std::size_t(s.width);
    for (POINT p : {Pt(50, 140), Pt(53, 200), Pt(349, 339), Pt(200, 143), Pt(346, 250)})
        EXPECT_EQ(s.At(p.x, p.y), before[std::size_t(p.y) * w + std::size_t(p.x)] ^ 0xFFFFFFu) << p.x << "," << p.y;
    for (POINT p : {Pt(54, 200), Pt(200, 144), Pt(49, 200)})
        EXPECT_EQ(s.At(p.x, p.y), before[std::size_t(p.y) * w + std::size_t(p.x)]) << p.x << "," << p.y;

    Keys({VK_ESCAPE});
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(Show(WindowRectOf(main)), Show(RECT{100, 100, 400, 300}));
    EXPECT_TRUE(Pixels() == before);
    Release(Pt(200, 150));
    EXPECT_EQ(Show(WindowRectOf(main)), Show(RECT{100, 100, 400, 300}));
}

// Sizing by each edge within the tracking sizes the window asks for; the opposite edges stay.
TEST_F(MoveSize, SizingFollowsTheEdgeWithinTheTrackingSizes) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    g_minTrack = POINT{200, 150};
    g_maxTrack = POINT{360, 280};
    const struct {
        const char* what;
        POINT from, to;
        RECT expected;
    } cases[] = {
        {"bottom-right, freely", Pt(398, 298), Pt(418, 308), RECT{100, 100, 420, 310}},
        {"bottom-right, past the largest", Pt(418, 308), Pt(600, 450), RECT{100, 100, 460, 380}},
        {"left, past the smallest", Pt(101, 200), Pt(400, 200), RECT{260, 100, 460, 380}},
        {"top, downwards", Pt(300, 101), Pt(300, 141), RECT{260, 140, 460, 380}},
        {"top-left, back a little", Pt(261, 141), Pt(251, 131), RECT{250, 130, 460, 380}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder rec;
        rec.Watch(main);
        rec.Only(WM_SIZE);
        Drag(c.from, c.to);
        win16::ForgetLastClick();
        ASSERT_EQ(Show(WindowRectOf(main)), Show(c.expected));
        RECT client;
        GetClientRect(main, &client);
        const Expected kSize[] = {
            {WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom)}};
        EXPECT_TRUE(rec.Matches(kSize, "one WM_SIZE with the new client size"));
    }
}

// From the system menu: arrows move the outline eight pixels, Enter accepts, Esc cancels;
// a size's first arrow picks the edge that then moves.
TEST_F(MoveSize, TheKeyboardMovesAndSizes) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    const struct {
        const char* what;
        WPARAM command;
        std::initializer_list<WORD> keys;
        RECT expected;  // from (100, 100) - (400, 300)
    } cases[] = {
        {"move right twice and down", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, RECT{116, 108, 416, 308}},
        {"move, then Esc", SC_MOVE, {VK_LEFT, VK_UP, VK_ESCAPE}, RECT{100, 100, 400, 300}},
        {"size the left edge out", SC_SIZE, {VK_LEFT, VK_LEFT, VK_LEFT, VK_RETURN}, RECT{84, 100, 400, 300}},
        {"size the bottom edge up", SC_SIZE, {VK_DOWN, VK_UP, VK_RETURN}, RECT{100, 100, 400, 292}},
        {"size, Enter before an edge", SC_SIZE, {VK_RETURN}, RECT{100, 100, 400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveWindow(main, 100, 100, 300, 200, TRUE);
        win16::RunUntilIdle();
        Recorder rec;
        rec.Watch(main);
        rec.Only(WM_SYSCOMMAND);
        rec.Only(WM_GETMINMAXINFO);
        rec.Only(WM_WINDOWPOSCHANGED);
        PostMessage(main, WM_SYSCOMMAND, c.command, 0);
        win16::RunUntilIdle();
        EXPECT_EQ(GetCapture(), main);
        Keys(c.keys);
        EXPECT_FALSE(GetCapture());
        EXPECT_EQ(Show(WindowRectOf(main)), Show(c.expected));
        const RECT start{100, 100, 400, 300};
        const bool moved = !EqualRect(&c.expected, &start);
        std::vector<Expected> expected = {{WM_SYSCOMMAND, posted | wparam, c.command},
                                          {WM_GETMINMAXINFO, sent | defwinproc}};
        if (moved)
            expected.push_back({WM_WINDOWPOSCHANGED, sent | defwinproc});
        EXPECT_TRUE(rec.Matches(expected, "keyboard"));
    }
}

// A maximised window neither moves nor sizes; a window without a thick frame moves only.
TEST_F(MoveSize, MoveAndSizeApplyOnlyWhereWindows31AllowsThem) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    ShowWindow(main, SW_MAXIMIZE);
    win16::RunUntilIdle();
    const RECT zoomed = WindowRectOf(main);
    for (WPARAM command : {WPARAM(SC_MOVE), WPARAM(SC_SIZE)}) {
        PostMessage(main, WM_SYSCOMMAND, command, 0);
        win16::RunUntilIdle();
        EXPECT_FALSE(GetCapture());
    }
    EXPECT_EQ(Show(WindowRectOf(main)), Show(zoomed));
    ShowWindow(main, SW_RESTORE);
    SetWindowLong(main, GWL_STYLE, GetWindowLong(main, GWL_STYLE) & ~WS_THICKFRAME);
    PostMessage(main, WM_SYSCOMMAND, SC_SIZE, 0);
    win16::RunUntilIdle();
    EXPECT_FALSE(GetCapture());
    PostMessage(main, WM_SYSCOMMAND, SC_MOVE, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(GetCapture(), main);
    Keys({VK_ESCAPE});
}

// An icon is dragged as its image (WM_QUERYDRAGICON), lands where it is let go, and comes
// back to that place when the window is minimised again.
TEST_F(MoveSize, AnIconIsDraggedAsItsImageAndKeepsItsNewPlace) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    ShowWindow(main, SW_MINIMIZE);
    win16::RunUntilIdle();
    const RECT icon = WindowRectOf(main);
    const POINT centre = Pt(icon.left + 18, icon.top + 18);
    Recorder rec;
    rec.Watch(main);
    for (UINT m : {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_QUERYDRAGICON, WM_MOVE})
        rec.Only(m);
    const std::vector<std::uint32_t> before = Pixels();
    Press(centre);
    MoveMouse(centre, Pt(300, 200));
    EXPECT_FALSE(Pixels() == before);  // the image follows the mouse
    Release(Pt(300, 200));
    const RECT moved = WindowRectOf(main);
    EXPECT_EQ(Show(moved), Show(RECT{282, 182, 318, 218}));
    const Expected kDrag[] = {
        {WM_NCLBUTTONDOWN, posted | wparam, HTCAPTION},
        {WM_SYSCOMMAND, sent | defwinproc | wparam, SC_MOVE | HTCAPTION},
        {WM_GETMINMAXINFO, sent | defwinproc},
        {WM_QUERYDRAGICON, sent | defwinproc},
        {WM_MOVE, sent | defwinproc | lparam, 0, MAKELPARAM(282, 182)},
    };
    EXPECT_TRUE(rec.Matches(kDrag, "drag the icon"));
    ShowWindow(main, SW_RESTORE);
    ShowWindow(main, SW_MINIMIZE);
    win16::RunUntilIdle();
    EXPECT_EQ(Show(WindowRectOf(main)), Show(moved));
}

// An MDI child's outline and the child itself stay inside the MDI client, however far the
// mouse goes.
TEST_F(MoveSize, AnMdiChildMovesInsideItsClient) {
    win16::StartProgram("MDIMOVER", "C:\\MDIMOVER.EXE", SW_SHOWNORMAL);
    win16::RunUntilIdle();
    HWND frame = FindWindow("MoverFrame", "Frame");
    ASSERT_TRUE(frame && g_mdiClient);
    HWND child = GetWindow(g_mdiClient, GW_CHILD);
    ASSERT_TRUE(child);
    RECT client;
    GetClientRect(g_mdiClient, &client);
    POINT origin{0, 0};
    ClientToScreen(g_mdiClient, &origin);
    const RECT start = WindowRectOf(child);
    const POINT grab = Pt(start.left + 60, start.top + 10);

    const std::vector<std::uint32_t> before = Pixels();
    Press(grab);
    MoveMouse(grab, Pt(630, 470));
    // Nothing is drawn outside the client while the outline is pushed against its corner.
    const win16::Surface& s = win16::Screen();
    int outside = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const bool inClient = x >= origin.x && x < origin.x + client.right && y >= origin.y &&
                                  y < origin.y + client.bottom;
            if (!inClient && s.At(x, y) != before[std::size_t(y * s.width + x)])
                ++outside;
        }
    EXPECT_EQ(outside, 0);
    Release(Pt(630, 470));
    // The pointer stops at the client's last pixel; the child moves with it.
    const POINT last = Pt(origin.x + client.right - 1, origin.y + client.bottom - 1);
    const RECT end = WindowRectOf(child);
    EXPECT_EQ(end.left - start.left, last.x - grab.x);
    EXPECT_EQ(end.top - start.top, last.y - grab.y);
    EXPECT_EQ(GetParent(child), g_mdiClient);
}

// Nor is it drawn over a window that covers the MDI client.
TEST_F(MoveSize, AnMdiChildsOutlineStaysUnderWindowsThatCoverItsClient) {
    win16::StartProgram("MDIMOVER", "C:\\MDIMOVER.EXE", SW_SHOWNORMAL);
    win16::RunUntilIdle();
    ASSERT_TRUE(g_mdiClient);
    HWND child = GetWindow(g_mdiClient, GW_CHILD);
    HWND cover = StartPlain();  // (100, 100) - (400, 300), over the client's middle
    ASSERT_TRUE(cover);
    const std::vector<std::uint32_t> before = Pixels();
    // From its system menu (no press activates the frame): the mouse then moves the outline.
    PostMessage(child, WM_SYSCOMMAND, SC_MOVE, 0);
    win16::RunUntilIdle();
    ASSERT_EQ(GetCapture(), child);
    MoveMouse(Pt(60, 60), Pt(260, 200));
    const win16::Surface& s = win16::Screen();
    int changedUnder = 0, changedElsewhere = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y) != before[std::size_t(y * s.width + x)])
                ++(x >= 100 && x < 400 && y >= 100 && y < 300 ? changedUnder : changedElsewhere);
    EXPECT_EQ(changedUnder, 0);
    EXPECT_GT(changedElsewhere, 0);  // the outline shows where the client is not covered
    win16::PostMouseButton(win16::MouseButton::Left, true, Pt(260, 200));
    Release(Pt(260, 200));
    EXPECT_FALSE(GetCapture());
}

}  // namespace

namespace {

class MoveSizeGolden : public MoveSize {};

// How the screen looks while a caption is dragged: the window where it was, the inverted
// band of a thick frame's width where it would go.
TEST_F(MoveSizeGolden, TheOutlineWhileDragging) {
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    Press(Pt(250, 110));
    MoveMouse(Pt(250, 110), Pt(310, 150));
    gdi_test::ExpectMatchesGolden(win16::Screen(), "drag_outline");
    Keys({VK_ESCAPE});
    Release(Pt(310, 150));
}

}  // namespace

namespace {

// What each system menu holds, in Windows 3.1's order, and what is greyed in each state:
// Move not while maximised, Size only with a thick frame while neither minimised nor
// maximised. A top-level window ends with the task list, an MDI child with its next sibling.
TEST_F(MoveSize, SystemMenusHoldMoveAndSizeGreyedWhereTheyDoNotApply) {
    auto items = [](HMENU menu) {
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            ids.push_back(GetMenuItemID(menu, i));
        return ids;
    };
    auto text = [](HMENU menu, UINT id) {
        char buffer[64] = {};
        GetMenuString(menu, id, buffer, sizeof buffer, MF_BYCOMMAND);
        return std::string(buffer);
    };
    HWND main = StartPlain();
    ASSERT_TRUE(main);
    HMENU menu = GetSystemMenu(main, FALSE);
    EXPECT_EQ(items(menu), (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE, 0,
                                              SC_TASKLIST}));
    EXPECT_EQ(text(menu, SC_MOVE), "\x88\xDA\x93\xAE(\x1EM)");                              // 移動(M)
    EXPECT_EQ(text(menu, SC_SIZE), "\x83\x54\x83\x43\x83\x59\x95\xCF\x8D\x58(\x1ES)");     // サイズ変更(S)
    EXPECT_EQ(text(menu, SC_CLOSE), "\x95\xC2\x82\xB6\x82\xE9(\x1E" "C)\tAlt+F4");         // 閉じる(C)
    EXPECT_EQ(text(menu, SC_TASKLIST), "\x90\xD8\x82\xE8\x91\xD6\x82\xA6(\x1EW)...\tCtrl+Esc");  // 切り替え(W)...
    GetSystemMenu(main, TRUE);

    const struct {
        const char* what;
        int show;
        bool thinFrame;
        std::vector<UINT> grayed;
    } states[] = {
        {"normal", SW_RESTORE, false, {SC_RESTORE}},
        {"minimised", SW_MINIMIZE, false, {SC_SIZE, SC_MINIMIZE}},
        {"maximised", SW_MAXIMIZE, false, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}},
        {"without a thick frame", SW_RESTORE, true, {SC_RESTORE, SC_SIZE}},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.what);
        ShowWindow(main, s.show);
        if (s.thinFrame)
            SetWindowLong(main, GWL_STYLE, GetWindowLong(main, GWL_STYLE) & ~WS_THICKFRAME);
        win16::RunUntilIdle();
        menu = GetSystemMenu(main, FALSE);
        std::vector<UINT> grayed;
        for (UINT id : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_TASKLIST})
            if (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED)
                grayed.push_back(id);
        EXPECT_EQ(grayed, s.grayed);
        GetSystemMenu(main, TRUE);
    }
}

TEST_F(MoveSize, AnMdiChildsSystemMenuClosesWithCtrlF4AndGoesToTheNextWithCtrlF6) {
    win16::StartProgram("MDIMOVER", "C:\\MDIMOVER.EXE", SW_SHOWNORMAL);
    win16::RunUntilIdle();
    ASSERT_TRUE(g_mdiClient);
    HWND child = GetWindow(g_mdiClient, GW_CHILD);
    HMENU menu = GetSystemMenu(child, FALSE);
    ASSERT_TRUE(menu);
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE, 0,
                                      SC_NEXTWINDOW}));
    char close[64] = {}, next[64] = {};
    GetMenuString(menu, SC_CLOSE, close, sizeof close, MF_BYCOMMAND);
    GetMenuString(menu, SC_NEXTWINDOW, next, sizeof next, MF_BYCOMMAND);
    EXPECT_EQ(std::string(close), "\x95\xC2\x82\xB6\x82\xE9(\x1E" "C)\tCtrl+F4");  // 閉じる(C)
    EXPECT_EQ(std::string(next),
              "\x8E\x9F\x82\xCC\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45(\x1ET)\tCtrl+F6");  // 次のウィンドウ(T)
    GetSystemMenu(child, TRUE);
}

}  // namespace
