// Program Manager's pictures, drawn here pixel by pixel into 32 x 32 icons: the group
// icon, its own icon and one per kind of program item.
#include "platform/progman/progman.h"

#include "win16/gdi/icon_object.h"

#include <cstdint>

namespace progman {
namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0,
                        kDark = 0x808080, kNavy = 0x000080, kBlue = 0x0000FF,
                        kRed = 0xFF0000, kGreen = 0x008000, kLime = 0x00FF00,
                        kYellow = 0xFFFF00, kTeal = 0x008080, kMaroon = 0x800000,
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
    void Disc(int cx, int cy, int radius, std::uint32_t rgb, std::uint32_t rim) {
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x) {
                int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d <= radius * radius)
                    Pixel(x, y, d > (radius - 1) * (radius - 1) ? rim : rgb);
            }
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

HICON CreateItemIcon(ItemIcon kind) {
    Canvas c;
    switch (kind) {
    case ItemIcon::Files:  // a filing cabinet
        c.Box(7, 3, 25, 29, kYellow);
        for (int y : {11, 19})
            c.Fill(8, y, 24, y + 1, kBlack);
        for (int y : {6, 14, 22})
            c.Fill(13, y, 19, y + 2, kDark);
        break;
    case ItemIcon::Control:  // a panel of knobs
        c.Box(3, 6, 29, 26, kGrey);
        c.Disc(10, 13, 3, kRed, kBlack);
        c.Disc(22, 13, 3, kBlue, kBlack);
        c.Fill(7, 20, 25, 22, kDark);
        break;
    case ItemIcon::Print:  // a printer with a sheet
        c.Box(9, 3, 23, 14, kWhite);
        c.Box(3, 13, 29, 26, kGrey);
        c.Fill(22, 16, 26, 18, kLime);
        break;
    case ItemIcon::Dos:  // a screen with a prompt
        c.Box(3, 5, 29, 25, kBlack);
        c.Frame(4, 6, 28, 24, kGrey);
        c.Fill(7, 10, 10, 11, kWhite);
        c.Fill(7, 10, 8, 16, kWhite);
        c.Fill(7, 15, 10, 16, kWhite);
        c.Fill(12, 11, 13, 12, kWhite);
        c.Fill(13, 12, 14, 13, kWhite);
        c.Fill(12, 13, 13, 14, kWhite);
        c.Fill(3, 25, 29, 28, kDark);
        break;
    case ItemIcon::Notes:  // a lined page
        c.Box(7, 3, 25, 29, kWhite);
        for (int y = 8; y < 27; y += 4)
            c.Fill(9, y, 23, y + 1, kBlue);
        break;
    case ItemIcon::Paint:  // a palette
        c.Disc(16, 16, 13, kGrey, kBlack);
        c.Disc(10, 11, 3, kRed, kRed);
        c.Disc(18, 9, 3, kYellow, kYellow);
        c.Disc(23, 15, 3, kBlue, kBlue);
        c.Disc(11, 20, 3, kGreen, kGreen);
        break;
    case ItemIcon::Calc:  // keys under a display
        c.Box(6, 2, 26, 30, kGrey);
        c.Box(8, 4, 24, 10, kLime);
        for (int i = 0; i < 12; ++i) {
            int x = 8 + (i % 3) * 6, y = 12 + (i / 3) * 4;
            c.Fill(x, y, x + 4, y + 3, i % 3 == 2 ? kRed : kDark);
        }
        break;
    case ItemIcon::Clock:
        c.Disc(16, 16, 13, kWhite, kBlack);
        c.Fill(16, 7, 17, 17, kBlack);
        c.Fill(16, 16, 23, 17, kBlack);
        break;
    case ItemIcon::Calendar:
        c.Box(5, 4, 27, 28, kWhite);
        c.Fill(6, 5, 26, 11, kRed);
        for (int i = 0; i < 12; ++i) {
            int x = 8 + (i % 4) * 5, y = 13 + (i / 4) * 5;
            c.Fill(x, y, x + 3, y + 3, kDark);
        }
        break;
    case ItemIcon::Terminal:  // a telephone line into a screen
        c.Box(3, 5, 25, 23, kNavy);
        c.Fill(6, 9, 14, 10, kWhite);
        c.Fill(6, 13, 18, 14, kWhite);
        c.Fill(24, 20, 29, 22, kBlack);
        c.Fill(27, 22, 29, 29, kBlack);
        break;
    case ItemIcon::Cards:  // two cards, a red one on top
        c.Box(4, 6, 20, 28, kWhite);
        c.Box(12, 3, 28, 25, kWhite);
        c.Disc(18, 11, 3, kRed, kRed);
        c.Disc(23, 11, 3, kRed, kRed);
        for (int row = 0; row < 6; ++row)
            c.Fill(15 + row, 13 + row, 27 - row, 14 + row, kRed);
        break;
    case ItemIcon::Reversi:
        c.Box(2, 2, 30, 30, kGreen);
        c.Disc(11, 11, 5, kBlack, kBlack);
        c.Disc(21, 21, 5, kBlack, kBlack);
        c.Disc(21, 11, 5, kWhite, kBlack);
        c.Disc(11, 21, 5, kWhite, kBlack);
        break;
    case ItemIcon::Puzzle:
        c.Box(3, 3, 16, 16, kRed);
        c.Box(16, 3, 29, 16, kBlue);
        c.Box(3, 16, 16, 29, kYellow);
        c.Box(16, 16, 29, 29, kMaroon);
        break;
    case ItemIcon::Count:
        break;
    }
    return c.Make();
}

}  // namespace progman
