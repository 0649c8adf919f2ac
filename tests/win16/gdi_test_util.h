// Helpers shared by the GDI tests: surfaces with a DC, pixel counts, golden images.
#pragma once

#include "win16/gdi/gdi.h"
#include "win16/gdi/png.h"
#include "win16/gdi/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gdi_test {

// A surface of the test's own with a DC on it, freed at the end.
struct Canvas {
    win16::Surface surface;
    HDC dc;
    Canvas(int w, int h, std::uint32_t fill = 0x00FFFFFF) {
        surface.Resize(w, h, fill);
        dc = win16::CreateSurfaceDC(surface);
    }
    ~Canvas() { win16::FreeWindowDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    std::uint32_t At(int x, int y) const { return surface.At(x, y); }
    // Pixels different from `background` inside [l, r) x [t, b).
    int CountNot(std::uint32_t background, int l = 0, int t = 0, int r = -1, int b = -1) const {
        if (r < 0) r = surface.width;
        if (b < 0) b = surface.height;
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += surface.At(x, y) != background;
        return n;
    }
    // The bounding box of pixels different from `background`; empty when none.
    RECT InkBounds(std::uint32_t background) const {
        RECT r{32767, 32767, -32768, -32768};
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (surface.At(x, y) != background) {
                    r.left = std::min<INT16>(r.left, INT16(x));
                    r.top = std::min<INT16>(r.top, INT16(y));
                    r.right = std::max<INT16>(r.right, INT16(x + 1));
                    r.bottom = std::max<INT16>(r.bottom, INT16(y + 1));
                }
        return r.left > r.right ? RECT{} : r;
    }
};

// Compares a surface with tests/golden/NAME.png pixel for pixel. With
// KESTRILON_REGEN_GOLDEN=1 the file is written instead. A mismatch leaves the actual image
// in the build folder (golden-actual/NAME.png) for review.
inline void ExpectMatchesGolden(const win16::Surface& actual, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(__FILE__).parent_path().parent_path() / "golden" / (name + ".png");
    std::string error;
    const char* regen = std::getenv("KESTRILON_REGEN_GOLDEN");
    if (regen && std::string(regen) == "1") {
        fs::create_directories(golden.parent_path());
        ASSERT_TRUE(win16::WritePng(actual, golden, &error)) << error;
        std::printf("wrote %s\n", golden.c_str());
        return;
    }
    win16::Surface expected;
    ASSERT_TRUE(win16::ReadPng(golden, expected, &error))
        << error << " (run tools/regen-golden.sh to make it)";
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.At(x, y) != expected.At(x, y)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
    if (differing) {
        const char* build = std::getenv("KESTRILON_BUILD_DIR");
        fs::path out = fs::path(build ? build : ".") / "golden-actual" / (name + ".png");
        fs::create_directories(out.parent_path());
        win16::WritePng(actual, out, nullptr);
        ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << firstX << ", "
                      << firstY << "): " << std::hex << actual.At(firstX, firstY) << " instead of "
                      << expected.At(firstX, firstY) << "; actual image in " << out;
    }
}

}  // namespace gdi_test
