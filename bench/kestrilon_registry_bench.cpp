// Kestrilon's registry and icon override at scale: attaching to 1,000 group windows with
// 500 titles and letting them go, group windows destroyed while attached, a new choice for
// an entry with 100 windows, the saved choices of 256 groups, and reads of the settings
// file.
#include "kestrilon_harness.h"
#include "scratch_desktop.h"

#include "platform/progman/control.h"
#include "win16/host.h"
#include "win16/kernel/profile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Program Manager with these groups, the harness program registered as KESTRIL and,
// optionally, Kestrilon's settings file.
class Desktop : public kestest::ScratchDesktop {
public:
    explicit Desktop(const std::vector<std::string>& groups, const std::string& settings = {})
        : ScratchDesktop(groups, kestest::RegisterTestProgram)
    {
        if (!settings.empty())
            WriteFile("WINDOWS/KESTRIL.INI", settings);
    }

    static void StartKestrilon()
    {
        win16::StartProgram("KESTRIL", "C:\\KESTRIL\\KESTRIL.EXE", SW_SHOWNORMAL);
        win16::RunUntilIdle();
    }
    static void CloseKestrilon()
    {
        PostMessage(kestest::FindTestMainWindow(), WM_CLOSE, 0, 0);
        win16::RunUntilIdle();
    }
};

std::vector<std::string> Titles(int windows, int distinct)
{
    std::vector<std::string> titles;
    for (int i = 0; i < windows; ++i)
        titles.push_back("Group " + std::to_string(i % distinct));
    return titles;
}

void BM_AttachAndDetach(benchmark::State& state)
{
    Desktop desktop(Titles(int(state.range(0)), int(state.range(0)) / 2));
    for (auto _ : state) {
        Desktop::StartKestrilon();  // attaches every group window
        Desktop::CloseKestrilon();  // gives every one back
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AttachAndDetach)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// Program Manager closing every group window, with and without Kestrilon attached: the
// difference is what following the destruction costs.
void BM_DestroyGroups(benchmark::State& state)
{
    const bool attached = state.range(1) != 0;
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Desktop desktop(Titles(n, n / 2));
            if (attached)
                Desktop::StartKestrilon();
            state.ResumeTiming();
            for (int i = 0; i < n / 2; ++i) {
                progman::CloseGroup("Group " + std::to_string(i));
                progman::CloseGroup("Group " + std::to_string(i));
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyGroups)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SetCurrentIcon100Windows(benchmark::State& state)
{
    Desktop desktop(Titles(100, 1));
    Desktop::StartKestrilon();
    kestest::RunInProgram(kestest::FindTestMainWindow(), [&](kestest::CTestMainWnd& w) {
        w.m_list.SetCurSel(0);
        IconChoice choices[2];
        for (int i = 0; i < 2; ++i) {
            choices[i].m_strPath = "C:\\WINDOWS\\MORICONS.DLL";
            choices[i].m_nIndex = INT16(i);
        }
        int k = 0;
        for (auto _ : state)
            w.m_list.SetCurrentIcon(&choices[k++ & 1]);
    });
    Desktop::CloseKestrilon();
}
BENCHMARK(BM_SetCurrentIcon100Windows)->Unit(benchmark::kMicrosecond);

std::string Settings256()
{
    std::string text = "[Window]\r\nHide=0\r\n\r\n[Groups]\r\n";
    for (int i = 0; i < 256; ++i)
        text += "Group" + std::to_string(i + 1) + "=\"Group " + std::to_string(i) + "\",C:\\WINDOWS\\MORICONS.DLL," +
                std::to_string(i % 20) + "\r\n";
    return text;
}

void BM_LoadGroups256(benchmark::State& state)
{
    Desktop desktop(Titles(256, 256), Settings256());
    Desktop::StartKestrilon();
    kestest::RunInProgram(kestest::FindTestMainWindow(), [&](kestest::CTestMainWnd& w) {
        for (auto _ : state)
            w.m_list.LoadGroups();
    });
    Desktop::CloseKestrilon();
}
BENCHMARK(BM_LoadGroups256)->Unit(benchmark::kMillisecond);

void BM_SaveGroups256(benchmark::State& state)
{
    Desktop desktop(Titles(256, 256), Settings256());
    Desktop::StartKestrilon();
    kestest::RunInProgram(kestest::FindTestMainWindow(), [&](kestest::CTestMainWnd& w) {
        for (auto _ : state) {
            w.m_list.m_bModified = TRUE;
            w.m_list.SaveGroups();
        }
    });
    Desktop::CloseKestrilon();
}
BENCHMARK(BM_SaveGroups256)->Unit(benchmark::kMillisecond);

// The same with the file written out, as it is when the program next gives up control.
void BM_SaveGroups256ToDisk(benchmark::State& state)
{
    Desktop desktop(Titles(256, 256), Settings256());
    Desktop::StartKestrilon();
    kestest::RunInProgram(kestest::FindTestMainWindow(), [&](kestest::CTestMainWnd& w) {
        for (auto _ : state) {
            w.m_list.m_bModified = TRUE;
            w.m_list.SaveGroups();
            if (!win16::profile::WriteBack())
                state.SkipWithError("the settings file was not written");
        }
    });
    Desktop::CloseKestrilon();
}
BENCHMARK(BM_SaveGroups256ToDisk)->Unit(benchmark::kMillisecond);

void BM_ProfileReads10000(benchmark::State& state)
{
    Desktop desktop({}, Settings256());
    char buffer[260];
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(GetPrivateProfileString("Groups", "Group128", "", buffer, sizeof buffer, "KESTRIL.INI"));
}
BENCHMARK(BM_ProfileReads10000)->Unit(benchmark::kMillisecond);

// The same reads made by a program between two of its yields.
void BM_ProfileReads10000InTask(benchmark::State& state)
{
    Desktop desktop({}, Settings256());
    Desktop::StartKestrilon();
    kestest::RunInProgram(kestest::FindTestMainWindow(), [&](kestest::CTestMainWnd&) {
        char buffer[260];
        for (auto _ : state)
            for (int i = 0; i < 10000; ++i)
                benchmark::DoNotOptimize(
                    GetPrivateProfileString("Groups", "Group128", "", buffer, sizeof buffer, "KESTRIL.INI"));
    });
    Desktop::CloseKestrilon();
}
BENCHMARK(BM_ProfileReads10000InTask)->Unit(benchmark::kMillisecond);

}  // namespace
