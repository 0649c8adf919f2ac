// Creating, enumerating and destroying N MDI children under one client, inside a task, as
// Program Manager does with its group windows. The goal: 1,000 in under 50 ms in all, with
// a cost that grows linearly with N.
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr UINT WM_BENCH_ROUND = WM_USER + 1;

HWND g_benchClient;
HINSTANCE g_benchInstance;
long g_lastCount = 0;

BOOL CALLBACK CountChild(HWND, LPARAM lParam) {
    ++*reinterpret_cast<long*>(lParam);
    return TRUE;
}

LRESULT CALLBACK BenchChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// One round: N children made through WM_MDICREATE, counted, and destroyed one by one.
// Hidden children (a client with MDIS_ALLCHILDSTYLES, no WS_VISIBLE) leave out the
// painting work that showing and hiding cause, which measures MDI's own bookkeeping.
bool g_hidden = false;

void Round(int n) {
    std::vector<HWND> children;
    children.reserve(std::size_t(n));
    MDICREATESTRUCT mcs;
    mcs.szClass = "BenchChild";
    mcs.szTitle = "Group";
    mcs.hOwner = g_benchInstance;
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    mcs.style = g_hidden ? WS_OVERLAPPEDWINDOW : 0;
    DWORD style = DWORD(GetWindowLong(g_benchClient, GWL_STYLE));
    SetWindowLong(g_benchClient, GWL_STYLE,
                  LONG(g_hidden ? style | MDIS_ALLCHILDSTYLES : style & ~DWORD(MDIS_ALLCHILDSTYLES)));
    for (int i = 0; i < n; ++i)
        children.push_back(
            HWND(WORD(SendMessage(g_benchClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)))));
    long count = 0;
    EnumChildWindows(g_benchClient, &CountChild, reinterpret_cast<LPARAM>(&count));
    for (HWND child : children)
        SendMessage(g_benchClient, WM_MDIDESTROY, child.value(), 0);
    g_lastCount = count;
}

LRESULT CALLBACK BenchFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BENCH_ROUND) {
        Round(int(wParam));
        return 0;
    }
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefFrameProc(hwnd, g_benchClient, msg, wParam, lParam);
}

int PASCAL BenchWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_benchInstance = instance;
    WNDCLASS wc;
    wc.lpfnWndProc = WNDPROC(&BenchFrameProc);
    wc.hInstance = instance;
    wc.lpszClassName = "BenchFrame";
    RegisterClass(&wc);
    wc.lpfnWndProc = WNDPROC(&BenchChildProc);
    wc.lpszClassName = "BenchChild";
    RegisterClass(&wc);
    HWND frame = CreateWindow("BenchFrame", "Bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, HWND(),
                              HMENU(), instance, nullptr);
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = 100;
    g_benchClient = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, frame,
                                 HMENU(WORD(1)), instance, &ccs);
    ShowWindow(frame, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    return 0;
}

void RunRounds(benchmark::State& state, bool hidden) {
    g_hidden = hidden;
    win16::ResetPlatform();
    win16::ModuleDesc desc;
    desc.name = "MDIBENCH";
    desc.winMain = &BenchWinMain;
    win16::RegisterModule(desc);
    win16::StartProgram("MDIBENCH", "C:\\MDIBENCH.EXE", SW_SHOWNORMAL);
    win16::RunUntilIdle();
    HWND frame = FindWindow("BenchFrame", nullptr);
    if (!frame) {
        state.SkipWithError("the bench program did not start");
        return;
    }
    int n = int(state.range(0));
    for (auto _ : state) {
        PostMessage(frame, WM_BENCH_ROUND, WPARAM(n), 0);
        win16::RunUntilIdle();
    }
    if (g_lastCount != n)
        state.SkipWithError("the client did not hold every child");
    state.SetComplexityN(n);
    win16::ResetPlatform();
}

void BM_MdiChildrenCreateEnumerateDestroy(benchmark::State& state) { RunRounds(state, false); }
void BM_MdiHiddenChildrenCreateEnumerateDestroy(benchmark::State& state) { RunRounds(state, true); }

BENCHMARK(BM_MdiChildrenCreateEnumerateDestroy)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()  // the work runs in the task's thread, not the benchmark's
    ->Complexity(benchmark::oN);
BENCHMARK(BM_MdiHiddenChildrenCreateEnumerateDestroy)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

}  // namespace
