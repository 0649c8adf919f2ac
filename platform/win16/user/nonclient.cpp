// The Windows 3.1 non-client look. Geometry (ComputeLayout) is the one source for client
// rectangles, hit testing and drawing.
#include "win16/user/nonclient.h"

#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

#include <algorithm>

namespace win16::nonclient {

using theme::Arrow;
using theme::DrawButtonFace;
using theme::DrawScrollBar;
using theme::Fill;
using theme::FillSys;
using theme::HLine;
using theme::Outline;
using theme::Span;
using theme::Triangle;
using theme::VLine;

namespace {

bool Empty(const RECT& r) { return IsRectEmpty(&r) != FALSE; }
bool In(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }
// Shrinks a rectangle by `d` on its four sides without turning it inside out: right and bottom
// stop at the new left and top. Columns 0 to 4 with d = 3 give left 3 and right max(3, 1) = 3, an
// empty rectangle.
RECT Deflate(RECT r, int d) {
    r.left = INT16(r.left + d);
    r.top = INT16(r.top + d);
    r.right = INT16(std::max<int>(r.left, r.right - d));
    r.bottom = INT16(std::max<int>(r.top, r.bottom - d));
    return r;
}
// A screen rectangle in the coordinates of a DC at the window's top left corner.
RECT Local(const RECT& r, const RECT& window) {
    return RECT{INT16(r.left - window.left), INT16(r.top - window.top), INT16(r.right - window.left),
                INT16(r.bottom - window.top)};
}

}  // namespace

Layout ComputeLayout(const FrameInfo& frame) {
    Layout l;
    l.window = frame.window;
    const DWORD style = frame.style;
    if (style & WS_MINIMIZE) {
        // A minimised window shows only its icon: no frame, all client.
        l.inner = l.client = frame.window;
        return l;
    }

    l.thickFrame = (style & WS_THICKFRAME) != 0;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this comparison accepts the dialog bit
    // without the border bit. A plain captioned window fails it and gets the one-line border
    // below, unless its extended style asks for a dialog frame.
    l.dialogFrame = !l.thickFrame && ((frame.exStyle & WS_EX_DLGMODALFRAME) ||
                                      (style & WS_CAPTION) == WS_DLGFRAME);
    if (l.thickFrame)
        l.frameWidth = GetSystemMetrics(SM_CXFRAME);
    else if (l.dialogFrame)
        l.frameWidth = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        l.frameWidth = GetSystemMetrics(SM_CXBORDER);
    const bool bordered = l.frameWidth > 0;  // the frame's innermost pixel is a frame line

    RECT in = Deflate(frame.window, l.frameWidth);
    l.inner = in;

    // Both bits must be present; a test for non-zero would give a title bar to a window that has
    // WS_BORDER alone.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        // The bar, then one line; SM_CYCAPTION counts the border line above it too.
        int bar = GetSystemMetrics(SM_CYCAPTION) - 2;
        // With in.top = 4 and a bar of 18 the caption takes rows 4 to 21, its line is row 22, and
        // what follows starts at row 23. The minimum keeps the bar inside a window too low for it.
        l.caption = Span(in.left, in.top, in.right, std::min<int>(in.top + bar, in.bottom));
        int box = GetSystemMetrics(SM_CXSIZE);
        int titleLeft = in.left, titleRight = in.right;
        if (style & WS_SYSMENU) {
            l.sysMenu = Span(in.left, l.caption.top, std::min<int>(in.left + box, in.right), l.caption.bottom);
            // Leaves one column free for the line that DrawFrame draws at sysMenu.right.
            titleLeft = l.sysMenu.right + 1;
        }
        // `right` moves leftwards as boxes are placed, so the maximize box must come first to sit
        // at the edge. With in.right = 200 and boxes of 18, maxBox is 182 to 200, minBox 164 to
        // 182, and the title ends at 163.
        int right = in.right;
        if (style & WS_MAXIMIZEBOX) {
            l.maxBox = Span(std::max<int>(right - box, in.left), l.caption.top, right, l.caption.bottom);
            right = l.maxBox.left;
        }
        if (style & WS_MINIMIZEBOX) {
            l.minBox = Span(std::max<int>(right - box, in.left), l.caption.top, right, l.caption.bottom);
            right = l.minBox.left;
        }
        if (right != in.right)
            titleRight = right - 1;
        l.title = Span(titleLeft, l.caption.top, titleRight, l.caption.bottom);
        in.top = INT16(std::min<int>(l.caption.bottom + 1, in.bottom));
    }

    if (frame.hasMenu && !(style & WS_CHILD)) {
        int bar = GetSystemMetrics(SM_CYMENU);
        l.menuBar = Span(in.left, in.top, in.right, std::min<int>(in.top + bar, in.bottom));
        in.top = INT16(std::min<int>(l.menuBar.bottom + 1, in.bottom));
    }

    // A scroll bar's outline shares the lines around it: the frame's and the caption's.
    const int overlap = bordered ? 1 : 0;
    const bool v = (style & WS_VSCROLL) != 0, h = (style & WS_HSCROLL) != 0;
    // The client gives up one pixel less than the bar's full width when there is a border, as the
    // bar's outer line lies on the frame. For a window 0 to 100 with a one-pixel border and a
    // 17-pixel bar, the client ends at 83 and the bar covers 83 to 100.
    const int vw = GetSystemMetrics(SM_CXVSCROLL) - overlap;
    const int hh = GetSystemMetrics(SM_CYHSCROLL) - overlap;
    // Both client edges must be settled before either bar is placed, because each bar's length
    // depends on whether the other one has cut the client.
    RECT client = in;
    if (v)
        client.right = INT16(std::max<int>(client.left, client.right - vw));
    if (h)
        client.bottom = INT16(std::max<int>(client.top, client.bottom - hh));
    // With two bars, each runs one pixel past the client's edge so that their outlines meet; the
    // size box then starts just beyond those shared lines.
    if (v)
        l.vscroll = Span(client.right, in.top - overlap, in.right + overlap,
                         h ? client.bottom + 1 : in.bottom + overlap);
    if (h)
        l.hscroll = Span(in.left - overlap, client.bottom, v ? client.right + 1 : in.right + overlap,
                         in.bottom + overlap);
    if (v && h)
        l.sizeBox = Span(client.right + 1, client.bottom + 1, in.right, in.bottom);
    l.client = client;
    return l;
}

RECT ClientRect(const FrameInfo& frame) { return ComputeLayout(frame).client; }

// Works from the outside in, and the order settles pixels that belong to two parts. A scroll bar's
// outline overlaps the frame line and the line under the caption, and there the frame or the
// caption wins because it is tested earlier.
int HitTest(const FrameInfo& frame, POINT p) {
    const Layout l = ComputeLayout(frame);
    if (!In(l.window, p))
        return HTNOWHERE;
    if (frame.style & WS_MINIMIZE)
        return HTCAPTION;

    if (!In(l.inner, p)) {
        // A maximised window keeps its thick frame in the layout, but its edges answer HTBORDER,
        // so they offer no sizing.
        if (!l.thickFrame || (frame.style & WS_MAXIMIZE))
            return HTBORDER;
        // Sizing corners reach as far along the edges as the caption's boxes.
        const int corner = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE);
        const RECT& w = l.window;
        // With a window from 0 to 200 and a corner of 22, `left` holds up to x = 21 and `right`
        // from x = 178. In a window smaller than two corners both can be true; the choices below
        // then prefer left and top.
        const bool left = p.x < w.left + corner, right = p.x >= w.right - corner;
        const bool top = p.y < w.top + corner, bottom = p.y >= w.bottom - corner;
        if (p.y < l.inner.top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.y >= l.inner.bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        // Points above and below `inner` are already answered, so these are the side bands; near
        // their ends they still count as corners. The last return needs no test, since just the
        // right side remains.
        if (p.x < l.inner.left)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }

    // The extra row is the line under the caption. Without it a point there would fall through to
    // the menu, a scroll bar or HTNOWHERE.
    if (!Empty(l.caption) && p.y < l.caption.bottom + 1) {
        if (In(l.sysMenu, p))
            return HTSYSMENU;
        if (In(l.maxBox, p))
            return HTMAXBUTTON;
        if (In(l.minBox, p))
            return HTMINBUTTON;
        return HTCAPTION;
    }
    // Testing y alone is enough: the caption rows are already answered and the point is known to
    // lie inside `inner`.
    if (!Empty(l.menuBar) && p.y < l.menuBar.bottom + 1)
        return HTMENU;
    if (In(l.client, p))
        return HTCLIENT;
    // The corner sizes the window just when the frame can be sized; otherwise it is dead space.
    if (In(l.sizeBox, p))
        return l.thickFrame ? HTSIZE : HTNOWHERE;
    // The pixel where the two bars' outlines cross lies in both rectangles and is reported as the
    // vertical bar.
    if (In(l.vscroll, p))
        return HTVSCROLL;
    if (In(l.hscroll, p))
        return HTHSCROLL;
    return HTNOWHERE;
}


void DrawCaptionBox(HDC dc, const RECT& box, CaptionBox kind, bool pressed) {
    if (Empty(box))
        return;
    const COLORREF frameColor = GetSysColor(COLOR_WINDOWFRAME);
    // A pressed box shows its symbol one pixel further right and down.
    const int shift = pressed ? 1 : 0;
    if (kind == CaptionBox::SysMenu || kind == CaptionBox::ChildSysMenu) {
        FillSys(dc, box, COLOR_BTNFACE);
        // A bar with a shadow: long for a top-level window, short for a child.
        const int inset = kind == CaptionBox::ChildSysMenu ? 5 : 3;
        // For a box of 18 by 18 at the origin, cy is 9 and the bar takes rows 7 to 9, so its
        // outline leaves one highlighted row. Its columns are 3 to 13 for a top-level window and 5
        // to 11 for a child.
        const int cy = (box.top + box.bottom) / 2 + shift;
        RECT bar = Span(box.left + inset + shift, cy - 2, box.right - inset - 1 + shift, cy + 1);
        // The shadow goes first, offset by one pixel, so that the bar covers it except along the
        // right and bottom edges.
        if (!pressed)
            Fill(dc, Span(bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1), GetSysColor(COLOR_BTNSHADOW));
        Fill(dc, bar, GetSysColor(COLOR_BTNHIGHLIGHT));
        Outline(dc, bar, frameColor);
        return;
    }
    // A bevelled button with a line at its left, between it and the title or its neighbour.
    VLine(dc, box.left, box.top, box.bottom, frameColor);
    const RECT face = Span(box.left + 1, box.top, box.right, box.bottom);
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

// Draws from the same Layout that HitTest reads, moved to window coordinates by Local. Parts are
// painted from the frame inwards, and the scroll bars come after the lines they overlap. The early
// return stands before SaveDC, so that each save here is matched by a restore.
void DrawFrame(HDC dc, const FrameInfo& frame) {
    const Layout l = ComputeLayout(frame);
    const RECT& w = frame.window;
    const int width = w.right - w.left, height = w.bottom - w.top;
    if (frame.style & WS_MINIMIZE || width <= 0 || height <= 0)
        return;
    const COLORREF frameColor = GetSysColor(COLOR_WINDOWFRAME);
    // Nothing of the frame lands outside the window, however small it is.
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, width, height);

    // The frame: an outer line, a band, an inner line (one line alone for WS_BORDER).
    if (l.frameWidth > 0) {
        const RECT all = Span(0, 0, width, height);
        Outline(dc, all, frameColor);
        if (l.frameWidth > 1) {
            // A sizable frame uses the border colours, a dialog frame the caption colours.
            int bandColor = l.thickFrame ? (frame.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                         : (frame.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
            const int f = l.frameWidth;
            // With f = 4 the outer line is pixel 0, the band pixels 1 and 2, the inner line pixel
            // 3, and `inner` starts at 4. The top and bottom strips include the corners; the side
            // strips fill the rows between them.
            FillSys(dc, Span(1, 1, width - 1, f - 1), bandColor);
            FillSys(dc, Span(1, height - f + 1, width - 1, height - 1), bandColor);
            FillSys(dc, Span(1, f - 1, f - 1, height - f + 1), bandColor);
            FillSys(dc, Span(width - f + 1, f - 1, width - 1, height - f + 1), bandColor);
            Outline(dc, Span(f - 1, f - 1, width - f + 1, height - f + 1), frameColor);
            if (l.thickFrame && !(frame.style & WS_MAXIMIZE)) {
                // Notches across the band mark where the sizing corners end.
                const int c = f + GetSystemMetrics(SM_CXSIZE);
                // The guard keeps the two notches apart and in order. With c = 22 and a width of
                // 200 they fall at 22 and 177, the first columns outside the corners that HitTest
                // uses; change both places together.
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
        // This row is the one ComputeLayout leaves free between the caption and what lies below
        // it.
        HLine(dc, cap.left, cap.right, cap.bottom, frameColor);

        const bool child = (frame.style & WS_CHILD) != 0;
        if (!Empty(l.sysMenu)) {
            const RECT box = Local(l.sysMenu, w);
            DrawCaptionBox(dc, box, child ? CaptionBox::ChildSysMenu : CaptionBox::SysMenu, false);
            VLine(dc, box.right, box.top, box.bottom, frameColor);
        }
        // The boxes are drawn released here; a pressed one needs a separate DrawCaptionBox call.
        if (!Empty(l.minBox))
            DrawCaptionBox(dc, Local(l.minBox, w), CaptionBox::Minimize, false);
        if (!Empty(l.maxBox))
            DrawCaptionBox(dc, Local(l.maxBox, w),
                           (frame.style & WS_MAXIMIZE) ? CaptionBox::Restore : CaptionBox::Maximize, false);

        const RECT title = Local(l.title, w);
        if (!Empty(title) && !frame.title.empty()) {
            // A nested save keeps the text colour and background mode from reaching the scroll bar
            // drawing below; restoring with -1 undoes just the latest save.
            SaveDC(dc);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(frame.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            RECT text = title;
            // The result packs the width in its low word and the height in its high word, hence
            // LOWORD in the comparison.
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
    // Must follow the frame, caption and menu bar, as the bar's outline is laid over their lines.
    if (!Empty(l.vscroll))
        DrawScrollBar(dc, Local(l.vscroll, w), true, frame.vscroll);
    if (!Empty(l.hscroll))
        DrawScrollBar(dc, Local(l.hscroll, w), false, frame.hscroll);
    if (!Empty(l.sizeBox))
        FillSys(dc, Local(l.sizeBox, w), COLOR_BTNFACE);
    // Also lifts the clipping set at the start, so the caller gets its DC back as it was.
    RestoreDC(dc, -1);
}

namespace {

// Shared by measuring and drawing: with different flags the lines could break elsewhere and no
// longer fit the background.
constexpr UINT kIconTitleFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;

// An icon title wraps within the icon spacing less its margins, so that the backgrounds of
// two neighbours in a row of icons never overlap.
constexpr int kIconTitleMargin = 2;
// With a spacing of 75 the text may be 71 wide, and the two margins of 2 bring the background back
// to 75.
int IconTitleWrapWidth() { return GetSystemMetrics(SM_CXICONSPACING) - 2 * kIconTitleMargin; }

// The background of an icon title: the wrapped text, centred under the icon, with the
// margins at its sides.
RECT IconTitleBackground(const RECT& icon, const std::string& title) {
    const int wrap = IconTitleWrapWidth();
    const int cx = (icon.left + icon.right) / 2;
    const SIZE size = theme::MeasureDrawText(title, kIconTitleFormat, wrap);
    // Centres the text in the same wrap-wide box that DrawIconTitle passes to DrawText. With cx =
    // 100, wrap = 71 and a text 40 wide, left is 100 - 35 + 15 = 80 and the background spans 78 to
    // 122.
    const int left = cx - wrap / 2 + (wrap - size.cx) / 2;
    return Span(left - kIconTitleMargin, icon.bottom, left + size.cx + kIconTitleMargin,
                icon.bottom + size.cy);
}

}  // namespace

RECT IconTitleRect(const RECT& iconRect, const std::string& title) {
    // An empty title gives an empty rectangle, matching DrawIconTitle, which then draws nothing.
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
    // The text box has the full wrap width, not the width of `r`, so that DrawText breaks lines at
    // the width they were measured with; just the top and bottom come from `r`.
    RECT text = Span(cx - wrap / 2, r.top, cx - wrap / 2 + wrap, r.bottom);
    DrawText(dc, title.c_str(), int(title.size()), &text, kIconTitleFormat);
    RestoreDC(dc, -1);
}


}  // namespace win16::nonclient
