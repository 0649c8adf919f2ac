// Program Manager's pictures, drawn here pixel by pixel into 32 x 32 icons, for where its
// module's resources carry none: the group icon, its own icon and the default item icon.
#include "platform/progman/progman.h"

#include "win16/gdi/icon_object.h"

#include <cstdint>

namespace progman {
namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0,
                        kNavy = 0x000080, kBlue = 0x0000FF, kRed = 0xFF0000,
                        kGreen = 0x008000, kYellow = 0xFFFF00, kTeal = 0x008080,
                        kCyan = 0x00FFFF, kPurple = 0x800080;

class Canvas {
public:
    Canvas() {
        // Transparent everywhere: AND mask 1 over a black image keeps the background.
        m_image.color.assign(32 * 32, 0xFF000000u);
        m_image.mask.assign(32 * 32, 1);
    }
    void Pixel(int x, int y, std::uint32_t rgb) {
        if (x < 0 || y < 0 || x >= 32 || y >= 32)
            return;
        m_image.color[std::size_t(y * 32 + x)] = 0xFF000000u | rgb;
        m_image.mask[std::size_t(y * 32 + x)] = 0;
    }
    void Fill(int l, int t, int r, int b, std::uint32_t rgb) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                Pixel(x, y, rgb);
    }
    void Frame(int l, int t, int r, int b, std::uint32_t rgb) {
        Fill(l, t, r, t + 1, rgb);
        Fill(l, b - 1, r, b, rgb);
        Fill(l, t, l + 1, b, rgb);
        Fill(r - 1, t, r, b, rgb);
    }
    void Box(int l, int t, int r, int b, std::uint32_t rgb) {
        Fill(l, t, r, b, rgb);
        Frame(l, t, r, b, kBlack);
    }
    HICON Make() { return win16::CreateIconFromImage(m_image); }

private:
    win16::IconImage m_image;
};

// A small window: frame, caption bar and a white body; returns the body's top.
int WindowShape(Canvas& c, std::uint32_t caption) {
    c.Box(2, 4, 30, 28, kWhite);
    c.Fill(3, 5, 29, 9, caption);
    c.Fill(3, 9, 29, 10, kBlack);
    return 10;
}

}  // namespace

HICON CreateGroupIcon() {
    Canvas c;
    int top = WindowShape(c, kNavy);
    const std::uint32_t colours[6] = {kRed, kGreen, kBlue, kYellow, kTeal, kPurple};
    for (int i = 0; i < 6; ++i) {
        int x = 6 + (i % 3) * 8, y = top + 3 + (i / 3) * 8;
        c.Box(x, y, x + 5, y + 5, colours[i]);
    }
    return c.Make();
}

HICON CreateMainIcon() {
    Canvas c;
    int top = WindowShape(c, kTeal);
    c.Box(6, top + 3, 14, top + 9, kYellow);
    c.Box(18, top + 3, 26, top + 9, kCyan);
    c.Box(6, top + 11, 26, top + 16, kGrey);
    return c.Make();
}

HICON CreateProgramIcon() {
    // A blank program window with a blue caption, as for a program that has no icon.
    Canvas c;
    WindowShape(c, kBlue);
    c.Fill(3, 10, 29, 27, kWhite);
    return c.Make();
}

}  // namespace progman
