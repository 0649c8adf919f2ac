// Tasks and instances: two instances of one program keep their own globals, a procedure
// runs with the data of the instance that installed it even in another task, cross-task
// sends nest, and a task that ends leaves nothing but what its accounting shows.
#include "msg_recorder.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/instance.h"
#include "win16/win16.h"

#include <map>
#include <string>

namespace {

using namespace msgtest;

enum : UINT {
    kBump = WM_USER,     // ++count, returns it
    kGet,                // returns count
    kSubclass,           // wParam: a window to install SubProc on
    kModal,              // runs a nested message loop until kEndModal
    kEndModal,
    kInModal,            // whether the nested loop runs
    kPing,               // wParam: the other window, lParam: depth
    kReadOwner,          // answered by SubProc
};

// The program's globals: one copy per instance.
win16::Global<int> g_nCount(0);
win16::Global<bool> g_bInModal(false);
win16::Global<WNDPROC> g_pfnOld;
win16::Global<std::string> g_strName;

LRESULT SubProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kReadOwner)
        return g_nCount * 10 + (GetCurrentTask() == GetWindowTask(hwnd) ? 1 : 0);
    return CallWindowProc(g_pfnOld, hwnd, msg, wParam, lParam);
}

LRESULT ProgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kBump:
        g_nCount += 1;
        return g_nCount;
    case kGet:
        return g_nCount;
    case kSubclass:
        g_pfnOld = (WNDPROC)SetWindowLong(HWND(wParam), GWL_WNDPROC, SubProc);
        return 1;
    case kModal: {
        g_bInModal = true;
        MSG m;
        int dispatched = 0;
        while (GetMessage(&m, HWND(), 0, 0)) {
            if (m.message == kEndModal)
                break;
            DispatchMessage(&m);
            ++dispatched;
        }
        g_bInModal = false;
        return dispatched;
    }
    case kInModal:
        return g_bInModal ? 1 : 0;
    case kPing:
        if (lParam == 0)
            return 1;
        return 1 + SendMessage(HWND(wParam), kPing, hwnd.value(), lParam - 1);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int ProgMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int cmdShow) {
    if (!previous) {
        WNDCLASS wc;
        wc.lpfnWndProc = ProgProc;
        wc.hInstance = instance;
        wc.lpszClassName = "Prog";
        if (!RegisterClass(&wc))
            return 1;
    }
    char path[64];
    GetModuleFileName(instance, path, sizeof path);
    g_strName = path;
    std::string title = "Prog " + std::to_string(GetCurrentTask().value());
    HWND hwnd = CreateWindow("Prog", title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(),
                             instance, nullptr);
    if (!hwnd)
        return 2;
    ShowWindow(hwnd, cmdShow);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return int(m.wParam);
}

class Tasks : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        win16::ModuleDesc prog;
        prog.name = "PROG";
        prog.winMain = ProgMain;
        ASSERT_TRUE(win16::RegisterModule(prog));
        // Another program built from the same code: its own module, classes and data.
        prog.name = "OTHER";
        ASSERT_TRUE(win16::RegisterModule(prog));
        win16::SetTaskEndedHandler([this](int task, const std::string& module) { m_ended[task] = module; });
    }

    HWND Start(const char* path = "C:\\PROG.EXE", const char* module = "PROG") {
        int task = win16::StartProgram(module, path, SW_SHOWNORMAL);
        EXPECT_NE(task, 0);
        win16::RunUntilIdle();
        std::string title = "Prog " + std::to_string(task);
        return FindWindow("Prog", title.c_str());
    }

    std::map<int, std::string> m_ended;
};

TEST_F(Tasks, TwoInstancesOfOneProgramKeepTheirOwnGlobals) {
    HWND first = Start("C:\\ONE\\PROG.EXE");
    HWND second = Start("C:\\TWO\\PROG.EXE");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(GetWindowTask(first), GetWindowTask(second));
    EXPECT_EQ(SendMessage(first, kBump, 0, 0), 1);
    EXPECT_EQ(SendMessage(first, kBump, 0, 0), 2);
    EXPECT_EQ(SendMessage(second, kBump, 0, 0), 1);
    EXPECT_EQ(SendMessage(first, kGet, 0, 0), 2);
    EXPECT_EQ(SendMessage(second, kGet, 0, 0), 1);

    // Each knows where it was started from; the second sees the first as its predecessor.
    auto tasks = win16::Tasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].path, "C:\\ONE\\PROG.EXE");
    EXPECT_EQ(tasks[1].path, "C:\\TWO\\PROG.EXE");
    EXPECT_NE(tasks[0].instance, tasks[1].instance);
    EXPECT_EQ(GetModuleHandle("prog"), tasks[0].instance);
    EXPECT_EQ(GetModuleUsage(tasks[0].instance), 2);
    char path[8];
    EXPECT_EQ(GetModuleFileName(tasks[1].instance, path, sizeof path), 7);
    EXPECT_STREQ(path, "C:\\TWO\\");  // cut to the buffer, terminated
}

TEST_F(Tasks, AProcedureRunsInTheWindowsTaskWithTheDataOfTheInstanceThatInstalledIt) {
    HWND first = Start();
    HWND second = Start("C:\\OTHER.EXE", "OTHER");
    SendMessage(first, kBump, 0, 0);
    SendMessage(first, kBump, 0, 0);
    SendMessage(first, kBump, 0, 0);
    // PROG subclasses OTHER's window from its own task.
    PostMessage(first, kSubclass, second.value(), 0);
    win16::RunUntilIdle();
    EXPECT_EQ(win16::DescribeWindow(second).wndprocModule, "PROG");
    // SubProc runs in OTHER's task (1) and reads PROG's count (3).
    EXPECT_EQ(SendMessage(second, kReadOwner, 0, 0), 31);
    // Everything else is passed on to OTHER's own procedure, with OTHER's globals.
    EXPECT_EQ(SendMessage(second, kBump, 0, 0), 1);
    EXPECT_EQ(SendMessage(first, kGet, 0, 0), 3);
}

TEST_F(Tasks, ASendReachesATaskThatSitsInANestedModalLoop) {
    HWND modal = Start();
    HWND other = Start();
    PostMessage(modal, kModal, 0, 0);
    win16::RunUntilIdle();
    ASSERT_EQ(SendMessage(modal, kInModal, 0, 0), 1);

    Recorder rec;
    rec.Watch(modal);
    // From another task: its procedure sends to the task in the modal loop.
    EXPECT_EQ(SendMessage(other, kPing, modal.value(), 1), 2);
    EXPECT_EQ(SendMessage(modal, kBump, 0, 0), 1);
    PostMessage(modal, kBump, 0, 0);  // dispatched by the nested loop
    win16::RunUntilIdle();
    static const Expected kSeq[] = {
        {kPing, sent | lparam, 0, 0},
        {kBump, sent},
        {kBump, posted},
    };
    EXPECT_TRUE(rec.Matches(kSeq, "modal loop"));
    EXPECT_EQ(SendMessage(modal, kGet, 0, 0), 2);
    PostMessage(modal, kEndModal, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(SendMessage(modal, kInModal, 0, 0), 0);
}

TEST_F(Tasks, AHostSendIntoAModalLoopReturnsOnceAllIsIdleAndTheLoopEndsLater) {
    HWND modal = Start();
    // The receiver enters its modal loop inside the sent message: nothing more can happen
    // until input comes, so the host's send gives up with 0 instead of hanging.
    EXPECT_EQ(SendMessage(modal, kModal, 0, 0), 0);
    EXPECT_EQ(SendMessage(modal, kInModal, 0, 0), 1);
    PostMessage(modal, kBump, 0, 0);
    PostMessage(modal, kEndModal, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(SendMessage(modal, kInModal, 0, 0), 0);
    EXPECT_EQ(SendMessage(modal, kGet, 0, 0), 1);
}

TEST_F(Tasks, CrossTaskSendsNestToAnyDepth) {
    HWND a = Start();
    HWND b = Start();
    // a's procedure sends to b, whose procedure sends back to a (which waits), and so on.
    for (LPARAM depth : {1, 2, 7, 40})
        EXPECT_EQ(SendMessage(a, kPing, b.value(), depth), depth + 1) << depth;
    // The host's own window takes part too: it is sent to while it waits for a's reply.
    WNDCLASS wc;
    wc.lpfnWndProc = ProgProc;
    wc.lpszClassName = "HostProg";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND host = CreateWindow("HostProg", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    EXPECT_EQ(SendMessage(a, kPing, host.value(), 9), 10);
    DestroyWindow(host);
}

TEST_F(Tasks, TheSameInputsGiveTheSameOrderOfMessages) {
    auto run = [this] {
        win16::ResetPlatform();
        SetUp();
        std::vector<std::string> order;
        int hook = win16::AddTraceHook([&](const win16::TraceEvent& e) {
            if (e.kind == win16::TraceEvent::Kind::Call)
                order.push_back(std::to_string(e.task) + ":" + win16::MessageName(e.message));
        });
        HWND a = Start();
        HWND b = Start();
        PostMessage(a, kPing, b.value(), 3);
        PostMessage(b, kPing, a.value(), 2);
        PostMessage(a, WM_CLOSE, 0, 0);
        win16::RunUntilIdle();
        win16::RemoveTraceHook(hook);
        return order;
    };
    auto first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST_F(Tasks, ATaskThatEndsLosesItsWindowsAndIsReported) {
    HWND first = Start();
    HWND second = Start("C:\\OTHER.EXE", "OTHER");
    HWND third = Start();  // a second instance of PROG, sharing its class procedure
    int firstTask = GetWindowTask(first).value();
    PostMessage(first, kSubclass, second.value(), 0);
    win16::RunUntilIdle();
    PostMessage(first, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_FALSE(IsWindow(first));
    ASSERT_EQ(m_ended.count(firstTask), 1u);
    EXPECT_EQ(m_ended[firstTask], "PROG");
    EXPECT_EQ(win16::Tasks().size(), 2u);
    // The class procedure registered by the first instance goes on serving the third.
    EXPECT_EQ(SendMessage(third, kBump, 0, 0), 1);
    // The procedure it left on OTHER's window has nobody to run it: the window gets
    // default handling instead of a call into a program that is gone.
    EXPECT_EQ(SendMessage(second, kReadOwner, 0, 0), 0);
    EXPECT_EQ(SendMessage(second, WM_GETTEXTLENGTH, 0, 0), lstrlen("Prog 2"));
    // Windows are counted against their program and released with it.
    EXPECT_EQ(win16::HeldBy("PROG", win16::Held::Window), 1);
    EXPECT_EQ(win16::HeldBy("OTHER", win16::Held::Window), 1);
    PostMessage(third, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(win16::HeldBy("PROG", win16::Held::Window), 0);
    EXPECT_EQ(win16::Tasks().size(), 1u);
}

// Which instance's data a procedure gets is decided by the instance that owns the window
// now: once that instance has ended, the next message must not run with its data.
TEST_F(Tasks, AWindowOfAnEndedInstanceNoLongerRunsWithItsData) {
    HWND first = Start();
    HWND second = Start();  // the same program: the class procedure serves both
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(SendMessage(second, kBump, 0, 0), 1);
    HINSTANCE firstInstance(WORD(GetWindowWord(first, GWW_HINSTANCE)));
    HINSTANCE secondInstance(WORD(GetWindowWord(second, GWW_HINSTANCE)));
    // The second window now counts as the first instance's: it runs with the first's globals.
    SetWindowWord(second, GWW_HINSTANCE, WORD(firstInstance.value()));
    EXPECT_EQ(SendMessage(second, kBump, 0, 0), 1);
    EXPECT_EQ(SendMessage(first, kBump, 0, 0), 2);
    EXPECT_EQ(SendMessage(second, kGet, 0, 0), 2);
    PostMessage(first, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    ASSERT_FALSE(IsWindow(first));
    ASSERT_TRUE(IsWindow(second));
    // Its instance is gone, and so is the procedure's binder: nobody is left to run it.
    EXPECT_EQ(SendMessage(second, kGet, 0, 0), 0);
    // Given back to the second instance, it finds that instance's own count again.
    SetWindowWord(second, GWW_HINSTANCE, WORD(secondInstance.value()));
    EXPECT_EQ(SendMessage(second, kGet, 0, 0), 1);
    PostMessage(second, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_TRUE(win16::Tasks().empty());
}

TEST_F(Tasks, ManyTasksComeAndGoWithNumbersNeverReused) {
    std::vector<int> numbers;
    for (int round = 0; round < 3; ++round) {
        std::vector<HWND> windows;
        for (int i = 0; i < 10; ++i) {
            windows.push_back(Start());
            numbers.push_back(GetWindowTask(windows.back()).value());
        }
        for (HWND h : windows)
            PostMessage(h, WM_CLOSE, 0, 0);
        win16::RunUntilIdle();
        EXPECT_TRUE(win16::Tasks().empty());
    }
    EXPECT_EQ(m_ended.size(), 30u);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], int(i) + 1);
}

TEST_F(Tasks, ResetEndsTasksThatStillWait) {
    HWND modal = Start();
    PostMessage(modal, kModal, 0, 0);
    win16::RunUntilIdle();
    win16::ResetPlatform();
    EXPECT_TRUE(win16::Tasks().empty());
    EXPECT_FALSE(IsWindow(modal));
    EXPECT_TRUE(win16::WindowTree().empty());
}

TEST_F(Tasks, UnknownModulesAndStaleHandlesFailCleanly) {
    EXPECT_EQ(win16::StartProgram("NOSUCH", "C:\\NOSUCH.EXE", SW_SHOW), 0);
    EXPECT_FALSE(win16::RegisterModule(win16::ModuleDesc{"prog", {}, ProgMain}));
    EXPECT_EQ(SendMessage(HWND(WORD(0x1234)), kGet, 0, 0), 0);
    EXPECT_FALSE(PostMessage(HWND(WORD(0x1234)), kGet, 0, 0));
    EXPECT_FALSE(IsTask(HTASK(WORD(99))));
}

}  // namespace
