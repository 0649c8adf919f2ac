// Window manager costs: a cross-task SendMessage round trip, EnumChildWindows over many
// children, and creating and destroying many children (each should grow linearly).
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Replies to WM_USER with lParam plus one, so the reply depends on the message having been
// handled. WM_DESTROY posts the quit message that ends the loop in EchoMain.
LRESULT EchoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER)
        return lParam + 1;
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int EchoMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc;
    wc.lpfnWndProc = EchoProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Echo";
    RegisterClass(&wc);
    CreateWindow("Echo", "Echo", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), instance, nullptr);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0))
        DispatchMessage(&m);
    return 0;
}

// Feeds each reply back as the next lParam, so value counts the round trips: it starts at 0, and
// three iterations leave 3. The window belongs to a program of its own, which makes every send
// cross tasks.
void BM_CrossTaskSendMessage(benchmark::State& state) {
    win16::ResetPlatform();
    win16::RegisterModule({"ECHO", {}, EchoMain});
    win16::StartProgram("ECHO", "C:\\ECHO.EXE", SW_SHOWNORMAL);
    // EchoMain creates the window, so its task has to run before FindWindow can find anything.
    win16::RunUntilIdle();
    HWND echo = FindWindow("Echo", nullptr);
    LPARAM value = 0;
    for (auto _ : state) {
        value = SendMessage(echo, WM_USER, 0, value);
        benchmark::DoNotOptimize(value);
    }
    if (value != LPARAM(state.iterations()))
        state.SkipWithError("the echo lost a message");
    win16::ResetPlatform();
}
BENCHMARK(BM_CrossTaskSendMessage);

LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Starts from a reset platform and registers the one class that parent and children share. Callers
// reset the platform again when they are done.
HWND MakeParent() {
    win16::ResetPlatform();
    WNDCLASS wc;
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = "Child";
    RegisterClass(&wc);
    return CreateWindow("Child", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, HWND(), HMENU(),
                        HINSTANCE(), nullptr);
}

BOOL CALLBACK Count(HWND, LPARAM lParam) {
    ++*reinterpret_cast<long*>(lParam);
    return TRUE;
}

void BM_EnumChildWindows(benchmark::State& state) {
    HWND parent = MakeParent();
    // The children are made outside the timed loop, so only the enumeration is measured. The
    // modulo spreads them out: child 750 goes to x 250, y 150.
    for (int i = 0; i < state.range(0); ++i)
        CreateWindow("Child", "c", WS_CHILD | WS_VISIBLE, i % 500, i % 300, 30, 30, parent, HMENU(WORD(i + 1)),
                     HINSTANCE(), nullptr);
    long n = 0;
    for (auto _ : state) {
        // Count only adds, so without this the total would run on over the iterations and fail the
        // check after the loop.
        n = 0;
        EnumChildWindows(parent, Count, LPARAM(&n));
        benchmark::DoNotOptimize(n);
    }
    if (n != state.range(0))
        state.SkipWithError("wrong count");
    state.SetComplexityN(state.range(0));
    win16::ResetPlatform();
}
// The sizes run through the powers of two between the ends: 250, 256, 512, 1024, 2000.
BENCHMARK(BM_EnumChildWindows)->RangeMultiplier(2)->Range(250, 2000)->Complexity(benchmark::oN);

void BM_CreateEnumerateDestroyChildren(benchmark::State& state) {
    HWND parent = MakeParent();
    // Allocated once, before the timed loop, so that the vector's own cost stays out of the
    // result.
    std::vector<HWND> children(std::size_t(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            children[std::size_t(i)] = CreateWindow("Child", "c", WS_CHILD | WS_VISIBLE, i % 500, i % 300, 30, 30,
                                                    parent, HMENU(WORD(i + 1)), HINSTANCE(), nullptr);
        long n = 0;
        EnumChildWindows(parent, Count, LPARAM(&n));
        for (HWND h : children)
            DestroyWindow(h);
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(state.range(0));
    win16::ResetPlatform();
}
BENCHMARK(BM_CreateEnumerateDestroyChildren)
    ->RangeMultiplier(2)
    ->Range(250, 2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
