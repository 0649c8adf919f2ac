// Kestrilon as the user starts and ends it: from the start of the program to the desktop
// being idle, with 500 group windows in Program Manager and a settings file of 256 lines
// (its placement and 251 saved choices from a library of icons); and the Exit command
// with the same, from the command to the end of the program. Goals: under 100 ms to
// start, under 50 ms to end.
#include "scratch_desktop.h"

#include "app/kestrilon_module.h"
#include "res/resource.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

constexpr int kGroups = 500;
constexpr int kChoices = 251;  // with the 5 lines of the rest, 256 lines

std::vector<std::string> GroupTitles()
{
    std::vector<std::string> titles;
    for (int i = 0; i < kGroups; ++i)
        titles.push_back("Group " + std::to_string(i));
    return titles;
}

// Program Manager with 500 groups and Kestrilon registered, with its settings file of 256
// lines written before each start.
class Desktop : public kestest::ScratchDesktop {
public:
    Desktop() : ScratchDesktop(GroupTitles(), RegisterKestrilonModule)
    {
        std::ostringstream settings;
        settings << "[Window]\r\nPosition=20,20,420,380\r\nHide=0\r\n\r\n[Groups]\r\n";
        for (int i = 0; i < kChoices; ++i)
            settings << "Group" << i + 1 << "=\"Group " << i << "\",C:\\WINDOWS\\MORICONS.DLL," << i % 8 << "\r\n";
        m_settings = settings.str();
    }

    // The settings as they were before the run (a close stores Hide=1); none at all for
    // the comparison that shows what the saved choices cost.
    void ResetSettings(bool withSettings = true) const
    {
        if (withSettings)
            WriteFile("WINDOWS/KESTRIL.INI", m_settings);
        else
            RemoveFile("WINDOWS/KESTRIL.INI");
    }

    static void Start()
    {
        win16::StartProgram(kKestrilonModuleName, kKestrilonDefaultPath, SW_SHOWNORMAL);
        win16::RunUntilIdle();
    }
    static HWND MainWindow()
    {
        for (const win16::WindowInfo& w : win16::WindowTree())
            if (w.title == "Kestrilon" && w.className.rfind("Afx:", 0) == 0)
                return w.hwnd;
        return HWND();
    }
    static void Exit()
    {
        PostMessage(MainWindow(), WM_COMMAND, ID_APP_EXIT, 0);
        win16::RunUntilIdle();
    }

private:
    std::string m_settings;
};

// Argument 1: with the settings file of 256 lines; 0: without one.
void BM_StartToIdle(benchmark::State& state)
{
    Desktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        desktop.ResetSettings(state.range(0) != 0);
        state.ResumeTiming();
        Desktop::Start();
        state.PauseTiming();
        if (!Desktop::MainWindow())
            state.SkipWithError("Kestrilon did not start");
        Desktop::Exit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToIdle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Exit(benchmark::State& state)
{
    Desktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        desktop.ResetSettings();
        Desktop::Start();
        if (!Desktop::MainWindow())
            state.SkipWithError("Kestrilon did not start");
        state.ResumeTiming();
        Desktop::Exit();
        state.PauseTiming();
        if (Desktop::MainWindow())
            state.SkipWithError("Kestrilon did not end");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Exit)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
