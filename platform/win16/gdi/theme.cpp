// The Windows 3.1 non-client look. Geometry (ComputeLayout) is the one source for client
// rectangles, hit testing and drawing.
#include "win16/gdi/theme.h"

#include "win16/gdi/dc.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"

#include <algorithm>

namespace win16::theme {

namespace {

// Window styles and hit-test codes as the window manager defines them; written here again
// because the theme sits below the window manager.
constexpr DWORD kChild = 0x40000000;
constexpr DWORD kMinimize = 0x20000000;
constexpr DWORD kMaximize = 0x01000000;
constexpr DWORD kCaption = 0x00C00000;
constexpr DWORD kBorder = 0x00800000;
constexpr DWORD kDlgFrame = 0x00400000;
constexpr DWORD kVScroll = 0x00200000;
constexpr DWORD kHScroll = 0x00100000;
constexpr DWORD kSysMenu = 0x00080000;
constexpr DWORD kThickFrame = 0x00040000;
constexpr DWORD kMinimizeBox = 0x00020000;
constexpr DWORD kMaximizeBox = 0x00010000;
constexpr DWORD kExDlgModalFrame = 0x00000001;

enum : int {
    kHtNowhere = 0, kHtClient = 1, kHtCaption = 2, kHtSysMenu = 3, kHtSize = 4, kHtMenu = 5,
    kHtHScroll = 6, kHtVScroll = 7, kHtMinButton = 8, kHtMaxButton = 9, kHtLeft = 10,
    kHtRight = 11, kHtTop = 12, kHtTopLeft = 13, kHtTopRight = 14, kHtBottom = 15,
    kHtBottomLeft = 16, kHtBottomRight = 17, kHtBorder = 18,
};

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
RECT Deflate(RECT r, int d) {
    r.left = INT16(r.left + d);
    r.top = INT16(r.top + d);
    r.right = INT16(std::max<int>(r.left, r.right - d));
    r.bottom = INT16(std::max<int>(r.top, r.bottom - d));
    return r;
}
RECT Make(int l, int t, int r, int b) {
    r = std::max(l, r);
    b = std::max(t, b);
    return RECT{INT16(l), INT16(t), INT16(r), INT16(b)};
}

}  // namespace

Layout ComputeLayout(const FrameInfo& frame) {
    Layout l;
    l.window = frame.window;
    const DWORD style = frame.style;
    if (style & kMinimize) {
        // A minimised window shows only its icon: no frame, all client.
        l.inner = l.client = frame.window;
        return l;
    }

    l.thickFrame = (style & kThickFrame) != 0;
    l.dialogFrame = !l.thickFrame && ((frame.exStyle & kExDlgModalFrame) ||
                                      (style & kCaption) == kDlgFrame);
    if (l.thickFrame)
        l.frameWidth = GetSystemMetrics(SM_CXFRAME);
    else if (l.dialogFrame)
        l.frameWidth = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & kBorder)
        l.frameWidth = GetSystemMetrics(SM_CXBORDER);
    const bool bordered = l.frameWidth > 0;  // the frame's innermost pixel is a frame line

    RECT in = Deflate(frame.window, l.frameWidth);
    l.inner = in;

    if ((style & kCaption) == kCaption) {
        // The bar, then one line; SM_CYCAPTION counts the border line above it too.
        int bar = GetSystemMetrics(SM_CYCAPTION) - 2;
        l.caption = Make(in.left, in.top, in.right, std::min<int>(in.top + bar, in.bottom));
        int box = GetSystemMetrics(SM_CXSIZE);
        int titleLeft = in.left, titleRight = in.right;
        if (style & kSysMenu) {
            l.sysMenu = Make(in.left, l.caption.top, std::min<int>(in.left + box, in.right), l.caption.bottom);
            titleLeft = l.sysMenu.right + 1;
        }
        int right = in.right;
        if (style & kMaximizeBox) {
            l.maxBox = Make(std::max<int>(right - box, in.left), l.caption.top, right, l.caption.bottom);
            right = l.maxBox.left;
        }
        if (style & kMinimizeBox) {
            l.minBox = Make(std::max<int>(right - box, in.left), l.caption.top, right, l.caption.bottom);
            right = l.minBox.left;
        }
        if (right != in.right)
            titleRight = right - 1;
        l.title = Make(titleLeft, l.caption.top, titleRight, l.caption.bottom);
        in.top = INT16(std::min<int>(l.caption.bottom + 1, in.bottom));
    }

    if (frame.hasMenu && !(style & kChild)) {
        int bar = GetSystemMetrics(SM_CYMENU);
        l.menuBar = Make(in.left, in.top, in.right, std::min<int>(in.top + bar, in.bottom));
        in.top = INT16(std::min<int>(l.menuBar.bottom + 1, in.bottom));
    }

    // A scroll bar's outline shares the lines around it: the frame's and the caption's.
    const int overlap = bordered ? 1 : 0;
    const bool v = (style & kVScroll) != 0, h = (style & kHScroll) != 0;
    const int vw = GetSystemMetrics(SM_CXVSCROLL) - overlap;
    const int hh = GetSystemMetrics(SM_CYHSCROLL) - overlap;
    RECT client = in;
    if (v)
        client.right = INT16(std::max<int>(client.left, client.right - vw));
    if (h)
        client.bottom = INT16(std::max<int>(client.top, client.bottom - hh));
    if (v)
        l.vscroll = Make(client.right, in.top - overlap, in.right + overlap,
                         h ? client.bottom + 1 : in.bottom + overlap);
    if (h)
        l.hscroll = Make(in.left - overlap, client.bottom, v ? client.right + 1 : in.right + overlap,
                         in.bottom + overlap);
    if (v && h)
        l.sizeBox = Make(client.right + 1, client.bottom + 1, in.right, in.bottom);
    l.client = client;
    return l;
}

RECT ClientRect(const FrameInfo& frame) { return ComputeLayout(frame).client; }

int HitTest(const FrameInfo& frame, POINT p) {
    const Layout l = ComputeLayout(frame);
    if (!In(l.window, p))
        return kHtNowhere;
    if (frame.style & kMinimize)
        return kHtCaption;

    if (!In(l.inner, p)) {
        if (!l.thickFrame || (frame.style & kMaximize))
            return kHtBorder;
        // Sizing corners reach as far along the edges as the caption's boxes.
        const int corner = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE);
        const RECT& w = l.window;
        const bool left = p.x < w.left + corner, right = p.x >= w.right - corner;
        const bool top = p.y < w.top + corner, bottom = p.y >= w.bottom - corner;
        if (p.y < l.inner.top)
            return left ? kHtTopLeft : right ? kHtTopRight : kHtTop;
        if (p.y >= l.inner.bottom)
            return left ? kHtBottomLeft : right ? kHtBottomRight : kHtBottom;
        if (p.x < l.inner.left)
            return top ? kHtTopLeft : bottom ? kHtBottomLeft : kHtLeft;
        return top ? kHtTopRight : bottom ? kHtBottomRight : kHtRight;
    }

    if (!Empty(l.caption) && p.y < l.caption.bottom + 1) {
        if (In(l.sysMenu, p))
            return kHtSysMenu;
        if (In(l.maxBox, p))
            return kHtMaxButton;
        if (In(l.minBox, p))
            return kHtMinButton;
        return kHtCaption;
    }
    if (!Empty(l.menuBar) && p.y < l.menuBar.bottom + 1)
        return kHtMenu;
    if (In(l.client, p))
        return kHtClient;
    if (In(l.sizeBox, p))
        return l.thickFrame ? kHtSize : kHtNowhere;
    if (In(l.vscroll, p))
        return kHtVScroll;
    if (In(l.hscroll, p))
        return kHtHScroll;
    return kHtNowhere;
}

}  // namespace win16::theme

// --- Drawing ---------------------------------------------------------------------------

namespace win16::theme {

namespace {

RECT Local(const RECT& r, const RECT& window) {
    return RECT{INT16(r.left - window.left), INT16(r.top - window.top), INT16(r.right - window.left),
                INT16(r.bottom - window.top)};
}

// Solid fills straight in a colour: no brush objects made and deleted on the painting path.
void Fill(HDC dc, const RECT& r, COLORREF color) {
    if (!Empty(r))
        gdi::FillColor(dc, r, color);
}
void FillSys(HDC dc, const RECT& r, int index) { Fill(dc, r, GetSysColor(index)); }
void HLine(HDC dc, int x0, int x1, int y, COLORREF c) { Fill(dc, Make(x0, y, x1, y + 1), c); }
void VLine(HDC dc, int x, int y0, int y1, COLORREF c) { Fill(dc, Make(x, y0, x + 1, y1), c); }
void Outline(HDC dc, const RECT& r, COLORREF c) {
    HLine(dc, r.left, r.right, r.top, c);
    HLine(dc, r.left, r.right, r.bottom - 1, c);
    VLine(dc, r.left, r.top, r.bottom, c);
    VLine(dc, r.right - 1, r.top, r.bottom, c);
}

enum class Arrow { Up, Down, Left, Right };

// A filled triangle of `size` rows (or columns) pointing one way, its base centred on (cx, cy).
void Triangle(HDC dc, int cx, int cy, int size, Arrow dir, COLORREF c) {
    const bool apexFirst = dir == Arrow::Up || dir == Arrow::Left;
    for (int i = 0; i < size; ++i) {
        const int half = apexFirst ? i : size - 1 - i;
        if (dir == Arrow::Up || dir == Arrow::Down)
            HLine(dc, cx - half, cx + half + 1, cy - size / 2 + i, c);
        else
            VLine(dc, cx - size / 2 + i, cy - half, cy + half + 1, c);
    }
}

}  // namespace

void DrawButtonFace(HDC dc, const RECT& r, bool pressed) {
    FillSys(dc, r, COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    if (pressed) {
        HLine(dc, r.left, r.right, r.top, shadow);
        VLine(dc, r.left, r.top, r.bottom, shadow);
        return;
    }
    // One light line at the top and left, two shadow lines at the bottom and right.
    HLine(dc, r.left, r.right - 1, r.top, light);
    VLine(dc, r.left, r.top, r.bottom - 1, light);
    HLine(dc, r.left, r.right, r.bottom - 1, shadow);
    HLine(dc, r.left + 1, r.right - 1, r.bottom - 2, shadow);
    VLine(dc, r.right - 1, r.top, r.bottom, shadow);
    VLine(dc, r.right - 2, r.top + 1, r.bottom - 1, shadow);
}

void DrawComboButton(HDC dc, const RECT& box, bool pressed, bool enabled) {
    if (Empty(box))
        return;
    Outline(dc, box, GetSysColor(COLOR_WINDOWFRAME));
    const RECT face = Make(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
    DrawButtonFace(dc, face, pressed);
    // The arrow and its bar sit a little above the middle, as on the scroll bar's boxes.
    const int shift = pressed ? 1 : 0;
    const int cx = (face.left + face.right - 1) / 2 + shift;
    const int cy = (face.top + face.bottom - 1) / 2 - 1 + shift;
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    Triangle(dc, cx, cy, 4, Arrow::Down, ink);
    HLine(dc, cx - 3, cx + 4, cy + 3, ink);
}

void DrawScrollBar(HDC dc, const RECT& r, bool vertical, const ScrollBarState& state) {
    if (Empty(r))
        return;
    const COLORREF frameColor = GetSysColor(COLOR_WINDOWFRAME);
    FillSys(dc, r, COLOR_SCROLLBAR);
    Outline(dc, r, frameColor);
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thick = vertical ? r.right - r.left : r.bottom - r.top;
    // The arrow boxes are square; on a bar too short for two, they share its length.
    const int box = std::min(thick, length / 2);
    const COLORREF arrowColor = state.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    auto boxAt = [&](int offset) {
        return vertical ? Make(r.left, r.top + offset, r.right, r.top + offset + box)
                        : Make(r.left + offset, r.top, r.left + offset + box, r.bottom);
    };
    auto drawBox = [&](const RECT& b, bool arrow, Arrow dir) {
        Outline(dc, b, frameColor);
        DrawButtonFace(dc, Make(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1), false);
        if (arrow)
            Triangle(dc, (b.left + b.right - 1) / 2, (b.top + b.bottom - 1) / 2,
                     std::max(1, (box - 2) / 4 + 1), dir, arrowColor);
    };
    drawBox(boxAt(0), true, vertical ? Arrow::Up : Arrow::Left);
    drawBox(boxAt(length - box), true, vertical ? Arrow::Down : Arrow::Right);
    const ScrollBarParts parts = ScrollBarGeometry(r, vertical, state);
    if (parts.thumb >= 0)
        drawBox(boxAt(parts.thumb), false, Arrow::Up);
}

ScrollBarParts ScrollBarGeometry(const RECT& r, bool vertical, const ScrollBarState& state) {
    ScrollBarParts p;
    if (Empty(r))
        return p;
    p.length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thick = vertical ? r.right - r.left : r.bottom - r.top;
    p.box = std::min(thick, p.length / 2);
    p.trackStart = p.box - 1;  // the boxes share their lines with the track
    const int trackEnd = p.length - p.box + 1;
    p.room = std::max(0, trackEnd - p.trackStart - p.box);
    if (state.enabled && state.max > state.min && trackEnd - p.trackStart >= p.box) {
        const long span = long(state.max) - state.min;
        const long pos = std::clamp<long>(state.pos, state.min, state.max) - state.min;
        p.thumb = p.trackStart + int(pos * p.room / span);
    }
    return p;
}

void DrawCaptionBox(HDC dc, const RECT& box, CaptionBox kind, bool pressed) {
    if (Empty(box))
        return;
    const COLORREF frameColor = GetSysColor(COLOR_WINDOWFRAME);
    const int shift = pressed ? 1 : 0;
    if (kind == CaptionBox::SysMenu || kind == CaptionBox::ChildSysMenu) {
        FillSys(dc, box, COLOR_BTNFACE);
        // A bar with a shadow: long for a top-level window, short for a child.
        const int inset = kind == CaptionBox::ChildSysMenu ? 5 : 3;
        const int cy = (box.top + box.bottom) / 2 + shift;
        RECT bar = Make(box.left + inset + shift, cy - 2, box.right - inset - 1 + shift, cy + 1);
        if (!pressed)
            Fill(dc, Make(bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1), GetSysColor(COLOR_BTNSHADOW));
        Fill(dc, bar, GetSysColor(COLOR_BTNHIGHLIGHT));
        Outline(dc, bar, frameColor);
        return;
    }
    // A bevelled button with a line at its left, between it and the title or its neighbour.
    VLine(dc, box.left, box.top, box.bottom, frameColor);
    const RECT face = Make(box.left + 1, box.top, box.right, box.bottom);
    DrawButtonFace(dc, face, pressed);
    const int cx = (face.left + face.right - 2) / 2 + shift, cy = (face.top + face.bottom - 2) / 2 + shift;
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    switch (kind) {
    case CaptionBox::Minimize: Triangle(dc, cx, cy, 4, Arrow::Down, ink); break;
    case CaptionBox::Maximize: Triangle(dc, cx, cy, 4, Arrow::Up, ink); break;
    case CaptionBox::Restore:
        Triangle(dc, cx, cy - 3, 4, Arrow::Up, ink);
        Triangle(dc, cx, cy + 3, 4, Arrow::Down, ink);
        break;
    default: break;
    }
}

void DrawFrame(HDC dc, const FrameInfo& frame) {
    const Layout l = ComputeLayout(frame);
    const RECT& w = frame.window;
    const int width = w.right - w.left, height = w.bottom - w.top;
    if (frame.style & kMinimize || width <= 0 || height <= 0)
        return;
    const COLORREF frameColor = GetSysColor(COLOR_WINDOWFRAME);
    // Nothing of the frame lands outside the window, however small it is.
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, width, height);

    // The frame: an outer line, a band, an inner line (one line alone for WS_BORDER).
    if (l.frameWidth > 0) {
        const RECT all = Make(0, 0, width, height);
        Outline(dc, all, frameColor);
        if (l.frameWidth > 1) {
            int bandColor = l.thickFrame ? (frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                         : (frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
            const int f = l.frameWidth;
            FillSys(dc, Make(1, 1, width - 1, f - 1), bandColor);
            FillSys(dc, Make(1, height - f + 1, width - 1, height - 1), bandColor);
            FillSys(dc, Make(1, f - 1, f - 1, height - f + 1), bandColor);
            FillSys(dc, Make(width - f + 1, f - 1, width - 1, height - f + 1), bandColor);
            Outline(dc, Make(f - 1, f - 1, width - f + 1, height - f + 1), frameColor);
            if (l.thickFrame && !(frame.style & kMaximize)) {
                // Notches across the band mark where the sizing corners end.
                const int c = f + GetSystemMetrics(SM_CXSIZE);
                if (2 * c < width - 1)
                    for (int x : {c, width - 1 - c}) {
                        VLine(dc, x, 0, f, frameColor);
                        VLine(dc, x, height - f, height, frameColor);
                    }
                if (2 * c < height - 1)
                    for (int y : {c, height - 1 - c}) {
                        HLine(dc, 0, f, y, frameColor);
                        HLine(dc, width - f, width, y, frameColor);
                    }
            }
        }
    }

    if (!Empty(l.caption)) {
        const RECT cap = Local(l.caption, w);
        FillSys(dc, cap, frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        HLine(dc, cap.left, cap.right, cap.bottom, frameColor);

        const bool child = (frame.style & kChild) != 0;
        if (!Empty(l.sysMenu)) {
            const RECT box = Local(l.sysMenu, w);
            DrawCaptionBox(dc, box, child ? CaptionBox::ChildSysMenu : CaptionBox::SysMenu, false);
            VLine(dc, box.right, box.top, box.bottom, frameColor);
        }
        if (!Empty(l.minBox))
            DrawCaptionBox(dc, Local(l.minBox, w), CaptionBox::Minimize, false);
        if (!Empty(l.maxBox))
            DrawCaptionBox(dc, Local(l.maxBox, w),
                           (frame.style & kMaximize) ? CaptionBox::Restore : CaptionBox::Maximize, false);

        const RECT title = Local(l.title, w);
        if (!Empty(title) && !frame.title.empty()) {
            SaveDC(dc);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(frame.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            RECT text = title;
            DWORD extent = GetTextExtent(dc, frame.title.c_str(), int(frame.title.size()));
            // A title too long for the bar starts at its left and is cut at its right.
            UINT align = LOWORD(extent) <= title.right - title.left ? DT_CENTER : DT_LEFT;
            DrawText(dc, frame.title.c_str(), int(frame.title.size()), &text,
                     align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            RestoreDC(dc, -1);
        }
    }

    if (!Empty(l.menuBar)) {
        const RECT bar = Local(l.menuBar, w);
        FillSys(dc, bar, COLOR_MENU);
        HLine(dc, bar.left, bar.right, bar.bottom, frameColor);
    }
    if (!Empty(l.vscroll))
        DrawScrollBar(dc, Local(l.vscroll, w), true, frame.vscroll);
    if (!Empty(l.hscroll))
        DrawScrollBar(dc, Local(l.hscroll, w), false, frame.hscroll);
    if (!Empty(l.sizeBox))
        FillSys(dc, Local(l.sizeBox, w), COLOR_BTNFACE);
    RestoreDC(dc, -1);
}

namespace {

constexpr UINT kIconTitleFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;

// An icon title wraps within the icon spacing less its margins, so that the backgrounds of
// two neighbours in a row of icons never overlap.
constexpr int kIconTitleMargin = 2;
int IconTitleWrapWidth() { return GetSystemMetrics(SM_CXICONSPACING) - 2 * kIconTitleMargin; }

// The background of an icon title: the wrapped text, centred under the icon, with the
// margins at its sides.
RECT IconTitleBackground(const RECT& icon, const std::string& title) {
    const int wrap = IconTitleWrapWidth();
    const int cx = (icon.left + icon.right) / 2;
    const SIZE size = gdi::MeasureDrawText(title, kIconTitleFormat, wrap);
    const int left = cx - wrap / 2 + (wrap - size.cx) / 2;
    return Make(left - kIconTitleMargin, icon.bottom, left + size.cx + kIconTitleMargin,
                icon.bottom + size.cy);
}

}  // namespace

RECT IconTitleRect(const RECT& iconRect, const std::string& title) {
    if (title.empty())
        return RECT{};
    return IconTitleBackground(iconRect, title);
}

void DrawIconTitle(HDC dc, const RECT& iconRect, const std::string& title, bool active) {
    if (title.empty())
        return;
    const RECT r = IconTitleBackground(iconRect, title);
    SaveDC(dc);
    if (active)
        FillSys(dc, r, COLOR_ACTIVECAPTION);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    const int wrap = IconTitleWrapWidth();
    const int cx = (iconRect.left + iconRect.right) / 2;
    RECT text = Make(cx - wrap / 2, r.top, cx - wrap / 2 + wrap, r.bottom);
    DrawText(dc, title.c_str(), int(title.size()), &text, kIconTitleFormat);
    RestoreDC(dc, -1);
}

void DrawDesktop(HDC dc, const RECT& rect) { FillSys(dc, rect, COLOR_DESKTOP); }

}  // namespace win16::theme
