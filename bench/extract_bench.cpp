// Extracting every icon of generated NE and PE libraries with 1,000 and 2,000 icons.
// Goal: all 1,000 under 50 ms, and 2,000 at most 2.2 times as long as 1,000.
// "cold" drops the cache of parsed files before each pass, so a pass includes reading and
// parsing the file once; "warm" keeps it, as the icon dialog's repeated fills do.
// The real library ../shared/files/SHELL32.DLL (184 icons in 14 MB, mapped as drive S:)
// the same way at true colour. Goals: under 2 ms cold, under 1 ms warm, and the DOS path
// within 1.2 times the host path.
#include "task_body.h"
#include "win16/gdi/icon_object.h"
#include "win16/kernel/dos.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/icon_writer.h"
#include "win16/shell/pixel_map.h"
#include "win16/shell/shell.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace win16::shell;

std::vector<win16::Resource> Icons(int count) {
    std::vector<IconGroupSource> groups;
    for (int i = 0; i < count; ++i) {
        win16::IconImage image;
        image.color.assign(32 * 32, 0xFF000000 | StandardPalette()[i % 16]);
        image.mask.assign(32 * 32, 0);
        image.color[std::size_t(i) % 1024] = 0xFFFFFFFF;  // each icon its own
        groups.push_back({WORD(i + 1), "", {EncodeImage(image, ImageFormat::Bpp4)}});
    }
    return MakeIconResources(groups);
}

void ExtractAll(benchmark::State& state, bool pe, bool cold, bool hostPath = false) {
    const int count = int(state.range(0));
    std::string pattern = (fs::temp_directory_path() / "kestrilon-bench-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    std::vector<win16::Resource> resources = Icons(count);
    WriteFileBytes(dir / "LIB.DLL", pe ? WritePeFile(resources) : WriteNeFile(resources, {"LIB", "", true}));
    win16::dos::MapDrive('B', dir);
    ClearIconFileCache();
    if (ExtractIcon(HINSTANCE(), "B:\\LIB.DLL", 0xFFFF).value() != count)
        state.SkipWithError("wrong icon count");
    for (auto _ : state) {
        if (cold)
            ClearIconFileCache();
        for (int i = 0; i < count; ++i) {
            HICON icon = hostPath ? ExtractIconFromHostFile(dir / "LIB.DLL", UINT(i))
                                  : ExtractIcon(HINSTANCE(), "B:\\LIB.DLL", UINT(i));
            benchmark::DoNotOptimize(icon);
            DestroyIcon(icon);
        }
    }
    state.SetComplexityN(count);
    state.counters["icons/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
    win16::dos::UnmapAllDrives();
    fs::remove_all(dir);
}

void ExtractShell32(benchmark::State& state, bool cold, bool hostPath, bool inTask) {
    const fs::path folder = KESTRILON_SHARED_FILES;
    if (!fs::exists(folder / "SHELL32.DLL")) {
        state.SkipWithError("no SHELL32.DLL in " KESTRILON_SHARED_FILES);
        return;
    }
    win16::ResetPlatform();
    win16::dos::MapDrive('S', folder);
    win16::SetDisplayColors(win16::kTrueColor);
    ClearIconFileCache();
    const int count = int(ExtractIcon(HINSTANCE(), "S:\\SHELL32.DLL", 0xFFFF).value());
    if (count < 100)
        state.SkipWithError("SHELL32.DLL gives too few icons");
    const auto pass = [&] {
        if (cold)
            ClearIconFileCache();
        for (int i = 0; i < count; ++i) {
            HICON icon = hostPath ? ExtractIconFromHostFile(folder / "SHELL32.DLL", UINT(i))
                                  : ExtractIcon(HINSTANCE(), "S:\\SHELL32.DLL", UINT(i));
            benchmark::DoNotOptimize(icon);
            DestroyIcon(icon);
        }
    };
    if (inTask) {
        // The calls made in a program's task, between two of its yields.
        const bool ran = harness::StartTaskBody() && harness::RunInTaskBody([&] {
            for (auto _ : state)
                pass();
        });
        if (!ran)
            state.SkipWithError("the program did not run");
    } else {
        for (auto _ : state)
            pass();
    }
    state.counters["icons"] = count;
    win16::ResetPlatform();
    win16::SetDisplayColors(16L);
    win16::dos::UnmapAllDrives();
}

}  // namespace

BENCHMARK_CAPTURE(ExtractShell32, cold, true, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractShell32, warm, false, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractShell32, cold_host_path, true, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractShell32, warm_host_path, false, true, false)->Unit(benchmark::kMillisecond);
// The same in a program's task, as Kestrilon calls it.
BENCHMARK_CAPTURE(ExtractShell32, task_cold, true, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractShell32, task_warm, false, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractShell32, task_warm_host_path, false, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractAll, ne_cold, false, true)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractAll, ne_warm, false, false)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractAll, pe_cold, true, true)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractAll, pe_warm, true, false)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
// The readers alone, on the host path: what the DOS path look-up adds is the difference.
BENCHMARK_CAPTURE(ExtractAll, ne_warm_host_path, false, false, true)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
