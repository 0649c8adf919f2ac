// The button control (class "BUTTON"): push buttons and default push buttons, check boxes
// and radio buttons.
//
// One private descriptor per window holds the state; the BUTTON_* helpers take it; every
// notification to the parent goes through BUTTON_Notify. The control calls only the
// platform's public API.
//
// A push button is a raised face inside a black frame with cut corners; the default push
// button's frame is two pixels thick. Pressed, the face is sunk and the text moves down and
// right by a pixel. The focus is shown by a dotted rectangle around the text.
#include "win16/controls/control_colors.h"
#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/theme.h"
#include "win16/user/window_state.h"

#include <memory>
#include <string>

namespace win16 {
namespace {

// The painting depends on this size: the cross runs over offsets 1 to 10, and the radio dot is
// what remains after taking 4 from each side.
constexpr int kCheckSize = 12;  // a check box's square and a radio button's circle

// Created in WM_CREATE and dropped in WM_NCDESTROY. The button's type is not kept here but read
// from the window style each time, so a style change takes effect at once.
struct BTN_DESCR {
    HWND self;
    // Parent and id are read once, at creation, and used for every notification after that.
    HWND parent;
    UINT id = 0;
    bool pushed = false;    // highlighted: the mouse holds it, or Space is down
    bool focused = false;
    // Set from button down until release, cancel or loss of focus. It stays set while the pointer
    // is dragged outside, when `pushed` is false.
    bool captured = false;  // the left button went down on it
    // Tells the first WM_KEYDOWN from the repeats of a held key, and lets a release count only if
    // the press began here.
    bool spaceDown = false;
    UINT check = 0;         // BST_CHECKED or BST_INDETERMINATE for check boxes and radios
};

// Returns a shared pointer so that a caller holding it keeps the descriptor alive even if the
// window is destroyed in the middle of a message. An empty result means the window has no state,
// or no longer has it.
std::shared_ptr<BTN_DESCR> BUTTON_Find(HWND hwnd) { return GetWindowState<BTN_DESCR>(hwnd); }

DWORD Style(const BTN_DESCR& d) { return DWORD(GetWindowLong(d.self, GWL_STYLE)); }
UINT Type(const BTN_DESCR& d) { return UINT(Style(d) & BS_TYPEMASK); }

bool IsPush(UINT type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool IsCheck(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}
bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// The 16-bit layout of WM_COMMAND: the id in wParam, the window in the low word of lParam and the
// code in the high word.
void BUTTON_Notify(BTN_DESCR& d, int code) {
    if (d.parent)
        SendMessage(d.parent, WM_COMMAND, WPARAM(d.id), MAKELPARAM(d.self.value(), WORD(code)));
}

void BUTTON_Invalidate(BTN_DESCR& d) { InvalidateRect(d.self, nullptr, FALSE); }

// Repaints at once through UpdateWindow, so that the change is seen before a click's notification
// runs. The early return spares a repaint on each mouse move that changes nothing.
void BUTTON_SetPushed(BTN_DESCR& d, bool pushed) {
    if (d.pushed == pushed)
        return;
    d.pushed = pushed;
    BUTTON_Invalidate(d);
    UpdateWindow(d.self);
}

// Auto radio buttons: checking one clears the others of its group.
void BUTTON_CheckRadioGroup(BTN_DESCR& d) {
    if (!d.parent)
        return;
    // Walks back to the button that carries WS_GROUP, or to the first sibling if none does. With
    // siblings A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, the walk stops at A.
    HWND first = d.self;
    for (HWND c = d.self; c; c = GetWindow(c, GW_HWNDPREV)) {
        first = c;
        if (GetWindowLong(c, GWL_STYLE) & WS_GROUP)
            break;
    }
    // Goes forward from there until the next WS_GROUP, exempting `first`, which may carry the
    // style itself. In the example A and B get 0, C gets 1, and D ends the loop. Other kinds of
    // control inside the group are passed over.
    for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c != first && (GetWindowLong(c, GWL_STYLE) & WS_GROUP))
            break;
        if ((GetWindowLong(c, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessage(c, BM_SETCHECK, c == d.self ? 1 : 0, 0);
    }
}

// A click completed (mouse released inside, Space released, or an access key).
void BUTTON_Click(BTN_DESCR& d) {
    // Only the auto types change their own check; the plain ones leave that to the parent. The
    // change comes before the notification, so a parent that asks with BM_GETCHECK gets the new
    // state.
    switch (Type(d)) {
    case BS_AUTOCHECKBOX:
        SendMessage(d.self, BM_SETCHECK, d.check ? 0 : 1, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles 0, 1, 2 and back to 0: clear, checked, indeterminate.
        SendMessage(d.self, BM_SETCHECK, (d.check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        BUTTON_CheckRadioGroup(d);
        break;
    }
    BUTTON_Notify(d, BN_CLICKED);
}

// --- Painting -------------------------------------------------------------------------

HBRUSH BUTTON_PrepareColors(BTN_DESCR& d, HDC dc) {
    return ControlColors(d.parent, d.self, dc, CTLCOLOR_BTN);
}

// The buffer holds 255 characters and the terminator; a longer caption is cut.
std::string Text(const BTN_DESCR& d) {
    char buffer[256];
    int n = GetWindowText(d.self, buffer, sizeof buffer);
    return std::string(buffer, std::size_t(n));
}

// The rectangle the text takes when centred in `area`.
RECT TextRect(HDC dc, const std::string& text, const RECT& area, UINT format) {
    // DT_CALCRECT overwrites the rectangle it is given, so a copy is measured and `area` stays
    // whole for the centring.
    RECT measure = area;
    DrawText(dc, text.c_str(), int(text.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
    int w = measure.right - measure.left, h = measure.bottom - measure.top;
    RECT r;
    // Centring uses left + right, so it also holds when the area does not start at 0: from 10 to
    // 110 with text 40 wide, (120 - 40) / 2 = 40. Without DT_CENTER the text starts at the area's
    // left; vertically it is centred either way.
    r.left = INT16((format & DT_CENTER) ? (area.left + area.right - w) / 2 : area.left);
    r.top = INT16((area.top + area.bottom - h) / 2);
    r.right = INT16(r.left + w);
    r.bottom = INT16(r.top + h);
    return r;
}

void BUTTON_PaintPush(BTN_DESCR& d, HDC dc, const RECT& client, HBRUSH background) {
    FillRect(dc, &client, background);
    const bool isDefault = Type(d) == BS_DEFPUSHBUTTON;
    // A system colour index plus one stands for a brush in FillRect, so there is no brush object
    // to create or delete.
    HBRUSH frame = HBRUSH(WORD(COLOR_WINDOWFRAME + 1));
    // The frame, with its corner pixels left in the background.
    RECT edge;
    // Four one-pixel strips, each stopping a pixel short of the corners, where the background
    // filled above shows through.
    SetRect(&edge, client.left + 1, client.top, client.right - 1, client.top + 1);
    FillRect(dc, &edge, frame);
    SetRect(&edge, client.left + 1, client.bottom - 1, client.right - 1, client.bottom);
    FillRect(dc, &edge, frame);
    SetRect(&edge, client.left, client.top + 1, client.left + 1, client.bottom - 1);
    FillRect(dc, &edge, frame);
    SetRect(&edge, client.right - 1, client.top + 1, client.right, client.bottom - 1);
    FillRect(dc, &edge, frame);
    RECT face = client;
    InflateRect(&face, -1, -1);
    // The second frame goes on the already shrunken face, thus inside the first, and the face then
    // gives up one more pixel on each side.
    if (isDefault) {
        FrameRect(dc, &face, frame);
        InflateRect(&face, -1, -1);
    }
    theme::DrawButtonFace(dc, face, d.pushed);

    std::string text = Text(d);
    RECT area = face;
    // Moving the area rather than the text carries the shift through to the focus rectangle, which
    // is derived from the text's place.
    if (d.pushed)
        OffsetRect(&area, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    // Replaces whatever text colour BUTTON_PrepareColors left in the DC; a push button uses the
    // system's button colours.
    SetTextColor(dc, GetSysColor(IsWindowEnabled(d.self) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    RECT textRect = TextRect(dc, text, area, DT_CENTER);
    // The rectangle is already centred, so no alignment flag is given; DT_NOCLIP lets the text run
    // past it.
    DrawText(dc, text.c_str(), int(text.size()), &textRect, DT_SINGLELINE | DT_NOCLIP);
    if (d.focused && !text.empty()) {
        RECT focus = textRect;
        InflateRect(&focus, 2, 0);
        // Keeps the dotted line off the frame when a long caption is wider than the face.
        IntersectRect(&focus, &focus, &face);
        DrawFocusRect(dc, &focus);
    }
}

void BUTTON_PaintCheck(BTN_DESCR& d, HDC dc, const RECT& client, HBRUSH background) {
    FillRect(dc, &client, background);
    const UINT type = Type(d);
    // Centres the box vertically: in a client area 20 pixels high, (20 - 12) / 2 = 4.
    const int top = (client.top + client.bottom - kCheckSize) / 2;
    RECT box;
    SetRect(&box, client.left, top, client.left + kCheckSize, top + kCheckSize);
    HBRUSH frame = HBRUSH(WORD(COLOR_WINDOWFRAME + 1));
    // While pressed, the inside takes the button face colour; this is the only sign of the press
    // on these types.
    HBRUSH inside = HBRUSH(WORD((d.pushed ? COLOR_BTNFACE : COLOR_WINDOW) + 1));
    RECT in = box;
    InflateRect(&in, -1, -1);
    FillRect(dc, &in, inside);
    FrameRect(dc, &box, frame);
    if (IsRadio(type)) {
        // A circle: the square's corners cut away, the choice a dot in the middle.
        for (int i = 0; i < 2; ++i) {
            // Two pixels on each side of the top and bottom rows take the DC's background colour,
            // so this must run while the colours from BUTTON_PrepareColors are still in force.
            SetPixel(dc, box.left + i, box.top, GetBkColor(dc));
            SetPixel(dc, box.right - 1 - i, box.top, GetBkColor(dc));
            SetPixel(dc, box.left + i, box.bottom - 1, GetBkColor(dc));
            SetPixel(dc, box.right - 1 - i, box.bottom - 1, GetBkColor(dc));
        }
        if (d.check) {
            // 12 - 4 - 4 leaves a square of 4 pixels.
            RECT dot = box;
            InflateRect(&dot, -4, -4);
            FillRect(dc, &dot, frame);
        }
    } else if (d.check) {
        // A cross; the third state is grey.
        COLORREF ink = GetSysColor(d.check == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWFRAME);
        // Both diagonals at once: in row i the pixels are at i and 11 - i from the left. Starting
        // at 1 and ending at 10 keeps the cross off the frame.
        for (int i = 1; i < kCheckSize - 1; ++i) {
            SetPixel(dc, box.left + i, box.top + i, ink);
            SetPixel(dc, box.right - 1 - i, box.top + i, ink);
        }
    }
    std::string text = Text(d);
    RECT area = client;
    area.left = INT16(box.right + 4);
    SetBkMode(dc, TRANSPARENT);
    // Only a disabled button sets a colour here; an enabled one keeps the text colour chosen by
    // BUTTON_PrepareColors.
    if (!IsWindowEnabled(d.self))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT textRect = TextRect(dc, text, area, DT_LEFT);
    DrawText(dc, text.c_str(), int(text.size()), &textRect, DT_SINGLELINE | DT_NOCLIP);
    if (d.focused && !text.empty()) {
        RECT focus = textRect;
        InflateRect(&focus, 1, 0);
        IntersectRect(&focus, &focus, &client);
        DrawFocusRect(dc, &focus);
    }
}

void BUTTON_PaintGroupBox(BTN_DESCR& d, HDC dc, const RECT& client, HBRUSH background) {
    FillRect(dc, &client, background);
    std::string text = Text(d);
    RECT frame = client;
    // Lowers the top line by 8 pixels so that it runs behind the label, which starts at the very
    // top of the client area.
    frame.top = INT16(frame.top + 8);
    FrameRect(dc, &frame, HBRUSH(WORD(COLOR_WINDOWFRAME + 1)));
    if (text.empty())
        return;
    RECT label;
    SetRect(&label, client.left + 8, client.top, client.right - 8, client.top + 16);
    // Shrinks the label to the size of its text, so the fill that follows opens a gap in the frame
    // just as wide as the caption.
    DrawText(dc, text.c_str(), int(text.size()), &label, DT_CALCRECT | DT_SINGLELINE);
    FillRect(dc, &label, background);
    DrawText(dc, text.c_str(), int(text.size()), &label, DT_SINGLELINE);
}

void BUTTON_Paint(BTN_DESCR& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(d.self, &ps);
    RECT client;
    GetClientRect(d.self, &client);
    // Saved before BUTTON_PrepareColors, so that the restore undoes its colours as well as those
    // the painters set. The restore must come before EndPaint, which gives the DC up.
    int saved = SaveDC(dc);
    HBRUSH background = BUTTON_PrepareColors(d, dc);
    const UINT type = Type(d);
    if (IsPush(type))
        BUTTON_PaintPush(d, dc, client, background);
    else if (IsCheck(type) || IsRadio(type))
        BUTTON_PaintCheck(d, dc, client, background);
    else if (type == BS_GROUPBOX)
        BUTTON_PaintGroupBox(d, dc, client, background);
    else
        FillRect(dc, &client, background);
    RestoreDC(dc, saved);
    EndPaint(d.self, &ps);
}

// Answers the dialog manager. The two push button codes let it move the default frame as the focus
// moves, and DLGC_STATIC makes it pass over a group box.
UINT BUTTON_DlgCode(const BTN_DESCR& d) {
    const UINT type = Type(d);
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(type))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_GROUPBOX)
        return DLGC_STATIC;
    return DLGC_BUTTON;
}

LRESULT BUTTON_Create(HWND hwnd) {
    auto descr = std::make_shared<BTN_DESCR>();
    descr->self = hwnd;
    descr->parent = GetParent(hwnd);
    descr->id = UINT(GetWindowWord(hwnd, GWW_ID));
    // From here on BUTTON_Find succeeds; messages that arrived before WM_CREATE went to
    // DefWindowProc.
    SetWindowState(hwnd, descr);
    return 0;
}

}  // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE)
        return BUTTON_Create(hwnd);
    // This local pointer keeps `d` valid for the whole message, even when a notification or a
    // focus change leads the program to destroy the button.
    std::shared_ptr<BTN_DESCR> descr = BUTTON_Find(hwnd);
    if (!descr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    BTN_DESCR& d = *descr;

    switch (msg) {
    case WM_GETDLGCODE:
        return BUTTON_DlgCode(d);
    case BM_SETSTYLE: {
        // Takes only the type bits from wParam; the window's other style bits stay as they were.
        DWORD style = (Style(d) & ~DWORD(BS_TYPEMASK)) | (DWORD(wParam) & BS_TYPEMASK);
        SetWindowLong(hwnd, GWL_STYLE, LONG(style));
        if (LOWORD(lParam))
            BUTTON_Invalidate(d);
        return 0;
    }
    case BM_GETSTATE:
        // Joins the check state with the press and focus flags: a checked button that has the
        // focus and is not pressed gives BST_CHECKED | BST_FOCUS.
        return LRESULT(d.check | (d.pushed ? BST_PUSHED : 0) | (d.focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
        BUTTON_SetPushed(d, wParam != 0);
        return 0;
    case BM_GETCHECK:
        return d.check;
    case BM_SETCHECK: {
        const UINT type = Type(d);
        UINT check = UINT(wParam);
        // Only the three-state types accept the indeterminate value; a 2 sent to an ordinary check
        // box is stored as 1.
        if (!(type == BS_3STATE || type == BS_AUTO3STATE) && check > 1)
            check = 1;
        if (!IsCheck(type) && !IsRadio(type))
            return 0;
        if (check != d.check) {
            d.check = check;
            BUTTON_Invalidate(d);
        }
        // A checked radio button is the one the Tab key reaches in its group.
        if (IsRadio(type)) {
            DWORD style = Style(d);
            style = d.check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
            SetWindowLong(hwnd, GWL_STYLE, LONG(style));
        }
        return 0;
    }

    case WM_LBUTTONDOWN:
    // The second press of a double click is treated like any other press, so quick clicks each
    // count.
    case WM_LBUTTONDBLCLK:
        // Captured first, so that the focus it takes is known to come from the mouse.
        SetCapture(hwnd);
        d.captured = true;
        SetFocus(hwnd);
        // SetFocus sends messages to this window and to the one losing the focus, and their
        // handlers may destroy the button.
        if (!BUTTON_Find(hwnd))
            return 0;
        BUTTON_SetPushed(d, true);
        return 0;
    case WM_MOUSEMOVE:
        if (d.captured) {
            RECT client;
            GetClientRect(hwnd, &client);
            // The capture also brings moves outside the window, and the INT16 casts keep their
            // sign: a low word of 0xFFFB is -5, not 65531. Dragging out raises the button and
            // dragging back sinks it again.
            POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
            BUTTON_SetPushed(d, PtInRect(&client, pt) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!d.captured)
            return 0;
        // The press is over before anything else happens, so a focus change during the click finds
        // no capture left to release.
        d.captured = false;
        ReleaseCapture();
        RECT client;
        GetClientRect(hwnd, &client);
        POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
        bool inside = PtInRect(&client, pt) != FALSE;
        // The button is drawn raised before the click is reported, since the parent may stay in
        // its handler for a long time, for instance with another dialog.
        BUTTON_SetPushed(d, false);
        if (inside)
            BUTTON_Click(d);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !d.spaceDown) {
            d.spaceDown = true;
            BUTTON_SetPushed(d, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && d.spaceDown) {
            d.spaceDown = false;
            // Remembered because SetPushed clears it. If the highlight was taken away while Space
            // was held, for example by BM_SETSTATE, the release makes no click.
            bool wasPushed = d.pushed;
            BUTTON_SetPushed(d, false);
            if (wasPushed)
                BUTTON_Click(d);
        }
        return 0;
    // Abandons a press by mouse or keyboard without reporting a click.
    case WM_CANCELMODE:
        if (d.captured) {
            d.captured = false;
            ReleaseCapture();
        }
        d.spaceDown = false;
        BUTTON_SetPushed(d, false);
        return 0;
    // With a mouse press the capture is already here, so an auto radio button waits for the
    // release. One that is already checked is not clicked again when the focus returns.
    case WM_SETFOCUS:
        d.focused = true;
        BUTTON_Invalidate(d);
        // An auto radio button reached by the keyboard is chosen as the focus arrives.
        if (Type(d) == BS_AUTORADIOBUTTON && GetCapture() != hwnd && !d.check)
            BUTTON_Click(d);
        return 0;
    case WM_KILLFOCUS:
        d.focused = false;
        d.spaceDown = false;
        if (d.captured) {
            d.captured = false;
            ReleaseCapture();
        }
        // Set directly and not through BUTTON_SetPushed: the focus rectangle needs a repaint in
        // any case, and this one can wait for the next WM_PAINT.
        d.pushed = false;
        BUTTON_Invalidate(d);
        return 0;

    case WM_PAINT:
        BUTTON_Paint(d);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills every pixel
    case WM_ENABLE:
        BUTTON_Invalidate(d);
        return 0;
    case WM_SETTEXT: {
        // DefWindowProc stores the new text first, because painting reads it back from the window.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if (BUTTON_Find(hwnd))
            BUTTON_Invalidate(d);
        return r;
    }
    case WM_NCDESTROY:
        // Drops the window's hold on the descriptor; any message after this one finds none and
        // goes straight to DefWindowProc.
        ClearWindowState<BTN_DESCR>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace win16
