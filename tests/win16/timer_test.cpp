// Timers on the desktop's virtual clock: WM_TIMER made when the queue is empty, one pending
// per timer, in the order they fell due; the callback form; time that passes only when
// the host lets it; timers that go with their window and their task.
#include "msg_recorder.h"

#include "win16/kernel/instance.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <string>
#include <vector>

namespace {

using namespace msgtest;

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class TimerCalls : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "TimerTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        m_hwnd = CreateWindow("TimerTest", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    }
    static void Pump() {
        MSG m;
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
    HWND m_hwnd;
};

TEST_F(TimerCalls, TheNextDueTimeIsWhatTheWindowMaySleep) {
    EXPECT_FALSE(win16::TimeToNextTimer());
    SetTimer(m_hwnd, 1, 300, nullptr);
    SetTimer(m_hwnd, 2, 100, nullptr);
    EXPECT_EQ(win16::TimeToNextTimer(), 100u);
    win16::AdvanceClock(60);
    EXPECT_EQ(win16::TimeToNextTimer(), 40u);
    // Taken at 100, timer 2 falls due again at 200, before timer 1 at 300.
    win16::AdvanceClock(40);
    Pump();
    EXPECT_EQ(win16::TimeToNextTimer(), 100u);
    win16::AdvanceClock(150);
    Pump();
    EXPECT_EQ(win16::TimeToNextTimer(), 50u);  // 2 taken late, at 250: 1 at 300 comes first
    KillTimer(m_hwnd, 1);
    KillTimer(m_hwnd, 2);
    EXPECT_FALSE(win16::TimeToNextTimer());
}

TEST_F(TimerCalls, EachDueTimerComesOnceInTheOrderItFellDue) {
    DWORD start = GetTickCount();
    EXPECT_EQ(SetTimer(m_hwnd, 1, 300, nullptr), 1u);
    EXPECT_EQ(SetTimer(m_hwnd, 2, 100, nullptr), 2u);
    EXPECT_EQ(SetTimer(m_hwnd, 3, 200, nullptr), 3u);
    Recorder rec;
    rec.Watch(m_hwnd);
    Pump();
    EXPECT_EQ(GetTickCount(), start);  // the clock stands still unless the host moves it
    EXPECT_TRUE(rec.Matches(std::vector<Expected>(), "before any time passed"));

    // A second's wait lets each fall due many times; each comes once all the same.
    win16::AdvanceClock(1000);
    static const Expected kAfterASecond[] = {
        {WM_TIMER, posted | wparam, 2}, {WM_TIMER, posted | wparam, 3}, {WM_TIMER, posted | wparam, 1}};
    Pump();
    EXPECT_TRUE(rec.Matches(kAfterASecond, "a second later"));
    Pump();
    EXPECT_TRUE(rec.Matches(std::vector<Expected>(), "taken, they fall due again later"));

    // A message in the queue comes before a timer; a killed timer's pending message goes.
    win16::AdvanceClock(1000);
    PostMessage(m_hwnd, WM_USER, 0, 0);
    EXPECT_TRUE(KillTimer(m_hwnd, 3));
    EXPECT_FALSE(KillTimer(m_hwnd, 3));
    EXPECT_FALSE(KillTimer(m_hwnd, 9));
    MSG peeked;
    ASSERT_TRUE(PeekMessage(&peeked, HWND(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, UINT(WM_USER));
    ASSERT_TRUE(PeekMessage(&peeked, HWND(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_EQ(peeked.wParam, 2u);  // looked at, not taken: still pending
    static const Expected kKilled[] = {
        {WM_USER, posted}, {WM_TIMER, posted | wparam, 2}, {WM_TIMER, posted | wparam, 1}};
    Pump();
    EXPECT_TRUE(rec.Matches(kKilled, "after KillTimer"));

    // A timer of a destroyed window is gone with it.
    win16::AdvanceClock(1000);
    DestroyWindow(m_hwnd);
    EXPECT_FALSE(PeekMessage(&peeked, HWND(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(SetTimer(m_hwnd, 1, 100, nullptr), 0u);
}

// ---- timers in a running program ----------------------------------------------------------

struct Fired {
    DWORD time;
    std::string what;
    bool operator==(const Fired&) const = default;
};
std::vector<Fired> s_fired;
win16::Global<int> g_nCallbacks(0);  // the program's own: the callback runs with its data
HWND s_window;
UINT s_taskTimer = 0;

void CALLBACK TaskTimerProc(HWND hwnd, UINT msg, UINT id, DWORD time) {
    g_nCallbacks += 1;
    s_fired.push_back({time, "callback " + std::to_string(g_nCallbacks) +
                                 (hwnd || msg != WM_TIMER || id != s_taskTimer ? " wrong" : "")});
}

LRESULT ProgramProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        s_fired.push_back({GetTickCount(), "window " + std::to_string(wParam)});
        if (wParam == 2 && GetTickCount() >= 500)
            DestroyWindow(hwnd);  // its other timer goes with it
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int TimerMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc;
    wc.lpfnWndProc = ProgramProc;
    wc.hInstance = instance;
    wc.lpszClassName = "TimerProgram";
    RegisterClass(&wc);
    s_window = CreateWindow("TimerProgram", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), instance, nullptr);
    SetTimer(s_window, 1, 100, nullptr);
    SetTimer(s_window, 2, 250, nullptr);
    s_taskTimer = SetTimer(HWND(), 0, 400, TaskTimerProc);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0))
        DispatchMessage(&m);
    return 0;
}

using ProgramTimers = PlatformTest;

TEST_F(ProgramTimers, WaitRunsEachTimerWhenItFallsDue) {
    s_fired.clear();
    ASSERT_TRUE(win16::RegisterModule({"TIMERS", {}, TimerMain}));
    ASSERT_NE(win16::StartProgram("TIMERS", "C:\\TIMERS.EXE", SW_SHOW), 0);
    win16::RunUntilIdle();
    ASSERT_NE(s_taskTimer, 0u);
    win16::RunClock(1000);
    // Due together at 500, the timers come in the order they were set. The window went at
    // 500; the task's timer lives on until its task ends.
    const std::vector<Fired> kExpected = {
        {100, "window 1"}, {200, "window 1"}, {250, "window 2"}, {300, "window 1"},
        {400, "window 1"}, {400, "callback 1"}, {500, "window 1"}, {500, "window 2"},
        {800, "callback 2"},
    };
    EXPECT_EQ(s_fired, kExpected);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_FALSE(IsWindow(s_window));

    // Ended, the task takes its timer along: nothing runs any more.
    s_fired.clear();
    win16::EndSession(false);
    win16::RunUntilIdle();
    win16::RunClock(1000);
    EXPECT_TRUE(s_fired.empty());
}

}  // namespace
