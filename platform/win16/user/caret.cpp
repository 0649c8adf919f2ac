// The caret: one in the system, owned by one window, drawn by inverting the screen so that
// drawing it a second time takes it away. A hide count keeps it off while anyone has asked
// for it to be hidden (its window's painting among them); while it is shown it blinks on
// the desktop's clock through a system timer of its window.
#include "win16/user/internal.h"

#include "win16/gdi/screen.h"
#include "win16/user/menu_internal.h"

namespace win16::user {

namespace {

constexpr UINT kDefaultBlinkTime = 500;

struct Caret {
    HWND owner;
    bool grey = false;  // a caret made with bitmap 1: every other pixel
    int width = 0;
    int height = 0;
    POINT pos;          // owner's client coordinates
    int hidden = 0;     // HideCaret calls not yet answered by ShowCaret
    bool on = false;    // inverted on the screen now
};

struct CaretState {
    Caret caret;
    UINT blinkTime = kDefaultBlinkTime;
};

CaretState& C() {
    static CaretState state;
    return state;
}

// Inverts the caret's rectangle where its window shows now. The region is taken afresh
// each time: a window laid over the caret meanwhile painted over its part, which is then
// neither drawn nor taken away.
void Invert() {
    const Caret& c = C().caret;
    Window* w = Get(c.owner);
    if (!w)
        return;
    POINT origin = ClientOrigin(w);
    RECT r{INT16(origin.x + c.pos.x), INT16(origin.y + c.pos.y),
           INT16(origin.x + c.pos.x + c.width), INT16(origin.y + c.pos.y + c.height)};
    Region clip = VisibleRegion(w, true);
    clip.Intersect(r);
    Surface& screen = Screen();
    for (const RECT& part : clip.Rects())
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                if (!c.grey || ((x + y) & 1) == 0)
                    screen.At(x, y) ^= 0x00FFFFFF;
}

void Toggle() {
    Invert();
    C().caret.on = !C().caret.on;
}

void TakeOff() {
    if (C().caret.on)
        Toggle();
}

void PutOn() {
    if (!C().caret.on)
        Toggle();
}

constexpr UINT kBlinkTimer = 0xFFFF;

void Blink() {
    if (C().caret.hidden == 0)
        Toggle();
}

// The blink starts over whenever the caret is put on afresh, so that it stays a full period.
void RestartBlink() {
    if (C().caret.owner)
        SetSystemTimer(C().caret.owner, kBlinkTimer, C().blinkTime, Blink);
}

// A hwnd of 0 names the caret when a window of the current task owns it.
bool Names(HWND hwnd) {
    const Caret& c = C().caret;
    if (!c.owner)
        return false;
    if (hwnd)
        return hwnd == c.owner;
    Window* w = Get(c.owner);
    return w && w->task == CurrentTask().number;
}

}  // namespace

void CaretWindowGone(HWND hwnd) {
    if (C().caret.owner && C().caret.owner == hwnd)
        DestroyCaret();
}

void ResetCaret() { C() = CaretState(); }

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!Get(hwnd))
        return FALSE;
    DestroyCaret();
    Caret& c = C().caret;
    c.owner = hwnd;
    c.grey = bitmap.value() == 1;
    // A width or height of 0 is the width of a window border.
    c.width = width > 0 ? width : 1;
    c.height = height > 0 ? height : 1;
    c.hidden = 1;  // a new caret waits for ShowCaret
    RestartBlink();
    return TRUE;
}

void DestroyCaret() {
    TakeOff();
    if (C().caret.owner)
        KillSystemTimer(C().caret.owner, kBlinkTimer);
    C().caret = Caret();
}

void HideCaret(HWND hwnd) {
    if (!Names(hwnd))
        return;
    if (C().caret.hidden++ == 0)
        TakeOff();
}

void ShowCaret(HWND hwnd) {
    if (!Names(hwnd) || C().caret.hidden == 0)
        return;
    if (--C().caret.hidden == 0) {
        PutOn();
        RestartBlink();
    }
}

void SetCaretPos(int x, int y) {
    Caret& c = C().caret;
    if (!c.owner)
        return;
    TakeOff();
    c.pos = POINT{INT16(x), INT16(y)};
    if (c.hidden == 0) {
        PutOn();  // shown at once where it went, whatever the blink was at
        RestartBlink();
    }
}

void GetCaretPos(POINT* point) {
    if (point)
        *point = C().caret.pos;
}

void SetCaretBlinkTime(UINT milliseconds) {
    if (milliseconds == 0)
        return;
    C().blinkTime = milliseconds;
    RestartBlink();
}

UINT GetCaretBlinkTime() { return C().blinkTime; }
