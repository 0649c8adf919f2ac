// The end of the session, what a task leaves behind, and the state the host dumps.
#include "msg_recorder.h"

#include "win16/gdi/icon_object.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/instance.h"
#include "win16/win16.h"

#include <map>

namespace {

using namespace msgtest;

// Both instances' windows share these three variables, and they outlast a test, so SetUp clears
// the flag and the counter before any task starts.
bool s_refuse = false;
int s_destroys = 0;
HICON s_leaked;

LRESULT SessionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_QUERYENDSESSION:
        return s_refuse ? 0 : 1;
    // The main window and its child are of the same class, so closing one instance passes here
    // twice and adds 2 to the count.
    case WM_DESTROY:
        ++s_destroys;
        PostQuitMessage(0);
        return 0;
    case WM_USER: {
        // Takes an atom and an icon and never gives them back.
        GlobalAddAtom("Leaked");
        win16::IconImage image;
        image.color.assign(32 * 32, 0xFFFFFFFF);
        image.mask.assign(32 * 32, 0);
        s_leaked = win16::CreateIconFromImage(image);
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int SessionMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int cmdShow) {
    // Only the first instance registers the class. The second is given a non-null previous
    // instance and creates its windows from the class already there.
    if (!previous) {
        WNDCLASS wc;
        wc.lpfnWndProc = SessionProc;
        wc.hInstance = instance;
        wc.lpszClassName = "Session";
        RegisterClass(&wc);
    }
    char title[16];
    // The task number in the title tells the instances apart: task 2 makes "S2", the text Start
    // looks for.
    wsprintf(title, "S%d", GetCurrentTask().value());
    HWND hwnd = CreateWindow("Session", title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), instance,
                             nullptr);
    CreateWindow("Session", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd, HMENU(1), instance, nullptr);
    ShowWindow(hwnd, cmdShow);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0))
        DispatchMessage(&m);
    return 0;
}

// Two instances of one program, each idle in its message loop when a test begins. The order of
// starting matters: m_a is task 1, and m_b, shown later, lies above it.
class Session : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        s_refuse = false;
        s_destroys = 0;
        ASSERT_TRUE(win16::RegisterModule({"SESSION", {}, SessionMain}));
        win16::SetTaskEndedHandler([this](int task, const std::string& module) { m_ended.push_back(task); });
        m_a = Start();
        m_b = Start();
    }
    HWND Start() {
        int task = win16::StartProgram("SESSION", "C:\\SESSION.EXE", SW_SHOWNORMAL);
        // The new task has to run up to its GetMessage before its window can be found by title.
        win16::RunUntilIdle();
        return FindWindow("Session", ("S" + std::to_string(task)).c_str());
    }
    std::vector<int> m_ended;
    HWND m_a, m_b;
};

TEST_F(Session, EveryTaskIsAskedThenTheSessionEndsWithoutDestroyingWindows) {
    Recorder rec;
    rec.Watch(m_a);
    rec.Watch(m_b);
    EXPECT_TRUE(win16::EndSession(false));
    // Both windows are asked before either is told, so a later refusal could still call the end
    // off.
    static const Expected kSeq[] = {
        {WM_QUERYENDSESSION, sent},
        {WM_QUERYENDSESSION, sent},
        {WM_ENDSESSION, sent | wparam, TRUE},
        {WM_ENDSESSION, sent | wparam, TRUE},
    };
    EXPECT_TRUE(rec.Matches(kSeq, "end session"));
    EXPECT_EQ(m_ended, (std::vector<int>{1, 2}));
    EXPECT_TRUE(win16::Tasks().empty());
    EXPECT_TRUE(win16::WindowTree().empty());
    // The tasks and their windows are gone, yet no window procedure saw WM_DESTROY, so a program
    // can't count on that message for its cleanup when the session ends.
    EXPECT_EQ(s_destroys, 0);
    EXPECT_EQ(win16::HeldBy("SESSION", win16::Held::Window), 0);
}

// Neither case ends a task, so both can run on the same two instances. The refuse flag holds for
// both windows, but the first answer of 0 stops the asking: the second window gets no message at
// all, and the sequence is two messages long instead of four.
TEST_F(Session, ARefusalOrACancelCallsItOff) {
    struct Case {
        bool refuse, cancel;
        std::vector<Expected> seq;
    } cases[] = {
        {true, false,
         {{WM_QUERYENDSESSION, sent}, {WM_ENDSESSION, sent | wparam, FALSE}}},  // the first refuses: stop there
        {false, true,
         {{WM_QUERYENDSESSION, sent},
          {WM_QUERYENDSESSION, sent},
          {WM_ENDSESSION, sent | wparam, FALSE},
          {WM_ENDSESSION, sent | wparam, FALSE}}},
    };
    for (const Case& c : cases) {
        s_refuse = c.refuse;
        Recorder rec;
        rec.Watch(m_a);
        rec.Watch(m_b);
        EXPECT_FALSE(win16::EndSession(c.cancel));
        EXPECT_TRUE(rec.Matches(c.seq, c.refuse ? "refused" : "cancelled"));
        EXPECT_EQ(win16::Tasks().size(), 2u);
        EXPECT_TRUE(IsWindow(m_a) && IsWindow(m_b));
    }
}

TEST_F(Session, WhatAnEndedTaskLeftShowsInTheAccounting) {
    // Sent, so the atom and the icon are taken before the posted WM_CLOSE is handled. That close
    // destroys the window, which posts the quit message, and SessionMain returns, ending task 1
    // alone.
    SendMessage(m_a, WM_USER, 0, 0);
    PostMessage(m_a, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(m_ended, (std::vector<int>{1}));
    EXPECT_EQ(win16::HeldBy("SESSION", win16::Held::Atom), 1);
    EXPECT_EQ(win16::HeldBy("SESSION", win16::Held::Icon), 1);
    EXPECT_EQ(win16::HeldBy("SESSION", win16::Held::Window), 2);  // the other instance's two
    // The icon outlives the task that made it: its handle still works here, and destroying it
    // takes the module's count from 1 to 0.
    EXPECT_TRUE(DestroyIcon(s_leaked));
    EXPECT_EQ(win16::HeldBy("SESSION", win16::Held::Icon), 0);
}

TEST_F(Session, TheStateShowsTasksWindowsInZOrderAndClasses) {
    auto tasks = win16::Tasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].module, "SESSION");
    EXPECT_EQ(tasks[0].path, "C:\\SESSION.EXE");
    auto tree = win16::WindowTree();
    // Four windows exist, but the top level of the tree holds just the two main ones, and each
    // child hangs under its parent.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].hwnd, m_b);  // the last shown is on top
    EXPECT_EQ(tree[1].hwnd, m_a);
    EXPECT_EQ(tree[0].title, "S2");
    EXPECT_EQ(tree[0].className, "Session");
    EXPECT_EQ(tree[0].task, 2);
    EXPECT_TRUE(tree[0].visible);
    EXPECT_FALSE(tree[0].iconic);
    EXPECT_EQ(tree[0].wndprocModule, "SESSION");
    ASSERT_EQ(tree[0].children.size(), 1u);
    EXPECT_EQ(tree[0].children[0].id, 1);
    EXPECT_EQ(tree[0].children[0].parent, m_b);
    EXPECT_EQ(tree[0].rect, (RECT{0, 0, 100, 100}));
    // The window is 100 wide, and its frame leaves the client area less than that.
    EXPECT_LT(tree[0].client.right - tree[0].client.left, 100);
    bool found = false;
    for (const auto& c : win16::Classes())
        found = found || (c.name == "Session" && c.module == "SESSION");
    EXPECT_TRUE(found);
    // A handle that names no window gives a description whose own handle is null.
    EXPECT_EQ(win16::DescribeWindow(HWND(WORD(0x7777))).hwnd, HWND());
}

}  // namespace
