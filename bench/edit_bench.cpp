// The edit control under typing: 1,000 characters, one WM_CHAR each, into an empty edit of
// the icon dialog's style, each shown (EN_UPDATE, the paint, EN_CHANGE) before the next.
#include "win16/controls/controls.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

namespace {

LRESULT CALLBACK BenchParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct BenchEdit {
    HWND parent;
    HWND edit;

    BenchEdit() {
        win16::ResetPlatform();
        WNDCLASS wc;
        wc.lpfnWndProc = WNDPROC(&BenchParentProc);
        wc.lpszClassName = "BenchParent";
        RegisterClass(&wc);
        parent = CreateWindow("BenchParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
        // The icon dialog's file name: 120 x 12 dialog units, a border, scrolling sideways.
        edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 240,
                            24, parent, HMENU(WORD(100)), HINSTANCE(), nullptr);
        SetFocus(edit);
        UpdateWindow(parent);
    }
    ~BenchEdit() { win16::ResetPlatform(); }
};

void BM_EditTyping(benchmark::State& state) {
    BenchEdit bench;
    const int count = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            SendMessage(bench.edit, WM_CHAR, WPARAM('a' + i % 26), 1);
        state.PauseTiming();
        SetWindowText(bench.edit, "");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditTyping)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// Half of them double-byte characters, which come as two messages each.
void BM_EditTypingMixed(benchmark::State& state) {
    BenchEdit bench;
    const char* wide = "\x93\xFA";  // 日
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            if (i % 2) {
                SendMessage(bench.edit, WM_CHAR, WPARAM(BYTE(wide[0])), 1);
                SendMessage(bench.edit, WM_CHAR, WPARAM(BYTE(wide[1])), 1);
            } else {
                SendMessage(bench.edit, WM_CHAR, WPARAM('a' + i % 26), 1);
            }
        }
        state.PauseTiming();
        SetWindowText(bench.edit, "");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditTypingMixed)->Unit(benchmark::kMillisecond);

}  // namespace
