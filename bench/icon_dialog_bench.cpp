// The icon selection dialog opened on a group whose choice is an icon of SHELL32.DLL (184
// icons in 14 MB, ../shared/files, mapped as drive S: and never copied): from the command
// to the desktop being idle with the dialog shown, its grid filled and painted. Goal: under
// 20 ms.
#include "scratch_desktop.h"

#include "app/kestrilon_module.h"
#include "res/resource.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

HWND FindTopLevel(const std::string& className, const std::string& title)
{
    for (const win16::WindowInfo& w : win16::WindowTree())
        if (w.title == title && w.className.rfind(className, 0) == 0)
            return w.hwnd;
    return HWND();
}

void BM_OpenIconDialogOnShell32(benchmark::State& state)
{
    kestest::ScratchDesktop desktop({"Main", "Tools"}, RegisterKestrilonModule);
    std::filesystem::path folder = KESTRILON_SHARED_FILES;
    if (!std::filesystem::exists(folder / "SHELL32.DLL")) {
        state.SkipWithError("no SHELL32.DLL in " KESTRILON_SHARED_FILES);
        return;
    }
    win16::dos::MapDrive('S', folder);
    desktop.WriteFile("WINDOWS/KESTRIL.INI", "[Groups]\r\nGroup1=\"Tools\",S:\\SHELL32.DLL,100\r\n");
    win16::StartProgram(kKestrilonModuleName, kKestrilonDefaultPath, SW_SHOWNORMAL);
    win16::RunUntilIdle();
    HWND hMain = FindTopLevel("Afx:", "Kestrilon");
    if (!hMain) {
        state.SkipWithError("Kestrilon did not start");
        return;
    }
    HWND hList = win16::DescribeWindow(hMain).children.at(0).hwnd;
    const std::string title = "\x83\x41\x83\x43\x83\x52\x83\x93\x82\xcc\x90\xdd\x92\xe8";
    int nCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SendMessage(hList, LB_SETCURSEL, 1, 0);  // Tools
        state.ResumeTiming();
        PostMessage(hMain, WM_COMMAND, ID_ICON_SETTINGS, 0);
        win16::RunUntilIdle();
        state.PauseTiming();
        HWND hDlg = FindTopLevel("#32770", title);
        if (!hDlg) {
            state.SkipWithError("no dialog");
            break;
        }
        nCount = int(SendMessage(GetDlgItem(hDlg, IDC_ICONS), LB_GETCOUNT, 0, 0));
        PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
        win16::RunUntilIdle();
        state.ResumeTiming();
    }
    state.counters["icons"] = nCount;
    if (nCount != 184)
        state.SkipWithError("the grid does not hold 184 icons");
    PostMessage(hMain, WM_COMMAND, ID_APP_EXIT, 0);
    win16::RunUntilIdle();
}
BENCHMARK(BM_OpenIconDialogOnShell32)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
