// MDI: the client's children, their activation, ids, icons and arrangement, and the
// messages each step causes.
//
// Whole message sequences are compared with the shared recorder. Orders follow Windows
// 3.1 (and the conformance suites that record it): a child's WM_PARENTNOTIFY(WM_CREATE)
// reaches the client after the child's WM_CREATE and before it is shown, its
// WM_PARENTNOTIFY(WM_DESTROY) comes while the child exists, before it is hidden and gets
// WM_DESTROY; WM_MDIACTIVATE goes to the child losing activation first, and carries
// (activated, deactivated) in lParam. The client's WM_MDI* requests show up first as the
// messages that caused the rest.
#include "msg_recorder.h"

#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirstChild = 500;
constexpr int kFrameWidth = 600, kFrameHeight = 400;

// ---- The test program's windows ------------------------------------------------------

WNDPROC g_clientProc;
HWND g_client;
int g_deadNotices = 0;  // WM_PARENTNOTIFY(WM_DESTROY) naming a window that is gone

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefFrameProc(hwnd, g_client, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// Installed on the client as Kestrilon does: every message passes on unchanged.
LRESULT CALLBACK ClientSpy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PARENTNOTIFY && wParam == WM_DESTROY && !IsWindow(HWND(LOWORD(lParam))))
        ++g_deadNotices;
    return CallWindowProc(g_clientProc, hwnd, msg, wParam, lParam);
}

// ---- A test program: its WinMain runs the test's body in a task of its own ------------

std::function<void()> g_body;
HINSTANCE g_hInstance;
LRESULT CALLBACK DataChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

int PASCAL TestWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_hInstance = instance;
    WNDCLASS frame;
    frame.lpfnWndProc = WNDPROC(&FrameProc);
    frame.hInstance = instance;
    frame.lpszClassName = "MdiTestFrame";
    RegisterClass(&frame);
    WNDCLASS child;
    child.lpfnWndProc = WNDPROC(&ChildProc);
    child.hInstance = instance;
    child.lpszClassName = "MdiTestChild";
    RegisterClass(&child);
    child.lpfnWndProc = WNDPROC(&DataChildProc);
    child.lpszClassName = "MdiDataChild";
    RegisterClass(&child);
    g_body();
    return 0;
}

class MdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        win16::ModuleDesc desc;
        desc.name = "MDITEST";
        desc.winMain = &TestWinMain;
        ASSERT_TRUE(win16::RegisterModule(desc));
        g_deadNotices = 0;
    }
    void TearDown() override { win16::ResetPlatform(); }

    // Runs the body inside the test program's task, then lets the task end.
    void RunInTask(std::function<void()> body) {
        g_body = std::move(body);
        ASSERT_NE(win16::StartProgram("MDITEST", "C:\\MDITEST.EXE", SW_SHOWNORMAL), 0);
        win16::RunUntilIdle();
        g_body = nullptr;
    }

    // Inside the task: a visible frame with a client that fills it, the client spied on.
    void MakeFrame(DWORD clientStyle = 0) {
        m_frame = CreateWindow("MdiTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                               kFrameWidth, kFrameHeight, HWND(), HMENU(), g_hInstance, nullptr);
        ASSERT_TRUE(m_frame);
        ShowWindow(m_frame, SW_SHOWNORMAL);
        CLIENTCREATESTRUCT ccs;
        ccs.idFirstChild = kFirstChild;
        RECT rc;
        GetClientRect(m_frame, &rc);
        g_client = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | clientStyle,
                                0, 0, rc.right, rc.bottom, m_frame, HMENU(WORD(1)), g_hInstance, &ccs);
        ASSERT_TRUE(g_client);
        g_clientProc = WNDPROC(SetWindowLong(g_client, GWL_WNDPROC, WNDPROC(&ClientSpy)));
        m_names = {{m_frame, "frame"}, {g_client, "client"}};
    }

    HWND NewChild(const char* name, DWORD style = 0, LPARAM data = 0,
                  const char* cls = "MdiTestChild") {
        MDICREATESTRUCT mcs;
        mcs.szClass = cls;
        mcs.hOwner = g_hInstance;
        mcs.szTitle = name;
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        mcs.style = style;
        mcs.lParam = data;
        HWND child = HWND(WORD(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
        m_names.emplace_back(child, name);
        return child;
    }
    std::string Name(HWND hwnd) const {
        for (const auto& [h, name] : m_names)
            if (h == hwnd)
                return name;
        return hwnd ? "#" + std::to_string(hwnd.value()) : "0";
    }
    // Records the client (as the parent) and its children, not the frame.
    void Record(msgtest::Recorder& rec, std::initializer_list<HWND> children) {
        for (HWND h : children)
            rec.Watch(h);
        rec.Watch(g_client);
        rec.MarkParent(g_client);
        rec.Clear();
    }

    static HWND Active() { return HWND(LOWORD(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0))); }

    static POINT CornerInClient(HWND child) {
        RECT rc;
        GetWindowRect(child, &rc);
        POINT p{rc.left, rc.top};
        ScreenToClient(g_client, &p);
        return p;
    }
    static RECT RectInClient(HWND child) {
        RECT rc;
        GetWindowRect(child, &rc);
        POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
        ScreenToClient(g_client, &a);
        ScreenToClient(g_client, &b);
        return RECT{a.x, a.y, b.x, b.y};
    }
    // The cell of an icon relative to the bottom left cell: (column, row upward), from
    // the corner of the first icon, which must sit in the bottom row's first cell.
    static POINT CellOf(POINT corner, POINT first) {
        int cx = GetSystemMetrics(SM_CXICONSPACING), cy = GetSystemMetrics(SM_CYICONSPACING);
        return POINT{INT16((corner.x - first.x) / cx), INT16((first.y - corner.y) / cy)};
    }
    static bool InFirstCell(POINT corner) {
        RECT rc;
        GetClientRect(g_client, &rc);
        int cx = GetSystemMetrics(SM_CXICONSPACING), cy = GetSystemMetrics(SM_CYICONSPACING);
        return corner.x >= 0 && corner.x + 36 <= cx && corner.y >= rc.bottom - cy &&
               corner.y + 36 <= rc.bottom;
    }

    std::vector<std::pair<HWND, std::string>> m_names;
    HWND m_frame;
};

using namespace msgtest;
using Sequence = std::vector<Expected>;

LPARAM Pair(HWND low, HWND high) { return MAKELPARAM(low.value(), high.value()); }

// The part of a child's creation that is the window manager's: creation messages, the
// parent notice (LOWORD the child, HIWORD its id) and the showing.
void AddCreation(Sequence& seq, HWND child, UINT id) {
    seq.insert(seq.end(), {
        {WM_GETMINMAXINFO, sent | optional},
        {WM_NCCREATE, sent},
        {WM_NCCALCSIZE, sent | wparam, FALSE},
        {WM_CREATE, sent},
        {WM_SIZE, sent | wparam, SIZE_RESTORED},
        {WM_MOVE, sent},
        {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_CREATE, Pair(child, HWND(WORD(id)))},
        {WM_SHOWWINDOW, sent | wparam, TRUE},
        {WM_WINDOWPOSCHANGING, sent},
        {WM_CHILDACTIVATE, sent | optional},
        {WM_WINDOWPOSCHANGED, sent},
    });
}

// MDI activation: the old child hears it first, the new one comes to the top of its
// siblings, both get (activated, deactivated) in lParam, and the focus follows.
void AddActivation(Sequence& seq, HWND to, HWND from) {
    if (from)
        seq.insert(seq.end(), {{WM_NCACTIVATE, sent | wparam, FALSE},
                               {WM_MDIACTIVATE, sent | wparam | lparam, FALSE, Pair(to, from)}});
    if (to)
        seq.insert(seq.end(), {{WM_WINDOWPOSCHANGING, sent},
                               {WM_WINDOWPOSCHANGED, sent},
                               {WM_NCACTIVATE, sent | wparam, TRUE},
                               {WM_MDIACTIVATE, sent | wparam | lparam, TRUE, Pair(to, from)}});
    if (to && from)
        seq.push_back({WM_KILLFOCUS, sent});
    if (to)
        seq.push_back({WM_SETFOCUS, sent});
}

// The notice reaches the client while the child exists, before it is hidden and destroyed.
void AddDestruction(Sequence& seq, HWND child, UINT id, bool focusToClient) {
    seq.insert(seq.end(), {
        {WM_PARENTNOTIFY, sent | parent | wparam | lparam, WM_DESTROY, Pair(child, HWND(WORD(id)))},
        {WM_SHOWWINDOW, sent | wparam, FALSE},
        {WM_WINDOWPOSCHANGING, sent},
        {WM_WINDOWPOSCHANGED, sent},
    });
    if (focusToClient)
        seq.insert(seq.end(), {{WM_KILLFOCUS, sent}, {WM_SETFOCUS, sent | parent}});
    seq.insert(seq.end(), {{WM_DESTROY, sent}, {WM_NCDESTROY, sent}});
}

// Every window is recorded: the client carries the `parent` flag, the frame hears the
// notices passed up to it and gives up the focus.
TEST_F(MdiTest, CreatingChildrenNotifiesTheClientAndActivatesEachNewOne) {
    DWORD style = 0, exStyle = 0;
    RunInTask([&] {
        MakeFrame();
        SetFocus(m_frame);
        Recorder rec;
        rec.MarkParent(g_client);
        HWND a = NewChild("A");
        Sequence first{{WM_MDICREATE, sent | parent}};
        AddCreation(first, a, kFirstChild);
        AddActivation(first, a, HWND());
        first.insert(first.begin() + 8, {WM_PARENTNOTIFY, sent | wparam, WM_CREATE});  // the frame
        first.insert(first.end() - 1, {WM_KILLFOCUS, sent});                           // the frame
        EXPECT_TRUE(rec.Matches(first, "first child"));

        HWND b = NewChild("B");
        Sequence second{{WM_MDICREATE, sent | parent}};
        AddCreation(second, b, kFirstChild + 1);
        second.insert(second.begin() + 8, {WM_PARENTNOTIFY, sent | wparam, WM_CREATE});
        AddActivation(second, b, a);
        EXPECT_TRUE(rec.Matches(second, "second child"));

        EXPECT_EQ(GetWindowLong(a, GWL_ID), LONG(kFirstChild));
        EXPECT_EQ(GetWindowLong(b, GWL_ID), LONG(kFirstChild + 1));
        EXPECT_EQ(GetParent(a), g_client);
        EXPECT_EQ(Active(), b);
        EXPECT_EQ(GetFocus(), b);
        EXPECT_EQ(HIWORD(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)), 0);  // not maximised
        style = DWORD(GetWindowLong(a, GWL_STYLE));
        exStyle = DWORD(GetWindowLong(a, GWL_EXSTYLE));
    });
    // The client gives every child the frame of an overlapped window and shows it.
    const DWORD want = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU |
                       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    EXPECT_EQ(style & want, want);
    EXPECT_EQ(exStyle & WS_EX_NOPARENTNOTIFY, 0u);
}

// The child's CREATESTRUCT points to the MDICREATESTRUCT, whose lParam is the program's.
LPARAM g_createData = 0;
LRESULT CALLBACK DataChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        g_createData = static_cast<MDICREATESTRUCT*>(cs->lpCreateParams)->lParam;
    }
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

TEST_F(MdiTest, TheChildSeesTheCreateStructsLParam) {
    g_createData = 0;
    RunInTask([&] {
        MakeFrame();
        NewChild("A", 0, 0x5A5A, "MdiDataChild");
    });
    EXPECT_EQ(g_createData, 0x5A5A);
}

TEST_F(MdiTest, DestroyingTheActiveChildHandsActivationOnWhileTheChildStillExists) {
    bool unchanged = false;
    RunInTask([&] {
        MakeFrame();
        SetFocus(m_frame);
        HWND a = NewChild("A");
        HWND b = NewChild("B");
        Recorder rec;
        rec.MarkParent(g_client);
        SendMessage(g_client, WM_MDIDESTROY, b.value(), 0);
        Sequence first{{WM_MDIDESTROY, sent | parent | wparam, b.value()}};
        AddActivation(first, a, b);
        AddDestruction(first, b, kFirstChild + 1, false);
        first.insert(first.end() - 5, {WM_PARENTNOTIFY, sent | wparam, WM_DESTROY});  // the frame
        EXPECT_TRUE(rec.Matches(first, "destroy the active child"));
        EXPECT_FALSE(IsWindow(b));
        EXPECT_EQ(Active(), a);
        rec.Clear();

        // The last child: nothing is active after it, the focus goes back to the client.
        SendMessage(g_client, WM_MDIDESTROY, a.value(), 0);
        Sequence last{{WM_MDIDESTROY, sent | parent | wparam, a.value()}};
        AddActivation(last, HWND(), a);
        AddDestruction(last, a, kFirstChild, true);
        last.insert(last.begin() + 4, {WM_PARENTNOTIFY, sent | wparam, WM_DESTROY});  // the frame
        EXPECT_TRUE(rec.Matches(last, "destroy the last child"));
        EXPECT_EQ(Active(), HWND());

        // Handles that name nothing, or no child of this client, change nothing.
        HWND c = NewChild("C");
        rec.Clear();
        SendMessage(g_client, WM_MDIDESTROY, b.value(), 0);
        SendMessage(g_client, WM_MDIDESTROY, m_frame.value(), 0);
        SendMessage(g_client, WM_MDIACTIVATE, a.value(), 0);
        SendMessage(g_client, WM_MDIRESTORE, m_frame.value(), 0);
        const Expected onlyAsked[] = {{WM_MDIDESTROY, sent | parent}, {WM_MDIDESTROY, sent | parent},
                                      {WM_MDIACTIVATE, sent | parent}, {WM_MDIRESTORE, sent | parent}};
        EXPECT_TRUE(rec.Matches(onlyAsked, "stale handles"));
        unchanged = IsWindow(c) && Active() == c && IsWindow(m_frame);
    });
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(g_deadNotices, 0);
}

TEST_F(MdiTest, ClosingAChildGoesThroughTheClient) {
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        Recorder rec;
        rec.Watch(a);
        rec.MarkParent(g_client);
        SendMessage(a, WM_CLOSE, 0, 0);
        Sequence closed{{WM_CLOSE, sent}, {WM_MDIDESTROY, sent | parent | wparam, a.value()}};
        AddActivation(closed, HWND(), a);
        AddDestruction(closed, a, kFirstChild, false);
        closed.insert(closed.end() - 2, {WM_KILLFOCUS, sent | optional});
        closed.insert(closed.end() - 2, {WM_SETFOCUS, sent | parent | optional});
        EXPECT_TRUE(rec.Matches(closed, "close"));
        EXPECT_FALSE(IsWindow(a));
    });
}

TEST_F(MdiTest, IdsStayContiguous) {
    std::vector<LONG> ids;
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        HWND b = NewChild("B");
        HWND c = NewChild("C");
        SendMessage(g_client, WM_MDIDESTROY, a.value(), 0);
        // The last id moves into the gap.
        ids = {GetWindowLong(b, GWL_ID), GetWindowLong(c, GWL_ID)};
        HWND d = NewChild("D");
        ids.push_back(GetWindowLong(d, GWL_ID));
        // DefFrameProc turns a child's id as a menu command into its activation.
        SendMessage(m_frame, WM_COMMAND, WPARAM(kFirstChild + 1), 0);
        EXPECT_EQ(Active(), b);
        SendMessage(m_frame, WM_COMMAND, WPARAM(kFirstChild), 0);
        EXPECT_EQ(Active(), c);
    });
    EXPECT_EQ(ids, (std::vector<LONG>{kFirstChild + 1, kFirstChild, kFirstChild + 2}));
}

TEST_F(MdiTest, NextAndPreviousVisitEveryChildInTurn) {
    std::vector<std::string> visited;
    RunInTask([&] {
        MakeFrame();
        NewChild("A");
        NewChild("B");
        NewChild("C");
        struct Step {
            WPARAM which;  // 0: from the active child
            LPARAM previous;
        };
        const Step steps[] = {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}};
        for (const Step& s : steps) {
            SendMessage(g_client, WM_MDINEXT, s.which, s.previous);
            visited.push_back(Name(Active()));
        }
        // Ctrl+F6 comes as SC_NEXTWINDOW to the active child.
        SendMessage(Active(), WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
        visited.push_back(Name(Active()));
    });
    // Created A, B, C: C is active and on top. Forward goes down the z-order and sends the
    // one left to the bottom; backward takes the bottom one.
    EXPECT_EQ(visited, (std::vector<std::string>{"B", "A", "C", "A", "B", "C", "B"}));
}

TEST_F(MdiTest, MinimisedChildrenTakeTheFirstFreeCellAlongTheBottom) {
    std::vector<POINT> cells;
    bool firstInCorner = false;
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        HWND b = NewChild("B");
        HWND c = NewChild("C");
        auto minimise = [](HWND h) { SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0); };
        minimise(a);
        minimise(b);
        EXPECT_TRUE(IsIconic(a));
        EXPECT_TRUE(IsWindowVisible(a));
        EXPECT_EQ(RectInClient(a).right - RectInClient(a).left, 36);
        EXPECT_EQ(RectInClient(a).bottom - RectInClient(a).top, 36);
        POINT first = CornerInClient(a);
        firstInCorner = InFirstCell(first);
        cells = {CellOf(CornerInClient(b), first)};
        // Restored, A leaves its cell free for the next icon.
        SendMessage(g_client, WM_MDIRESTORE, a.value(), 0);
        EXPECT_FALSE(IsIconic(a));
        minimise(c);
        cells.push_back(CellOf(CornerInClient(c), first));
    });
    EXPECT_TRUE(firstInCorner);
    EXPECT_EQ(cells, (std::vector<POINT>{{1, 0}, {0, 0}}));
}

// Minimising the active child activates the next child that is still open, in z-order;
// with none left open the minimised one stays active.
TEST_F(MdiTest, MinimisingTheActiveChildActivatesTheNextOpenOne) {
    std::vector<std::string> active;
    RunInTask([&] {
        MakeFrame();
        NewChild("A");
        NewChild("B");
        NewChild("C");
        for (int i = 0; i < 3; ++i) {
            SendMessage(Active(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            active.push_back(Name(Active()));
        }
    });
    EXPECT_EQ(active, (std::vector<std::string>{"B", "A", "A"}));
}

TEST_F(MdiTest, ArrangingPacksTheIconsAndWrapsRowsUpward) {
    std::vector<POINT> cells;
    bool firstInCorner = false;
    RunInTask([&] {
        MakeFrame();
        std::vector<HWND> children;
        for (const char* name : {"A", "B", "C", "D"})
            children.push_back(NewChild(name, WS_MINIMIZE));
        for (HWND h : children)
            EXPECT_TRUE(IsIconic(h));
        // A gap: B's cell goes free. Then a client two cells wide holds two icons a row.
        SendMessage(g_client, WM_MDIRESTORE, children[1].value(), 0);
        RECT rc;
        GetClientRect(g_client, &rc);
        MoveWindow(g_client, 0, 0, 2 * GetSystemMetrics(SM_CXICONSPACING) + 10, rc.bottom, TRUE);
        SendMessage(g_client, WM_MDIICONARRANGE, 0, 0);
        std::vector<POINT> corners;
        for (HWND h : children)
            if (IsIconic(h))
                corners.push_back(CornerInClient(h));
        std::sort(corners.begin(), corners.end(), [](POINT p, POINT q) {
            return p.y != q.y ? p.y > q.y : p.x < q.x;
        });
        firstInCorner = InFirstCell(corners[0]);
        for (POINT p : corners)
            cells.push_back(CellOf(p, corners[0]));
    });
    EXPECT_TRUE(firstInCorner);
    EXPECT_EQ(cells, (std::vector<POINT>{{0, 0}, {1, 0}, {0, 1}}));
}

TEST_F(MdiTest, TileAndCascadeShareTheClientAboveTheIcons) {
    std::vector<RECT> tiled, stacked, cascaded;
    RECT client{};
    int step = 0;
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        HWND b = NewChild("B");
        HWND c = NewChild("C");  // active, on top
        HWND d = NewChild("D", WS_MINIMIZE);
        SendMessage(g_client, WM_MDIACTIVATE, c.value(), 0);
        GetClientRect(g_client, &client);
        client.bottom = INT16(client.bottom - GetSystemMetrics(SM_CYICONSPACING));
        step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        EXPECT_TRUE(SendMessage(g_client, WM_MDITILE, MDITILE_VERTICAL, 0));
        tiled = {RectInClient(c), RectInClient(b), RectInClient(a)};
        EXPECT_TRUE(SendMessage(g_client, WM_MDITILE, MDITILE_HORIZONTAL, 0));
        stacked = {RectInClient(c), RectInClient(b), RectInClient(a)};
        EXPECT_TRUE(SendMessage(g_client, WM_MDICASCADE, 0, 0));
        cascaded = {RectInClient(a), RectInClient(b), RectInClient(c)};
        EXPECT_TRUE(IsIconic(d));
        EXPECT_TRUE(InFirstCell(CornerInClient(d)));
    });
    int w = client.right, h = client.bottom;
    // Three windows: two lines, the first with one window, the second with two.
    EXPECT_EQ(tiled, (std::vector<RECT>{{0, 0, INT16(w / 2), INT16(h)},
                                        {INT16(w / 2), 0, INT16(w), INT16(h / 2)},
                                        {INT16(w / 2), INT16(h / 2), INT16(w), INT16(h)}}));
    EXPECT_EQ(stacked, (std::vector<RECT>{{0, 0, INT16(w), INT16(h / 2)},
                                          {0, INT16(h / 2), INT16(w / 2), INT16(h)},
                                          {INT16(w / 2), INT16(h / 2), INT16(w), INT16(h)}}));
    // The bottom window at the top left, each further one a caption lower and to the right.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cascaded[std::size_t(i)].left, i * step) << i;
        EXPECT_EQ(cascaded[std::size_t(i)].top, i * step) << i;
        EXPECT_EQ(cascaded[std::size_t(i)].right - cascaded[std::size_t(i)].left, w - 2 * step);
    }
}

// Maximised, a child's client area spans its MDI client's width and reaches its bottom
// (this platform leaves the child's caption in view: no frame menu takes its buttons), also
// after the frame, and with it the client, changes size.
TEST_F(MdiTest, TheFrameSizesItsClientAndAMaximisedChildFillsIt) {
    RECT frameClient{}, clientRect{};
    std::vector<RECT> filled, within;
    bool zoomedReported = false, restored = false;
    RunInTask([&] {
        MakeFrame();
        MoveWindow(g_client, 0, 0, 10, 10, TRUE);
        MoveWindow(m_frame, 0, 0, kFrameWidth - 40, kFrameHeight - 30, TRUE);
        GetClientRect(m_frame, &frameClient);
        GetClientRect(g_client, &clientRect);
        HWND a = NewChild("A");
        auto record = [&] {
            RECT rc, client;
            GetClientRect(a, &rc);
            GetClientRect(g_client, &client);
            POINT origin{0, 0};
            ClientToScreen(a, &origin);
            ScreenToClient(g_client, &origin);
            filled.push_back(RECT{origin.x, 0, INT16(origin.x + rc.right), INT16(origin.y + rc.bottom)});
            within.push_back(RECT{0, 0, client.right, client.bottom});
        };
        SendMessage(g_client, WM_MDIMAXIMIZE, a.value(), 0);
        EXPECT_TRUE(IsZoomed(a));
        zoomedReported = HIWORD(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)) == 1;
        record();
        MoveWindow(m_frame, 0, 0, kFrameWidth - 100, kFrameHeight - 80, TRUE);
        record();
        SendMessage(g_client, WM_MDIRESTORE, a.value(), 0);
        restored = !IsZoomed(a) && !IsIconic(a);
    });
    EXPECT_EQ(clientRect, frameClient);
    EXPECT_EQ(filled, within);
    EXPECT_TRUE(zoomedReported);
    EXPECT_TRUE(restored);
}

// While the active child is maximised, every child that becomes active takes the
// maximised view over, and the one that had it is restored: on activation, on creation
// and when the maximised one is destroyed.
TEST_F(MdiTest, TheMaximisedViewPassesToTheActiveChild) {
    std::vector<std::string> zoomed;
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        HWND b = NewChild("B");
        auto record = [&] {
            std::string z;
            for (const auto& [h, name] : m_names)
                if (IsWindow(h) && IsZoomed(h))
                    z += name;
            zoomed.push_back(Name(Active()) + ":" + z);
        };
        SendMessage(g_client, WM_MDIMAXIMIZE, b.value(), 0);
        record();
        SendMessage(g_client, WM_MDIACTIVATE, a.value(), 0);
        record();
        HWND c = NewChild("C");
        record();
        SendMessage(g_client, WM_MDIDESTROY, c.value(), 0);
        record();
        SendMessage(g_client, WM_MDIRESTORE, Active().value(), 0);
        SendMessage(g_client, WM_MDIACTIVATE, b.value(), 0);
        record();
    });
    EXPECT_EQ(zoomed, (std::vector<std::string>{"B:B", "A:A", "C:C", "A:A", "B:"}));
}

TEST_F(MdiTest, DestroyingTheFrameDestroysTheClientBeforeItsChildren) {
    std::vector<std::string> order;
    RunInTask([&] {
        MakeFrame();
        NewChild("A");
        NewChild("B", WS_MINIMIZE);
        Recorder rec;
        DestroyWindow(m_frame);
        for (const Recorded& r : rec.Log())
            if (r.message == WM_DESTROY)
                order.push_back(Name(r.hwnd));
        EXPECT_EQ(win16::HeldBy("MDITEST", win16::Held::Window), 0);
    });
    // Parents before children: the client while both children still exist.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "frame");
    EXPECT_EQ(order[1], "client");
    std::sort(order.begin() + 2, order.end());
    EXPECT_EQ(order[2], "A");
    EXPECT_EQ(order[3], "B");
}

// Requests that name nothing fail quietly with the documented value: no window, no
// change, no crash.
TEST_F(MdiTest, BadRequestsFailQuietly) {
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        EXPECT_FALSE(SendMessage(g_client, WM_MDICREATE, 0, 0));  // no MDICREATESTRUCT
        MDICREATESTRUCT mcs;
        mcs.szClass = "NoSuchClass";
        mcs.szTitle = "X";
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        EXPECT_FALSE(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        EXPECT_EQ(Active(), a);
        HWND b = NewChild("B");
        EXPECT_EQ(GetWindowLong(b, GWL_ID), LONG(kFirstChild + 1));  // no id was used
        // Nothing to arrange: FALSE.
        HWND lone = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, m_frame,
                                 HMENU(WORD(2)), g_hInstance, nullptr);  // no CLIENTCREATESTRUCT
        ASSERT_TRUE(lone);
        EXPECT_FALSE(SendMessage(lone, WM_MDITILE, MDITILE_VERTICAL, 0));
        EXPECT_FALSE(SendMessage(lone, WM_MDICASCADE, 0, 0));
        EXPECT_EQ(SendMessage(lone, WM_MDIGETACTIVE, 0, 0), 0);
        SendMessage(lone, WM_MDINEXT, 0, 0);
        SendMessage(lone, WM_MDIACTIVATE, a.value(), 0);  // another client's child
        EXPECT_EQ(Active(), b);
        EXPECT_EQ(GetParent(a), g_client);
        // The default procedures on windows that are no MDI frame, client or child.
        EXPECT_EQ(DefMDIChildProc(m_frame, WM_MDIACTIVATE, 0, 0), 0);
        EXPECT_EQ(DefFrameProc(m_frame, HWND(), WM_COMMAND, WPARAM(kFirstChild), 0), 0);
        EXPECT_EQ(DefFrameProc(m_frame, m_frame, WM_COMMAND, WPARAM(kFirstChild), 0), 0);
        EXPECT_FALSE(TranslateMDISysAccel(g_client, nullptr));
        MSG key;
        key.hwnd = a;
        key.message = WM_KEYDOWN;
        key.wParam = VK_F4;
        EXPECT_FALSE(TranslateMDISysAccel(m_frame, &key));
        EXPECT_FALSE(TranslateMDISysAccel(g_client, &key));  // Ctrl is up
        EXPECT_TRUE(IsWindow(a));
    });
}

// A child destroyed directly, not through the client, still hands activation on.
TEST_F(MdiTest, AChildDestroyedDirectlyLeavesTheClientConsistent) {
    HWND active;
    LONG idOfB = 0;
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        HWND b = NewChild("B");
        HWND c = NewChild("C");
        DestroyWindow(c);
        active = Active();
        DestroyWindow(a);
        idOfB = GetWindowLong(b, GWL_ID);
        HWND d = NewChild("D");
        EXPECT_EQ(GetWindowLong(d, GWL_ID), LONG(kFirstChild + 1));
    });
    EXPECT_EQ(Name(active), "B");
    EXPECT_EQ(idOfB, LONG(kFirstChild));
}

}  // namespace
