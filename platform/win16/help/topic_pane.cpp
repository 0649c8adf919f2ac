// The topic pane of the help window: the shown topic's text on white, the title above a
// rule, jumps green and underlined. A click on a jump, or Tab to choose one and Enter,
// follows it; the arrow and page keys scroll; the letters of the buttons (C, S, B, T, <, >)
// press them, and Ctrl+Ins copies the topic.
#include "win16/help/viewer_internal.h"
#include "win16/win16.h"

#include <algorithm>

namespace win16::help {

namespace {

int ClientHeight() {
    RECT r;
    GetClientRect(V().pane, &r);
    return r.bottom - r.top;
}

// The furthest scroll position in whole lines, rounded up so that the last line can come fully
// into view. With a text 500 high, a client area of 200 and lines of 16, 300 pixels are hidden and
// (300 + 15) / 16 gives 19 lines, or 304 pixels. A text that fits gives 0.
int MaxScroll() {
    const Viewer& v = V();
    int hidden = v.layout.height - ClientHeight();
    return hidden <= 0 ? 0 : (hidden + v.lineHeight - 1) / v.lineHeight;
}

// The scrolling keys and the scroll bar come through here, so their targets may lie outside the
// range: the clamp brings them back. An unchanged position returns early and repaints nothing.
void ScrollTo(int line) {
    Viewer& v = V();
    line = std::clamp(line, 0, MaxScroll());
    if (line == v.scroll)
        return;
    v.scroll = line;
    SetScrollPos(v.pane, SB_VERT, line, TRUE);
    InvalidateRect(v.pane, nullptr, TRUE);
}

// Scrolls so that the chosen jump is in view.
void ShowSelected() {
    const Viewer& v = V();
    if (v.selected < 0 || v.layout.jumps[std::size_t(v.selected)].rects.empty())
        return;
    // Only the first line of a broken jump is brought into view.
    const RECT& r = v.layout.jumps[std::size_t(v.selected)].rects.front();
    int top = v.scroll * v.lineHeight;
    if (r.top < top)
        ScrollTo(r.top / v.lineHeight);
    else if (r.bottom > top + ClientHeight())
        ScrollTo((r.bottom - ClientHeight() + v.lineHeight - 1) / v.lineHeight);
}

void Select(int jump) {
    V().selected = jump;
    ShowSelected();
    // ScrollTo repaints nothing when the position stays the same, yet the inversion has moved from
    // one jump to another, so the pane is invalidated here in any case.
    InvalidateRect(V().pane, nullptr, TRUE);
}

// The index of the jump under the mouse, or -1. The rectangles are in text coordinates, so the
// scrolled distance is added to the client y before the test.
int JumpAt(LPARAM lParam) {
    const Viewer& v = V();
    POINT p{INT16(LOWORD(lParam)), INT16(INT16(HIWORD(lParam)) + v.scroll * v.lineHeight)};
    for (std::size_t j = 0; j < v.layout.jumps.size(); ++j)
        for (const RECT& r : v.layout.jumps[j].rects)
            if (PtInRect(&r, p))
                return int(j);
    return -1;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a topic, since they validate the window; otherwise
    // WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    const Viewer& v = V();
    const int dy = -v.scroll * v.lineHeight;
    RECT client;
    GetClientRect(hwnd, &client);
    if (CurrentTopic()) {
        SetBkMode(dc, TRANSPARENT);
        HPEN jumpPen = CreatePen(PS_SOLID, 1, kJumpColor);
        HPEN rulePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
        HGDIOBJ oldPen = SelectObject(dc, rulePen);
        MoveTo(dc, kTopicMargin, v.layout.ruleY + dy);
        LineTo(dc, client.right - kTopicMargin, v.layout.ruleY + dy);
        SelectObject(dc, jumpPen);
        for (const TopicRun& run : v.layout.runs) {
            int y = run.y + dy;
            // Runs wholly above or below the invalid area are skipped.
            if (y + v.lineHeight <= ps.rcPaint.top || y >= ps.rcPaint.bottom)
                continue;
            SetTextColor(dc, run.jump >= 0 ? kJumpColor : GetSysColor(COLOR_WINDOWTEXT));
            TextOut(dc, run.x, y, run.text.c_str(), int(run.text.size()));
            if (run.jump >= 0) {
                MoveTo(dc, run.x, y + v.lineHeight - 1);
                LineTo(dc, run.x + run.width, y + v.lineHeight - 1);
            }
        }
        // The old pen goes back first: a pen must not be deleted while it is selected into a
        // device context.
        SelectObject(dc, oldPen);
        DeleteObject(jumpPen);
        DeleteObject(rulePen);
        // The jump chosen with Tab stands out inverted.
        if (v.selected >= 0)
            for (RECT r : v.layout.jumps[std::size_t(v.selected)].rects) {
                // The rectangle is a copy, so shifting it by the scroll leaves the layout as it
                // was. Inverting comes after the text, which would otherwise be drawn over it in
                // its usual colours.
                OffsetRect(&r, 0, dy);
                InvertRect(dc, &r);
            }
    }
    EndPaint(hwnd, &ps);
}

void OnVScroll(WPARAM code, LPARAM lParam) {
    const Viewer& v = V();
    // A page is one line less than fits, so that a line of the old page stays in view, but at
    // least one line, so that a very low pane still scrolls.
    const int page = std::max(1, ClientHeight() / v.lineHeight - 1);
    switch (code) {
    case SB_LINEUP: ScrollTo(v.scroll - 1); break;
    case SB_LINEDOWN: ScrollTo(v.scroll + 1); break;
    case SB_PAGEUP: ScrollTo(v.scroll - page); break;
    case SB_PAGEDOWN: ScrollTo(v.scroll + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(MaxScroll()); break;
    case SB_THUMBPOSITION:
    // In Win16 the thumb's position comes in the low word of lParam, and wParam holds the code
    // alone.
    case SB_THUMBTRACK: ScrollTo(INT16(LOWORD(lParam))); break;
    default: break;
    }
}

void OnKeyDown(WPARAM key) {
    Viewer& v = V();
    const int jumps = int(v.layout.jumps.size());
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    const int page = std::max(1, ClientHeight() / v.lineHeight - 1);
    switch (key) {
    case VK_TAB:
        if (jumps > 0)
            Select(v.selected < 0 ? (shift ? jumps - 1 : 0) : (v.selected + (shift ? jumps - 1 : 1)) % jumps);
        break;
    case VK_RETURN:
        FollowJump(v.selected);
        break;
    case VK_UP: ScrollTo(v.scroll - 1); break;
    case VK_DOWN: ScrollTo(v.scroll + 1); break;
    case VK_PRIOR: ScrollTo(v.scroll - page); break;
    case VK_NEXT: ScrollTo(v.scroll + page); break;
    case VK_HOME: ScrollTo(0); break;
    case VK_END: ScrollTo(MaxScroll()); break;
    case VK_INSERT:
        if (ctrl)
            SendMessage(v.frame, WM_COMMAND, 211, 0);  // 編集 > コピー
        break;
    default: break;
    }
}

// Comma and full stop share their keys with < and > on common keyboards, so those work without
// Shift. RunButton ignores a button that is disabled.
void OnChar(WPARAM ch) {
    switch (ch) {
    case 'c': case 'C': RunButton(kContents); break;
    case 's': case 'S': RunButton(kSearch); break;
    case 'b': case 'B': RunButton(kBack); break;
    case 't': case 'T': RunButton(kHistory); break;
    case '<': case ',': RunButton(kPrevious); break;
    case '>': case '.': RunButton(kNext); break;
    default: break;
    }
}

LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_SIZE:
        // The first WM_SIZE can arrive inside CreateWindow, before the pane's handle is stored;
        // that one is passed over.
        if (V().pane == hwnd)
            RelayoutPane();
        return 0;
    case WM_VSCROLL:
        OnVScroll(wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
        OnChar(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // The jump is remembered here and followed on release only if the mouse is still on the
        // same one, so dragging off it cancels the click.
        V().pressed = JumpAt(lParam);
        return 0;
    case WM_LBUTTONUP: {
        int jump = JumpAt(lParam);
        bool follow = jump >= 0 && jump == V().pressed;
        // Cleared before the jump is followed, since that replaces the layout the index belongs
        // to.
        V().pressed = -1;
        if (follow)
            FollowJump(jump);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

bool RegisterPaneClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &PaneProc;
    wc.hInstance = instance;
    // A class background may be a system colour's index plus one in place of a brush.
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    wc.lpszClassName = kPaneClass;
    return RegisterClass(&wc) != 0;
}

// Breaks the topic anew for the pane's present width. Setting the scroll range can show or hide
// the bar and so send WM_SIZE back here; layingOut turns that nested call away.
void RelayoutPane() {
    Viewer& v = V();
    const HelpTopic* topic = CurrentTopic();
    if (!v.pane || !topic || v.layingOut)
        return;
    v.layingOut = true;
    HDC dc = GetDC(v.pane);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // At least 1, because the scrolling code divides by it.
    v.lineHeight = std::max(1, tm.tmHeight + tm.tmExternalLeading);
    auto measure = [dc](std::string_view text) {
        return int(LOWORD(GetTextExtent(dc, text.data(), int(text.size()))));
    };
    // The scroll bar takes width when it shows, which may change how the text breaks; a
    // second pass settles it.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client;
        GetClientRect(v.pane, &client);
        v.layout = LayoutTopic(*topic, client.right - client.left, v.lineHeight, measure);
        SetScrollRange(v.pane, SB_VERT, 0, MaxScroll(), TRUE);
        RECT after;
        GetClientRect(v.pane, &after);
        if (after.right == client.right)
            break;
    }
    ReleaseDC(v.pane, dc);
    v.layingOut = false;
    // A wider pane makes the text shorter, so the old position may now lie past the end.
    v.scroll = std::min(v.scroll, MaxScroll());
    if (v.selected >= int(v.layout.jumps.size()))
        v.selected = -1;
    SetScrollPos(v.pane, SB_VERT, v.scroll, TRUE);
    InvalidateRect(v.pane, nullptr, TRUE);
}

}  // namespace win16::help
