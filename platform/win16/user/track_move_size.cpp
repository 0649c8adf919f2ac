// Moving and sizing a window with the mouse or the keyboard: DefWindowProc's SC_MOVE and
// SC_SIZE. A modal loop holds the mouse and draws, by inverting the screen, an outline
// where the window would go; the window itself moves once, when the move is accepted, so
// that it repaints once and its procedure sees one WM_WINDOWPOSCHANGING ... WM_SIZE.
#include "win16/user/internal.h"
#include "win16/user/menu_internal.h"
#include "win16/user/modal_loop.h"

#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace win16::user {

namespace {

constexpr int kKeyStep = 8;  // pixels an arrow key moves the outline or an edge

// WM_SYSCOMMAND's low four bits for SC_SIZE: the edge or corner the mouse took (WMSZ_ codes,
// HTLEFT ... HTBOTTOMRIGHT less nine).
constexpr int kSizeCodeOffset = HTLEFT - 1;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Offset(RECT r, int dx, int dy) {
    return {INT16(r.left + dx), INT16(r.top + dy), INT16(r.right + dx), INT16(r.bottom + dy)};
}

// Something drawn over the screen while the loop runs and taken away without a repaint.
class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void Show(const RECT& window) = 0;
    virtual void Hide() = 0;
};

// A DC on the screen that draws only where the feedback may go.
class ScreenDC {
public:
    explicit ScreenDC(const Region& clip) : m_dc(CreateWindowDC({HWND(), POINT{0, 0}, clip})) {}
    ~ScreenDC() { FreeWindowDC(m_dc); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

// The outline: a band as wide as the frame for a sizable window, one line otherwise, drawn by
// inverting what is on the screen, so that drawing it again takes it away.
class Outline final : public Feedback {
public:
    Outline(const Region& clip, int thickness) : m_clip(clip), m_thickness(std::max(1, thickness)) {}
    ~Outline() override { Hide(); }
    void Show(const RECT& r) override {
        if (m_shown && SameRect(*m_shown, r))
            return;
        Hide();
        Invert(r);
        m_shown = r;
    }
    void Hide() override {
        if (!m_shown)
            return;
        Invert(*m_shown);
        m_shown.reset();
    }

private:
    void Invert(const RECT& r) const {
        ScreenDC dc(m_clip);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int t = std::min({m_thickness, w / 2, h / 2});
        if (t <= 0) {
            PatBlt(dc, r.left, r.top, std::max(w, 1), std::max(h, 1), DSTINVERT);
        } else {
            // Four bands that do not overlap, so that no pixel is inverted twice.
            PatBlt(dc, r.left, r.top, w, t, DSTINVERT);
            PatBlt(dc, r.left, r.bottom - t, w, t, DSTINVERT);
            PatBlt(dc, r.left, r.top + t, t, h - 2 * t, DSTINVERT);
            PatBlt(dc, r.right - t, r.top + t, t, h - 2 * t, DSTINVERT);
        }
    }

    Region m_clip;
    int m_thickness;
    std::optional<RECT> m_shown;
};

// A minimised window is dragged as its image (WM_QUERYDRAGICON's answer), drawn where the
// icon would land; what it covers is kept and put back as it moves on.
class DragImage final : public Feedback {
public:
    DragImage(HICON icon, const Region& clip) : m_icon(icon), m_clip(clip) {}
    ~DragImage() override { Hide(); }
    void Show(const RECT& r) override {
        if (m_shown && SameRect(*m_shown, r))
            return;
        Hide();
        Save(r);
        DrawIcon(ScreenDC(m_clip), r.left + 2, r.top + 2, m_icon);
        m_shown = r;
    }
    void Hide() override {
        if (!m_shown)
            return;
        Surface& s = Screen();
        for (const Saved& p : m_under)
            if (p.x < s.width && p.y < s.height)
                s.At(p.x, p.y) = p.pixel;
        m_under.clear();
        m_shown.reset();
    }

private:
    struct Saved {
        int x, y;
        std::uint32_t pixel;
    };
    void Save(const RECT& r) {
        Surface& s = Screen();
        Region area(r);
        area.Intersect(m_clip);
        for (const RECT& part : area.Rects())
            for (int y = std::max<int>(part.top, 0); y < std::min<int>(part.bottom, s.height); ++y)
                for (int x = std::max<int>(part.left, 0); x < std::min<int>(part.right, s.width); ++x)
                    m_under.push_back({x, y, s.At(x, y)});
    }

    HICON m_icon;
    Region m_clip;
    std::optional<RECT> m_shown;
    std::vector<Saved> m_under;
};

// Where the feedback may be drawn: over everything for a top-level window; for a child
// (an MDI child) only where its parent shows, so not over windows that cover the parent.
Region FeedbackClip(const Window* w) {
    if (IsChildWindow(w))
        return VisibleRegion(w->parent, false);
    const Surface& s = Screen();
    return Region(RECT{0, 0, INT16(s.width), INT16(s.height)});
}

// Where the pointer may go while a window follows it: its MDI client for a child, the screen
// for a top-level window.
RECT RoomFor(const Window* w) {
    if (IsChildWindow(w))
        return ClientRectScreen(w->parent);
    const Surface& s = Screen();
    return RECT{0, 0, INT16(s.width), INT16(s.height)};
}

POINT Clamp(POINT p, const RECT& room) {
    return POINT{INT16(std::clamp<int>(p.x, room.left, std::max<int>(room.left, room.right - 1))),
                 INT16(std::clamp<int>(p.y, room.top, std::max<int>(room.top, room.bottom - 1)))};
}

POINT Centre(const RECT& r) { return POINT{INT16((r.left + r.right) / 2), INT16((r.top + r.bottom) / 2)}; }

class Tracker {
public:
    Tracker(HWND hwnd, WPARAM command, POINT pressed) : m_hwnd(hwnd) {
        Window* w = Get(hwnd);
        m_sizing = (command & 0xFFF0) == SC_SIZE;
        const int code = int(command & 0x000F);
        m_keyboard = code == 0;
        m_iconic = (w->style & WS_MINIMIZE) != 0;
        m_start = m_now = WindowRectScreen(w);
        m_room = RoomFor(w);
        if (m_sizing)
            m_hit = m_keyboard ? 0 : code + kSizeCodeOffset;
        else
            m_hit = HTCAPTION;
        // From the keyboard the pointer is taken to the middle of the caption (of the icon).
        if (m_keyboard) {
            RECT caption = m_start;
            if (!m_iconic)
                caption.bottom = INT16(
                    std::min<int>(caption.bottom, caption.top + GetSystemMetrics(SM_CYCAPTION)));
            m_anchor = Clamp(Centre(caption), m_room);
        } else {
            m_anchor = Clamp(pressed, m_room);
        }
        m_point = m_anchor;
        if (!m_keyboard)
            m_mouseOffset = POINT{0, 0};
    }

    bool Run(MINMAXINFO limits) {
        m_limits = limits;
        Window* w = Get(m_hwnd);
        const Region clip = FeedbackClip(w);
        std::unique_ptr<Feedback> feedback;
        if (m_iconic) {
            HICON image{WORD(SendMessage(m_hwnd, WM_QUERYDRAGICON, 0, 0))};
            if (!Get(m_hwnd))
                return false;
            if (image)
                feedback = std::make_unique<DragImage>(image, clip);
        }
        if (!feedback) {
            w = Get(m_hwnd);
            const bool thick = !m_iconic && (w->style & WS_THICKFRAME);
            feedback = std::make_unique<Outline>(clip, thick ? GetSystemMetrics(SM_CXFRAME) : 1);
        }
        m_feedback = feedback.get();
        // From the keyboard the outline shows at once, so that a person sees what the arrow
        // keys will move; a press of the mouse shows it only once the mouse moves.
        if (m_keyboard)
            m_feedback->Show(m_now);

        SetCapture(m_hwnd);
        ModalLoop loop;
        loop.hwnd = m_hwnd;
        loop.filter = m_sizing ? MSGF_SIZE : MSGF_MOVE;
        loop.done = [this] { return m_ended || GetCapture() != m_hwnd; };
        loop.take = [this](MSG& m) { return Take(m); };
        ModalResult ran = RunModalLoop(loop);
        m_feedback->Hide();
        m_feedback = nullptr;
        if (ran.quit)
            PostQuitMessage(ran.quitCode);
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        return m_accepted && !ran.quit && Get(m_hwnd);
    }

    RECT Result() const { return m_now; }
    bool Moved() const { return !SameRect(m_now, m_start); }
    bool Iconic() const { return m_iconic; }
    bool ByKeyboard() const { return m_keyboard; }

private:
    bool Take(const MSG& m) {
        switch (m.message) {
        case WM_MOUSEMOVE: {
            if (!m_mouseOffset)  // the first move after a keyboard start: no jump
                m_mouseOffset = POINT{INT16(m_point.x - m.pt.x), INT16(m_point.y - m.pt.y)};
            MoveTo(POINT{INT16(m.pt.x + m_mouseOffset->x), INT16(m.pt.y + m_mouseOffset->y)});
            return true;
        }
        case WM_LBUTTONUP:
            End(true);
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            Key(m.wParam);
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            return true;
        }
        // Other buttons do nothing while the window follows the mouse.
        return m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
    }

    void Key(WPARAM vk) {
        switch (vk) {
        case VK_RETURN: End(true); return;
        case VK_ESCAPE: End(false); return;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: break;
        default: return;
        }
        if (m_sizing && m_hit == 0) {
            // The first arrow of a size from the keyboard picks the edge that moves.
            m_hit = vk == VK_LEFT ? HTLEFT : vk == VK_RIGHT ? HTRIGHT : vk == VK_UP ? HTTOP : HTBOTTOM;
            m_anchor = m_point = EdgeMiddle();
            if (m_mouseOffset)
                m_mouseOffset.reset();
            m_feedback->Show(m_now);
            return;
        }
        const int dx = vk == VK_LEFT ? -kKeyStep : vk == VK_RIGHT ? kKeyStep : 0;
        const int dy = vk == VK_UP ? -kKeyStep : vk == VK_DOWN ? kKeyStep : 0;
        POINT before = m_point;
        MoveTo(POINT{INT16(m_point.x + dx), INT16(m_point.y + dy)});
        if (m_mouseOffset) {
            m_mouseOffset->x = INT16(m_mouseOffset->x + (m_point.x - before.x));
            m_mouseOffset->y = INT16(m_mouseOffset->y + (m_point.y - before.y));
        }
    }

    POINT EdgeMiddle() const {
        POINT c = Centre(m_now);
        switch (m_hit) {
        case HTLEFT: c.x = m_now.left; break;
        case HTRIGHT: c.x = INT16(m_now.right - 1); break;
        case HTTOP: c.y = m_now.top; break;
        default: c.y = INT16(m_now.bottom - 1); break;
        }
        return Clamp(c, m_room);
    }

    void MoveTo(POINT p) {
        m_point = Clamp(p, m_room);
        if (m_sizing && m_hit == 0)
            return;  // no edge picked yet
        m_now = Follow();
        m_feedback->Show(m_now);
    }

    // The rectangle for the pointer's place: moved whole, or the edges the hit names moved
    // within the tracking sizes of WM_GETMINMAXINFO.
    RECT Follow() const {
        const int dx = m_point.x - m_anchor.x, dy = m_point.y - m_anchor.y;
        if (!m_sizing)
            return Offset(m_start, dx, dy);
        const int minW = m_limits.ptMinTrackSize.x, maxW = std::max<int>(minW, m_limits.ptMaxTrackSize.x);
        const int minH = m_limits.ptMinTrackSize.y, maxH = std::max<int>(minH, m_limits.ptMaxTrackSize.y);
        RECT r = m_start;
        const bool left = m_hit == HTLEFT || m_hit == HTTOPLEFT || m_hit == HTBOTTOMLEFT;
        const bool right = m_hit == HTRIGHT || m_hit == HTTOPRIGHT || m_hit == HTBOTTOMRIGHT;
        const bool top = m_hit == HTTOP || m_hit == HTTOPLEFT || m_hit == HTTOPRIGHT;
        const bool bottom = m_hit == HTBOTTOM || m_hit == HTBOTTOMLEFT || m_hit == HTBOTTOMRIGHT;
        if (left)
            r.left = INT16(std::clamp<int>(m_start.left + dx, m_start.right - maxW, m_start.right - minW));
        if (right)
            r.right = INT16(std::clamp<int>(m_start.right + dx, m_start.left + minW, m_start.left + maxW));
        if (top)
            r.top = INT16(std::clamp<int>(m_start.top + dy, m_start.bottom - maxH, m_start.bottom - minH));
        if (bottom)
            r.bottom = INT16(std::clamp<int>(m_start.bottom + dy, m_start.top + minH, m_start.top + maxH));
        return r;
    }

    void End(bool accept) {
        m_accepted = accept;
        m_ended = true;
        if (!accept)
            m_now = m_start;
    }

    HWND m_hwnd;
    bool m_sizing = false;
    bool m_keyboard = false;
    bool m_iconic = false;
    int m_hit = 0;  // HTCAPTION for a move; the edge or corner of a size; 0 until one is picked
    RECT m_start{}, m_now{}, m_room{};
    POINT m_anchor, m_point;
    std::optional<POINT> m_mouseOffset;  // added to the mouse's place; none until the mouse moves
    MINMAXINFO m_limits{};
    Feedback* m_feedback = nullptr;
    bool m_ended = false;
    bool m_accepted = false;
};

}  // namespace

MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
    MINMAXINFO info{};
    Window* w = Get(hwnd);
    if (!w)
        return info;
    // The defaults: maximised, the frame just off the screen; tracked, from the smallest
    // window with a caption to that same maximised size.
    const bool thick = (w->style & WS_THICKFRAME) != 0;
    const int fx = GetSystemMetrics(thick ? SM_CXFRAME : SM_CXBORDER);
    const int fy = GetSystemMetrics(thick ? SM_CYFRAME : SM_CYBORDER);
    const Surface& s = Screen();
    info.ptMaxSize = POINT{INT16(s.width + 2 * fx), INT16(s.height + 2 * fy)};
    info.ptMaxPosition = POINT{INT16(-fx), INT16(-fy)};
    info.ptMinTrackSize =
        POINT{INT16(GetSystemMetrics(SM_CXMINTRACK)), INT16(GetSystemMetrics(SM_CYMINTRACK))};
    info.ptMaxTrackSize = info.ptMaxSize;
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, LPARAM(&info));
    return info;
}

bool CanMoveOrSize(const Window* w, bool sizing) {
    if (!w || !ReallyVisible(w) || (w->style & WS_MAXIMIZE))
        return false;
    return !sizing || ((w->style & WS_THICKFRAME) && !(w->style & WS_MINIMIZE));
}

void TrackMoveSize(HWND hwnd, WPARAM command, POINT pressed) {
    Window* w = Get(hwnd);
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    if (!CanMoveOrSize(w, sizing) || GetCapture())
        return;
    Tracker tracker(hwnd, command, pressed);
    const MINMAXINFO limits = QueryMinMaxInfo(hwnd);
    if (!Get(hwnd))
        return;
    const bool accepted = tracker.Run(limits);
    if (!(w = Get(hwnd)))
        return;
    if (accepted && tracker.Moved()) {
        const RECT r = tracker.Result();
        const POINT origin = IsChildWindow(w) ? ClientOrigin(w->parent) : POINT{0, 0};
        SetWindowPos(hwnd, HWND(), r.left - origin.x, r.top - origin.y, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
        // An icon stays where it was put when it is restored and minimised again.
        if ((w = Get(hwnd)) && (w->style & WS_MINIMIZE))
            w->iconPos = POINT{w->rect.left, w->rect.top};
    }
}

}  // namespace win16::user
