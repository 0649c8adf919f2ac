// Repaint of a 640 x 480 desktop with 100 minimised windows (background, icon, title), drawn
// straight through GDI and through the whole platform, and a screenshot of it.
#include "win16/gdi/gdi.h"
#include "win16/gdi/icon_object.h"
#include "win16/gdi/png.h"
#include "win16/gdi/screen.h"
#include "win16/gdi/theme.h"
#include "win16/user/nonclient.h"
#include "win16/host.h"
#include "win16/win16.h"

#include "platform/progman/control.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

HICON BenchIcon() {
    win16::IconImage image;
    image.color.resize(32 * 32);
    image.mask.resize(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) {
        int x = i % 32, y = i / 32;
        image.mask[std::size_t(i)] = x + y < 10 ? 1 : 0;  // a transparent corner
        image.color[std::size_t(i)] = x + y < 10 ? 0xFF000000 : 0xFF000000 | std::uint32_t(x * 0x070000 + y * 0x0007);
    }
    return win16::CreateIconFromImage(std::move(image));
}

struct Desktop {
    HICON icon = BenchIcon();
    std::vector<std::string> titles;
    std::vector<RECT> rects;
    Desktop() {
        win16::SetScreenSize(640, 480);
        // 100 icons in rows as ArrangeIconicWindows lays them out from the bottom.
        for (int i = 0; i < 100; ++i) {
            int col = i % 8, row = i / 8;
            INT16 x = INT16(18 + col * 76), y = INT16(480 - 72 - row * 36);
            if (y < 0)
                y = INT16(y + 480);
            rects.push_back(RECT{x, y, INT16(x + 36), INT16(y + 36)});
            titles.push_back("\x83\x4F\x83\x8B\x81\x5B\x83\x76 " + std::to_string(i));  // グループ N
        }
    }
    ~Desktop() { DestroyIcon(icon); }
    void Paint() {
        win16::Surface& screen = win16::Screen();
        HDC dc = win16::CreateWindowDC({HWND(), POINT{}, win16::Region(RECT{0, 0, 640, 480})});
        win16::theme::DrawDesktop(dc, RECT{0, 0, INT16(screen.width), INT16(screen.height)});
        for (std::size_t i = 0; i < rects.size(); ++i) {
            DrawIcon(dc, rects[i].left + 2, rects[i].top + 2, icon);
            win16::nonclient::DrawIconTitle(dc, rects[i], titles[i], i == 0);
        }
        win16::FreeWindowDC(dc);
    }
};

void BM_RepaintDesktopWith100Icons(benchmark::State& state) {
    Desktop desktop;
    for (auto _ : state) {
        desktop.Paint();
        benchmark::DoNotOptimize(win16::Screen().pixels.data());
    }
}
BENCHMARK(BM_RepaintDesktopWith100Icons)->Unit(benchmark::kMillisecond);

void BM_WritePngOfTheScreen(benchmark::State& state) {
    Desktop desktop;
    desktop.Paint();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kestrilon-bench-screen.png";
    std::string error;
    for (auto _ : state) {
        if (!win16::WritePng(win16::Screen(), file, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_WritePngOfTheScreen)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same through the whole platform: Program Manager with 100 minimised group windows,
// the screen invalidated and repainted by the window manager and the programs.
void BM_RepaintProgmanWith100MinimisedGroups(benchmark::State& state) {
    win16::ResetPlatform();
    win16::SetScreenSize(640, 480);
    progman::RegisterModule();
    progman::Start(1);
    win16::RunUntilIdle();
    for (int i = 0; i < 100; ++i)
        progman::NewGroup("\x83\x4F\x83\x8B\x81\x5B\x83\x76 " + std::to_string(i), true);  // グループ N
    progman::ArrangeIcons();
    win16::RunUntilIdle();
    for (auto _ : state) {
        InvalidateRect(HWND(), nullptr, TRUE);
        win16::RunUntilIdle();
    }
    progman::Exit();
    win16::RunUntilIdle();
    win16::ResetPlatform();
}
BENCHMARK(BM_RepaintProgmanWith100MinimisedGroups)->Unit(benchmark::kMillisecond);

}  // namespace
