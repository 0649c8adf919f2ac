// The icon grid with a large real library: every icon of SHELL32.DLL (184 icons in 14 MB,
// ../shared/files, mapped as drive S: and never copied), from Fill to the repaint of the
// grid. Goal: under 10 ms.
#include "kestrilon_harness.h"
#include "scratch_desktop.h"

#include "iconpick/icon_list_box.h"
#include "res/resource.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The grid in a window of the program's, sized as the icon dialog's template makes it.
class CGridHost : public CWnd {
public:
    CIconListBox m_grid;
};

bool MapSharedFiles()
{
    std::filesystem::path folder = KESTRILON_SHARED_FILES;
    if (!std::filesystem::exists(folder / "SHELL32.DLL"))
        return false;
    win16::dos::MapDrive('S', folder);
    return true;
}

void BM_FillGridWithShell32(benchmark::State& state)
{
    kestest::ScratchDesktop desktop({"Main"}, kestest::RegisterTestProgram);
    if (!MapSharedFiles()) {
        state.SkipWithError("no SHELL32.DLL in " KESTRILON_SHARED_FILES);
        return;
    }
    win16::StartProgram("KESTRIL", "C:\\KESTRIL\\KESTRIL.EXE", SW_SHOWNORMAL);
    win16::RunUntilIdle();
    HWND hMain = kestest::FindTestMainWindow();
    CGridHost* pHost = nullptr;
    kestest::RunInProgram(hMain, [&](kestest::CTestMainWnd&) {
        pHost = new CGridHost;
        pHost->CreateEx(0, AfxRegisterWndClass(0), "Grid", WS_POPUP | WS_VISIBLE, 300, 100, 260, 184,
                        HWND(), HMENU());
        RECT rect = {10, 10, 250, 174};
        pHost->m_grid.Create(0x50931315, rect, pHost, IDC_ICONS);
        pHost->m_grid.SetCellSize();
    });
    const std::function<void(kestest::CTestMainWnd&)> fill = [&](kestest::CTestMainWnd&) {
        pHost->m_grid.Fill("S:\\SHELL32.DLL");
    };
    int nCount = 0;
    for (auto _ : state) {
        // Posted to the program, run there, then the desktop runs until the grid has
        // repainted and everything waits again.
        kestest::RunInProgram(hMain, fill);
        state.PauseTiming();
        nCount = int(SendMessage(pHost->m_grid.m_hWnd, LB_GETCOUNT, 0, 0));
        state.ResumeTiming();
    }
    state.counters["icons"] = nCount;
    if (nCount != 184)
        state.SkipWithError("the grid does not hold 184 icons");
    kestest::RunInProgram(hMain, [&](kestest::CTestMainWnd&) {
        pHost->DestroyWindow();
        delete pHost;
    });
}
BENCHMARK(BM_FillGridWithShell32)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
