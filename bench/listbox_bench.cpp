// The list box under the group list's load: sorted adds of N distinct titles, and the walk
// that looks a title up by reading every item's text (LB_GETTEXTLEN, LB_GETTEXT, lstrcmp),
// which the group list does for every window it files.
#include "win16/controls/controls.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

LRESULT CALLBACK BenchOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 32;
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct BenchList {
    HWND owner;
    HWND list;
    std::vector<std::string> titles;

    explicit BenchList(int n) {
        win16::ResetPlatform();
        WNDCLASS wc;
        wc.lpfnWndProc = WNDPROC(&BenchOwnerProc);
        wc.lpszClassName = "BenchOwner";
        RegisterClass(&wc);
        owner = CreateWindow("BenchOwner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
        // The group list's own style.
        list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT |
                                               LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY,
                            0, 0, 300, 400, owner, HMENU(WORD(1)), HINSTANCE(), nullptr);
        // Titles in an order that is not sorted, so that adds land all over the list.
        for (int i = 0; i < n; ++i)
            titles.push_back("Group " + std::to_string((i * 7919) % n));
    }
    ~BenchList() { win16::ResetPlatform(); }

    void AddAll() {
        for (const std::string& t : titles)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    int Find(const char* title) {
        int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        std::string text;
        for (int i = 0; i < count; ++i) {
            int length = int(SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0));
            text.resize(std::size_t(length) + 1);
            SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
            if (lstrcmp(text.c_str(), title) == 0)
                return i;
        }
        return -1;
    }
};

void BM_ListBoxSortedAdd(benchmark::State& state) {
    BenchList bench(int(state.range(0)));
    for (auto _ : state) {
        bench.AddAll();
        state.PauseTiming();
        SendMessage(bench.list, LB_RESETCONTENT, 0, 0);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListBoxSortedAdd)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

// A miss walks the whole list: the cost of one lookup of a new title.
void BM_ListBoxTitleWalk(benchmark::State& state) {
    BenchList bench(int(state.range(0)));
    bench.AddAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Find("No such group"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListBoxTitleWalk)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
