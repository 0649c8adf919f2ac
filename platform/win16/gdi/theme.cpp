// The Windows 3.1 non-client look. Geometry (ComputeLayout) is the one source for client
// rectangles, hit testing and drawing.
#include "win16/gdi/theme.h"

#include "win16/gdi/gdi.h"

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
