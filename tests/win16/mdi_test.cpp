// MDI: the client's children, their activation, ids, icons and arrangement, and the
// messages each step causes.
//
// Expected sequences hold the messages MDI itself is about (creation, destruction, parent
// notices, MDI activation); the window manager's own positioning messages in between are
// left to its tests. Orders follow Windows 3.1: a child's WM_PARENTNOTIFY(WM_CREATE)
// reaches the client after the child's WM_CREATE, its WM_PARENTNOTIFY(WM_DESTROY) before
// the child's WM_DESTROY while it still exists; WM_MDIACTIVATE goes to the child losing
// activation first, and carries (activated, deactivated) in lParam.
#include "win16/kernel/accounting.h"
#include "win16/user/platform.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirstChild = 500;
constexpr int kFrameWidth = 600, kFrameHeight = 400;

// ---- Recording ----------------------------------------------------------------------------

struct Entry {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool namedAlive;  // WM_PARENTNOTIFY: the child named by LOWORD(lParam) exists

    bool operator==(const Entry& o) const {
        return hwnd == o.hwnd && message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// Test state lives in the test's task; the host only reads it after the task is idle.
struct Log {
    std::vector<Entry> entries;
    std::set<UINT> kept{WM_CREATE, WM_DESTROY, WM_NCDESTROY, WM_PARENTNOTIFY, WM_MDIACTIVATE,
                        WM_MDIDESTROY};
    bool on = false;
    std::vector<std::pair<HWND, std::string>> names;

    void Add(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (!on || !kept.count(msg))
            return;
        bool alive = msg == WM_PARENTNOTIFY && IsWindow(HWND(LOWORD(lParam)));
        entries.push_back(Entry{hwnd, msg, wParam, lParam, alive});
    }
    std::string Name(HWND hwnd) const {
        if (!hwnd)
            return "0";
        for (const auto& [h, name] : names)
            if (h == hwnd)
                return name;
        return "#" + std::to_string(hwnd.value());
    }
    std::string Describe(const Entry& e) const {
        std::ostringstream out;
        out << Name(e.hwnd) << " " << win16::MessageName(e.message);
        if (e.message == WM_PARENTNOTIFY)
            out << "(" << win16::MessageName(e.wParam) << ", " << Name(HWND(LOWORD(e.lParam))) << ")";
        else if (e.message == WM_MDIACTIVATE)
            out << "(" << e.wParam << ", " << Name(HWND(LOWORD(e.lParam))) << ", "
                << Name(HWND(HIWORD(e.lParam))) << ")";
        else if (e.message == WM_MDIDESTROY)
            out << "(" << Name(HWND(e.wParam)) << ")";
        return out.str();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Entry& e : entries)
            lines.push_back(Describe(e));
        return lines;
    }
};

Log* g_log = nullptr;
WNDPROC g_clientProc;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HWND g_client;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefFrameProc(hwnd, g_client, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_log)
        g_log->Add(hwnd, msg, wParam, lParam);
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// Installed on the client as Kestrilon does: every message passes on unchanged.
LRESULT CALLBACK ClientSpy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_log)
        g_log->Add(hwnd, msg, wParam, lParam);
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
        g_log = &m_log;
    }
    void TearDown() override {
        g_log = nullptr;
        win16::ResetPlatform();
    }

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
        m_log.names = {{m_frame, "frame"}, {g_client, "client"}};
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
        m_log.names.emplace_back(child, name);
        return child;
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

    void Start() { m_log.entries.clear(); m_log.on = true; }
    std::vector<std::string> Stop() { m_log.on = false; return m_log.Lines(); }

    Log m_log;
    HWND m_frame;
};

using Lines = std::vector<std::string>;

TEST_F(MdiTest, CreatingChildrenNotifiesTheClientAndActivatesEachNewOne) {
    Lines created, second;
    DWORD style = 0, exStyle = 0;
    HWND a, b;
    RunInTask([&] {
        MakeFrame();
        Start();
        a = NewChild("A", 0, 1234);
        created = Stop();
        Start();
        b = NewChild("B");
        second = Stop();
        style = DWORD(GetWindowLong(a, GWL_STYLE));
        exStyle = DWORD(GetWindowLong(a, GWL_EXSTYLE));
        EXPECT_EQ(GetWindowLong(a, GWL_ID), LONG(kFirstChild));
        EXPECT_EQ(GetWindowLong(b, GWL_ID), LONG(kFirstChild + 1));
        EXPECT_EQ(GetParent(a), g_client);
        EXPECT_EQ(Active(), b);
        EXPECT_EQ(HIWORD(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)), 0);  // not maximised
    });
    EXPECT_EQ(created, (Lines{"A WM_CREATE", "client WM_PARENTNOTIFY(WM_CREATE, A)",
                              "A WM_MDIACTIVATE(1, A, 0)"}));
    EXPECT_EQ(second, (Lines{"B WM_CREATE", "client WM_PARENTNOTIFY(WM_CREATE, B)",
                             "A WM_MDIACTIVATE(0, B, A)", "B WM_MDIACTIVATE(1, B, A)"}));
    for (const Entry& e : m_log.entries) {
        if (e.message == WM_PARENTNOTIFY) {
            EXPECT_TRUE(e.namedAlive);
        }
    }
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
    Lines first, last;
    HWND a, b, c;
    bool stale = true;
    RunInTask([&] {
        MakeFrame();
        a = NewChild("A");
        b = NewChild("B");
        Start();
        SendMessage(g_client, WM_MDIDESTROY, b.value(), 0);
        first = Stop();
        EXPECT_FALSE(IsWindow(b));
        EXPECT_EQ(Active(), a);
        Start();
        SendMessage(g_client, WM_MDIDESTROY, a.value(), 0);
        last = Stop();
        EXPECT_EQ(Active(), HWND());
        // Handles that name nothing, or no child of this client, change nothing.
        c = NewChild("C");
        SendMessage(g_client, WM_MDIDESTROY, b.value(), 0);
        SendMessage(g_client, WM_MDIDESTROY, m_frame.value(), 0);
        SendMessage(g_client, WM_MDIACTIVATE, a.value(), 0);
        stale = !IsWindow(c) || Active() != c || !IsWindow(m_frame);
    });
    EXPECT_EQ(first, (Lines{"client WM_MDIDESTROY(B)", "B WM_MDIACTIVATE(0, A, B)", "A WM_MDIACTIVATE(1, A, B)",
                            "client WM_PARENTNOTIFY(WM_DESTROY, B)", "B WM_DESTROY",
                            "B WM_NCDESTROY"}));
    EXPECT_EQ(last, (Lines{"client WM_MDIDESTROY(A)", "A WM_MDIACTIVATE(0, 0, A)", "client WM_PARENTNOTIFY(WM_DESTROY, A)",
                           "A WM_DESTROY", "A WM_NCDESTROY"}));
    EXPECT_FALSE(stale);
    for (const Entry& e : m_log.entries) {
        if (e.message == WM_PARENTNOTIFY) {
            EXPECT_TRUE(e.namedAlive) << m_log.Describe(e);
        }
    }
}

TEST_F(MdiTest, ClosingAChildGoesThroughTheClient) {
    Lines closed;
    RunInTask([&] {
        MakeFrame();
        HWND a = NewChild("A");
        Start();
        SendMessage(a, WM_CLOSE, 0, 0);
        closed = Stop();
    });
    EXPECT_EQ(closed, (Lines{"client WM_MDIDESTROY(A)", "A WM_MDIACTIVATE(0, 0, A)",
                             "client WM_PARENTNOTIFY(WM_DESTROY, A)", "A WM_DESTROY",
                             "A WM_NCDESTROY"}));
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
            visited.push_back(m_log.Name(Active()));
        }
        // Ctrl+F6 comes as SC_NEXTWINDOW to the active child.
        SendMessage(Active(), WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
        visited.push_back(m_log.Name(Active()));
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

TEST_F(MdiTest, DestroyingTheFrameDestroysTheClientBeforeItsChildren) {
    Lines order;
    RunInTask([&] {
        MakeFrame();
        NewChild("A");
        NewChild("B", WS_MINIMIZE);
        m_log.kept = {WM_DESTROY};
        Start();
        DestroyWindow(m_frame);
        order = Stop();
        EXPECT_EQ(win16::HeldBy("MDITEST", win16::Held::Window), 0);
    });
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "client WM_DESTROY");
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
    EXPECT_EQ(m_log.Name(active), "B");
    EXPECT_EQ(idOfB, LONG(kFirstChild));
}

}  // namespace
