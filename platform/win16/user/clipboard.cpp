// The clipboard: one in the system, opened by one window at a time, owned by the window
// that last emptied it. Data set on it are global memory blocks that the system takes over:
// they are freed when the clipboard is emptied, never by the program that made them.
#include "win16/user/internal.h"

#include "win16/kernel/global.h"

#include <cstring>
#include <map>

namespace win16::user {

namespace {

struct ClipboardState {
    bool open = false;
    HWND openBy;         // 0 when opened without a window
    int openTask = 0;
    HWND owner;
    std::map<UINT, HGLOBAL> data;  // by format
    bool textSet = false;          // CF_TEXT set since the clipboard was opened
    ClipboardHost host;
};

ClipboardState& CB() {
    static ClipboardState state;
    return state;
}

void FreeData() {
    for (auto& [format, mem] : CB().data)
        FreeSystemGlobal(mem);
    CB().data.clear();
}

// Tells the owner that its data go; it may still be the one that empties the clipboard.
void DropOwner() {
    HWND owner = CB().owner;
    CB().owner = HWND();
    if (owner && Get(owner))
        SendMessage(owner, WM_DESTROYCLIPBOARD, 0, 0);
}

HGLOBAL TextBlock(const std::string& text) {
    HGLOBAL mem = AllocSystemGlobal(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    if (void* p = GlobalLock(mem)) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
    }
    return mem;
}

// Text that someone put on the host's clipboard replaces ours, as another program's
// EmptyClipboard and SetClipboardData would.
void TakeHostText() {
    if (CB().open || !CB().host.takeOutside)
        return;
    std::optional<std::string> text = CB().host.takeOutside();
    if (!text)
        return;
    DropOwner();
    FreeData();
    HGLOBAL mem = TextBlock(*text);
    if (mem)
        CB().data[CF_TEXT] = mem;
}

std::string TextOf(HGLOBAL mem) {
    const char* p = static_cast<const char*>(GlobalLock(mem));
    if (!p)
        return {};
    std::string text(p, strnlen(p, GlobalSize(mem)));
    GlobalUnlock(mem);
    return text;
}

bool OpenedHere() { return CB().open && CB().openTask == CurrentTask().number; }

}  // namespace

void ClipboardWindowGone(HWND hwnd) {
    if (CB().owner == hwnd)
        CB().owner = HWND();
    if (CB().open && CB().openBy == hwnd)
        CB().open = false;
}

void ResetClipboard() {
    FreeData();
    ClipboardHost host = std::move(CB().host);
    CB() = ClipboardState();
    CB().host = std::move(host);  // the host's link outlives the desktop's resets
}

}  // namespace win16::user

namespace win16 {

void SetClipboardHost(ClipboardHost host) { user::CB().host = std::move(host); }

}  // namespace win16

using namespace win16;
using namespace win16::user;

BOOL OpenClipboard(HWND hwnd) {
    if (hwnd && !Get(hwnd))
        return FALSE;
    if (CB().open)
        return CB().openBy == hwnd && hwnd && OpenedHere() ? TRUE : FALSE;
    TakeHostText();
    CB().open = true;
    CB().openBy = hwnd;
    CB().openTask = CurrentTask().number;
    CB().textSet = false;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!OpenedHere())
        return FALSE;
    CB().open = false;
    auto text = CB().data.find(CF_TEXT);
    if (CB().textSet && text != CB().data.end() && CB().host.offer)
        CB().host.offer(TextOf(text->second));
    CB().textSet = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!OpenedHere())
        return FALSE;
    DropOwner();
    FreeData();
    CB().owner = CB().openBy;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    // FIXME: data rendered on request (a null handle and WM_RENDERFORMAT) is not kept.
    HGLOBAL mem(data.value());
    if (!OpenedHere() || !mem || !TakeGlobalForSystem(mem))
        return HANDLE();
    auto old = CB().data.find(format);
    if (old != CB().data.end() && old->second != mem)
        FreeSystemGlobal(old->second);
    CB().data[format] = mem;
    if (format == CF_TEXT)
        CB().textSet = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!OpenedHere())
        return HANDLE();
    auto it = CB().data.find(format);
    return it == CB().data.end() ? HANDLE() : ToHandle(it->second);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    TakeHostText();
    return CB().data.count(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
    TakeHostText();
    return CB().owner;
}
