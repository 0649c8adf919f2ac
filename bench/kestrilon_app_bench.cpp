// Kestrilon as the user starts and ends it: from the start of the program to the desktop
// being idle, with 500 group windows in Program Manager and a settings file of 256 lines
// (its placement and 251 saved choices from a library of icons); and the Exit command
// with the same, from the command to the end of the program. Goals: under 100 ms to
// start, under 50 ms to end.
#include "app/kestrilon_module.h"
#include "progman/control.h"
#include "res/resource.h"
#include "win16/kernel/dos.h"
#include "win16/user/platform.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kGroups = 500;
constexpr int kChoices = 251;  // with the 5 lines of the rest, 256 lines

class Desktop {
public:
    Desktop()
    {
        win16::ResetPlatform();
        char pattern[] = "/tmp/kestrilon-app-bench-XXXXXX";
        m_drive = mkdtemp(pattern);
        fs::create_directories(m_drive / "WINDOWS");
        fs::create_directories(m_drive / "KESTRIL");
        std::ofstream ini(m_drive / "WINDOWS" / "PROGMAN.INI", std::ios::binary);
        ini << "[Groups]\r\n";
        for (int i = 0; i < kGroups; ++i)
            ini << "Group" << i + 1 << "=Group " << i << "\r\n";
        ini.close();
        fs::path sample = fs::path(KESTRILON_BUILD_DIR) / "drive-c" / "WINDOWS" / "MORICONS.DLL";
        if (fs::exists(sample))
            fs::copy_file(sample, m_drive / "WINDOWS" / "MORICONS.DLL");

        std::ostringstream settings;
        settings << "[Window]\r\nPosition=20,20,420,380\r\nHide=0\r\n\r\n[Groups]\r\n";
        for (int i = 0; i < kChoices; ++i)
            settings << "Group" << i + 1 << "=\"Group " << i << "\",C:\\WINDOWS\\MORICONS.DLL," << i % 8 << "\r\n";
        m_settings = settings.str();

        win16::dos::MapDrive('C', m_drive);
        progman::RegisterModule();
        RegisterKestrilonModule();
        progman::Start(SW_SHOWMINIMIZED);
        win16::RunUntilIdle();
    }
    ~Desktop()
    {
        win16::ResetPlatform();
        win16::dos::UnmapAllDrives();
        std::error_code ec;
        fs::remove_all(m_drive, ec);
    }

    // The settings as they were before the run (a close stores Hide=1); none at all for
    // the comparison that shows what the saved choices cost.
    void ResetSettings(bool withSettings = true) const
    {
        if (withSettings)
            std::ofstream(m_drive / "WINDOWS" / "KESTRIL.INI", std::ios::binary) << m_settings;
        else
            fs::remove(m_drive / "WINDOWS" / "KESTRIL.INI");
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
    fs::path m_drive;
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
