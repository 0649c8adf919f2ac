// The open-file dialog on a folder of 2,000 files: from the program's call of
// GetOpenFileName until the desktop is idle with the dialog waiting for the user (lists
// filled, everything painted). Goal: under 30 ms.
#include "win16/kernel/dos.h"
#include "win16/kernel/module.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The benchmark posts this private message to make the window procedure call GetOpenFileName from
// the program's own message loop. That call stays open while RunUntilIdle returns to the timing
// loop, and it returns only after the posted IDCANCEL closes the dialog.
constexpr UINT kOpen = WM_USER + 1;

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kOpen) {
        char file[260] = {};
        OPENFILENAME ofn;
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = hwnd;
        // Name and pattern pairs, each string ended by a null and the list by an empty string.
        // Index 1 selects the first pair, so the dialog lists the .ICO, .EXE and .DLL files: 1,500
        // of the 2,000.
        ofn.lpstrFilter = "Icons\0*.ico;*.exe;*.dll\0All files\0*.*\0\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = "C:\\FILES";
        ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        GetOpenFileName(&ofn);
        return 0;
    }
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int PASCAL BenchMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &BenchProc;
    wc.hInstance = instance;
    wc.lpszClassName = "OpenBench";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("OpenBench", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, HWND(),
                             HMENU(), instance, nullptr);
    MSG msg;
    // GetMessage returns zero on WM_QUIT, which BenchProc posts on WM_DESTROY, so destroying the
    // window ends the program.
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    (void)hwnd;
    return 0;
}

// A drive with C:\FILES holding 2,000 files, half of them icons, programs and libraries,
// and a few folders.
struct BenchDrive {
    fs::path root;
    BenchDrive() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/commdlg_bench_XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "FILES");
        const char* const kExtensions[] = {"ICO", "EXE", "DLL", "TXT"};
        for (int i = 0; i < 2000; ++i) {
            // Adding 100000 and dropping the leading 1 pads the number to five digits: i = 7 gives
            // "100007", then "00007", and 7 % 4 picks TXT, so F00007.TXT. Names stay within the
            // DOS 8.3 form.
            std::string name = "F" + std::to_string(100000 + i).substr(1) + "." + kExtensions[i % 4];
            std::ofstream(root / "FILES" / name) << "x";
        }
        for (int i = 0; i < 20; ++i)
            fs::create_directories(root / "FILES" / ("SUB" + std::to_string(i)));
    }
    ~BenchDrive() {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

void BM_OpenFileDialogToIdle(benchmark::State& state) {
    // Declared first so that the folder is deleted last, after the drive is unmapped below.
    BenchDrive drive;
    win16::ResetPlatform();
    win16::dos::UnmapAllDrives();
    win16::dos::MapDrive('C', drive.root);
    win16::ModuleDesc desc;
    desc.name = "OPENBENCH";
    desc.winMain = &BenchMain;
    win16::RegisterModule(std::move(desc));
    win16::StartProgram("OPENBENCH", "C:\\OPENBENCH.EXE", SW_SHOWNORMAL);
    // Lets the program start and create its window, which FindWindow then needs.
    win16::RunUntilIdle();
    HWND hwnd = FindWindow("OpenBench", nullptr);
    for (auto _ : state) {
        PostMessage(hwnd, kOpen, 0, 0);
        win16::RunUntilIdle();
        state.PauseTiming();
        // With the dialog up, the active window is neither null nor the program's own window.
        HWND dialog = GetActiveWindow();
        if (dialog == hwnd || !dialog) {
            state.SkipWithError("the open-file dialog did not open");
            break;
        }
        // Closing happens untimed, and each pass starts with no dialog open.
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        win16::RunUntilIdle();
        state.ResumeTiming();
    }
    win16::ResetPlatform();
    win16::dos::UnmapAllDrives();
}
BENCHMARK(BM_OpenFileDialogToIdle)->Unit(benchmark::kMillisecond);

// The part of it that reads the folder: the DOS view of 2,020 host entries.
void BM_ListFolder2000(benchmark::State& state) {
    BenchDrive drive;
    win16::dos::UnmapAllDrives();
    win16::dos::MapDrive('C', drive.root);
    for (auto _ : state)
        benchmark::DoNotOptimize(win16::dos::ListFolder("C:\\FILES"));
    win16::dos::UnmapAllDrives();
}
BENCHMARK(BM_ListFolder2000)->Unit(benchmark::kMillisecond);

}  // namespace
