// Golden images of the Windows 3.1 look and of text, compared pixel for pixel with the PNG
// files in tests/golden. After a deliberate change of the look, tools/regen-golden.sh
// writes them anew; review the images before committing them.
//
// The desktop with Program Manager, restored and with its groups minimised, is in
// tests/progman/gdi_desktop_golden_test.cpp (it needs the Program Manager stand-in).
#include "gdi_test_util.h"

#include "win16/gdi/icon_object.h"
#include "win16/gdi/theme.h"
#include "win16/user/nonclient.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using win16::nonclient::FrameInfo;


// Draws a window as the window manager would: the frame through a DC at the window's
// corner, the client area in the window colour.
void DrawWindow(win16::Surface& s, const FrameInfo& f) {
    win16::Region clip(f.window);
    HDC dc = win16::CreateSurfaceDC(s, POINT{f.window.left, f.window.top}, clip);
    win16::nonclient::DrawFrame(dc, f);
    win16::FreeWindowDC(dc);
    RECT client = win16::nonclient::ClientRect(f);
    HDC all = win16::CreateSurfaceDC(s);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(all, &client, brush);
    DeleteObject(brush);
    win16::FreeWindowDC(all);
}

win16::Surface Desktop(int w, int h) {
    win16::Surface s;
    s.Resize(w, h);
    HDC dc = win16::CreateSurfaceDC(s);
    win16::theme::DrawDesktop(dc, RECT{0, 0, INT16(w), INT16(h)});
    win16::FreeWindowDC(dc);
    return s;
}

TEST(GdiGolden, TopLevelWindowWithCaption) {
    win16::Surface s = Desktop(320, 200);
    FrameInfo f;
    f.style = WS_OVERLAPPEDWINDOW;
    f.window = RECT{20, 16, 300, 180};
    f.active = true;
    f.title = "Kestrilon";
    DrawWindow(s, f);
    gdi_test::ExpectMatchesGolden(s, "frame_active");
}

TEST(GdiGolden, FramesOfOtherStyles) {
    win16::Surface s = Desktop(480, 320);
    FrameInfo inactive;  // inactive, menu bar, both scroll bars, a Japanese title
    inactive.style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL;
    inactive.window = RECT{8, 8, 236, 180};
    inactive.hasMenu = true;
    inactive.title = "\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80 \x83\x7D\x83\x6C\x81\x5B\x83\x57\x83\x83";
    inactive.vscroll = {0, 100, 30, true};
    inactive.hscroll = {0, 10, 10, true};
    DrawWindow(s, inactive);

    FrameInfo dialog;  // a modal dialog frame, active
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.exStyle = 0x0001;
    dialog.window = RECT{250, 8, 470, 110};
    dialog.active = true;
    dialog.title = "\x83\x41\x83\x43\x83\x52\x83\x93\x82\xCC\x90\xDD\x92\xE8";  // アイコンの設定
    DrawWindow(s, dialog);

    FrameInfo child;  // an MDI child, maximise box showing restore, a disabled scroll bar
    child.style = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_MAXIMIZE;
    child.window = RECT{250, 130, 470, 240};
    child.active = true;
    child.title = "A title far too long to fit into the caption of this window";
    child.vscroll = {0, 0, 0, false};
    DrawWindow(s, child);

    FrameInfo thin;  // caption with a thin border, no boxes
    thin.style = WS_POPUP | WS_CAPTION;
    thin.window = RECT{8, 200, 200, 300};
    thin.title = "\xB6\xC3\xDE\xDF\xD8";  // half-width katakana
    DrawWindow(s, thin);
    gdi_test::ExpectMatchesGolden(s, "frame_styles");
}

TEST(GdiGolden, TextSamples) {
    win16::Surface s;
    s.Resize(320, 176, 0xFFFFFF);
    HDC dc = win16::CreateSurfaceDC(s);
    const char* lines[] = {
        "Kestrilon 1.0  ABCabc 0123 !?&\\~",  // 0x5C is the yen sign here
        "\xB6\xC3\xDE\xDF\xD8 \xB1\xB2\xB3\xB4\xB5 \xA1\xA2\xA3\xA4\xA5",  // half-width katakana
        "\x83\x4F\x83\x8B\x81\x5B\x83\x76\x82\xCC\x83\x41\x83\x43\x83\x52\x83\x93",  // グループのアイコン
        "\x8A\xBF\x8E\x9A and ABC \x82\xA0\xB1\x82\xA2\xB2 mixed",  // 漢字 and ...
        "missing: \xF0\x40 \xFA\x40 end",
    };
    int y = 0;
    for (const char* line : lines) {
        TextOut(dc, 4, y, line, int(std::strlen(line)));
        y += 16;
    }
    RECT r{4, INT16(y), 316, INT16(y + 16)};
    DrawText(dc, "&File  \x1E" "Open  \xB5\x1F\xB0\xCC\xDF\xDD  A&&B", -1, &r, DT_SINGLELINE);
    y += 16;
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    RECT sel{4, INT16(y), 316, INT16(y + 18)};
    ExtTextOut(dc, 8, y + 1, ETO_OPAQUE | ETO_CLIPPED, &sel, "Selected \x91\x49\x91\xF0", 13, nullptr);
    DrawFocusRect(dc, &sel);
    y += 20;
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    RECT wrap{4, INT16(y), 124, INT16(y + 48)};
    FrameRect(dc, &wrap, GetStockObject(GRAY_BRUSH));
    DrawText(dc, "Word breaking at blanks and \x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8", -1, &wrap,
             DT_WORDBREAK | DT_CENTER);
    RECT centred{140, INT16(y), 316, INT16(y + 48)};
    FrameRect(dc, &centred, GetStockObject(BLACK_BRUSH));
    DrawText(dc, "Centred", -1, &centred, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    win16::FreeWindowDC(dc);
    gdi_test::ExpectMatchesGolden(s, "text_samples");
}

// A 32 x 32 icon drawn by the test: a framed square with a transparent corner and an
// inverted stripe.
HICON TestIcon(std::uint32_t fill) {
    win16::IconImage image;
    image.color.assign(32 * 32, 0xFF000000 | fill);
    image.mask.assign(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::size_t i = std::size_t(y) * 32 + x;
            if (x + y < 8) {
                image.mask[i] = 1;
                image.color[i] = 0xFF000000;
            } else if (y >= 14 && y < 18) {
                image.mask[i] = 1;
                image.color[i] = 0xFFFFFFFF;
            } else if (x == 2 || y == 2 || x == 29 || y == 29) {
                image.color[i] = 0xFF000000;
            }
        }
    return win16::CreateIconFromImage(std::move(image));
}

TEST(GdiGolden, IconsWithTitles) {
    win16::Surface s;
    s.Resize(320, 120);
    HDC dc = win16::CreateSurfaceDC(s);
    RECT all{0, 0, 320, 120};
    HBRUSH workspace = CreateSolidBrush(GetSysColor(COLOR_APPWORKSPACE));
    FillRect(dc, &all, workspace);
    DeleteObject(workspace);
    RECT desktop{160, 0, 320, 120};
    win16::theme::DrawDesktop(dc, desktop);
    HICON red = TestIcon(0xC00000), green = TestIcon(0x008000);
    struct Icon {
        INT16 x, y;
        HICON icon;
        const char* title;
        bool active;
    } icons[] = {
        {18, 6, red, "Main", true},
        {90, 6, green, "\x83\x41\x83\x4E\x83\x5A\x83\x54\x83\x8A", false},  // アクセサリ
        {178, 6, green, "Games and more things", false},
        {250, 6, red, "StartUp", true},
    };
    for (const Icon& i : icons) {
        RECT r{i.x, i.y, INT16(i.x + 36), INT16(i.y + 36)};
        DrawIcon(dc, r.left + 2, r.top + 2, i.icon);
        win16::nonclient::DrawIconTitle(dc, r, i.title, i.active);
    }
    DestroyIcon(red);
    DestroyIcon(green);
    win16::FreeWindowDC(dc);
    gdi_test::ExpectMatchesGolden(s, "icon_titles");
}

}  // namespace
