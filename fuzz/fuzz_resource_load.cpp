// Resources of any content in a running program's module, loaded as a program loads them.
// The first byte picks the kind: a menu (LoadMenu), an accelerator table (LoadAccelerators,
// then TranslateAccelerator), a dialog (CreateDialog, with a menu of the module that the
// template may name) or a string block (LoadString; the next two bytes give the block's
// number, 1 to 4096, low byte first); the rest is the resource.
// Properties: what loads is what the template says (a menu's items, ids and texts; each
// accelerator's command; each string, cut to the buffer and never past it), a template
// that does not decode loads nothing, and once the program has released what it loaded,
// and again once its task has ended, its module holds nothing of the platform's.
#include "fuzz_check.h"

#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr const char* kModule = "FUZZRES";
constexpr WORD kId = 1;
constexpr WORD kDialogMenuId = 2;  // a menu that a dialog template may name

std::span<const BYTE> g_body;
BYTE g_kind = 0;
WORD g_block = 1;  // a string block's number, 1 to 4096
bool g_ran = false;
UINT g_command = 0;  // the last WM_COMMAND's id
int g_commands = 0;

void NothingHeld() {
    for (int k = 0; k < win16::kHeldKinds; ++k)
        FUZZ_CHECK(win16::HeldBy(kModule, win16::Held(k)) == 0);
}

// The loaded menu holds the template's items, ids and texts, popups included.
void SameMenu(HMENU menu, const std::vector<win16::MenuItemTemplate>& items) {
    FUZZ_CHECK(GetMenuItemCount(menu) == int(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const win16::MenuItemTemplate& item = items[i];
        if (item.flags & MF_POPUP) {
            HMENU popup = GetSubMenu(menu, int(i));
            FUZZ_CHECK(popup);
            SameMenu(popup, item.items);
        } else if (!item.IsSeparator()) {
            FUZZ_CHECK(GetMenuItemID(menu, int(i)) == item.id);
        }
        if (item.IsSeparator())
            continue;
        std::vector<char> text(item.text.size() + 1, 'x');
        int n = GetMenuString(menu, UINT(i), text.data(), int(text.size()), MF_BYPOSITION);
        FUZZ_CHECK(n == int(item.text.size()));
        FUZZ_CHECK(std::string(text.data()) == item.text);
    }
}

LRESULT CALLBACK TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        g_command = UINT(wParam);
        ++g_commands;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Every entry that needs no modifier held is translated into its command, or into that of
// an earlier entry for the same key.
void TranslatesAccelerators(HINSTANCE instance, HACCEL accel,
                            const std::vector<win16::AccelEntry>& entries) {
    WNDCLASS wc;
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = instance;
    wc.lpszClassName = "FuzzTarget";
    FUZZ_CHECK(RegisterClass(&wc));
    HWND hwnd = CreateWindow("FuzzTarget", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(),
                             HMENU(), instance, nullptr);
    FUZZ_CHECK(hwnd);
    for (std::size_t i = 0; i < entries.size() && i < 32; ++i) {
        const win16::AccelEntry& e = entries[i];
        const bool virtkey = e.flags & FVIRTKEY;
        if (e.flags & (FSHIFT | FCONTROL) || (virtkey && (e.flags & FALT)))
            continue;
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = virtkey ? WM_KEYDOWN : (e.flags & FALT) ? WM_SYSCHAR : WM_CHAR;
        msg.wParam = e.key;
        g_commands = 0;
        FUZZ_CHECK(TranslateAccelerator(hwnd, accel, &msg));
        FUZZ_CHECK(g_commands == 1);
        bool earlier = g_command == e.command;
        for (std::size_t k = 0; k < i && !earlier; ++k)
            earlier = entries[k].key == e.key && entries[k].command == g_command &&
                      (entries[k].flags & FVIRTKEY) == (e.flags & FVIRTKEY);
        FUZZ_CHECK(earlier);
    }
    FUZZ_CHECK(DestroyWindow(hwnd));
    FUZZ_CHECK(UnregisterClass("FuzzTarget", instance));
}

// The strings of a block as its bytes give them: sixteen counted strings, a string that the
// block's end cuts short taken as far as it goes.
std::vector<std::string> BlockStrings(std::span<const BYTE> data, std::vector<bool>& whole) {
    std::vector<std::string> texts(16);
    whole.assign(16, false);
    std::size_t at = 0;
    for (std::size_t slot = 0; slot < 16 && at < data.size(); ++slot) {
        std::size_t length = data[at++];
        std::size_t have = std::min(length, data.size() - at);
        texts[slot].assign(data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + have));
        whole[slot] = have == length;
        at += have;
    }
    return texts;
}

void LoadsStrings(HINSTANCE instance) {
    std::vector<bool> whole;
    std::vector<std::string> texts = BlockStrings(g_body, whole);
    const UINT first = UINT(g_block - 1) * 16;
    for (UINT slot = 0; slot < 16; ++slot) {
        for (int size : {256, 1 + int(slot % 5)}) {
            char buffer[300];
            std::memset(buffer, 'x', sizeof buffer);
            int n = LoadString(instance, first + slot, buffer, size);
            FUZZ_CHECK(n >= 0 && n < size);
            FUZZ_CHECK(buffer[n] == 0);
            for (std::size_t b = std::size_t(size); b < sizeof buffer; ++b)
                FUZZ_CHECK(buffer[b] == 'x');
            // What it copies is the string's start; a whole string fits a buffer of 256, but
            // for a lead byte at its very end, which is half a character and left out.
            const std::string& text = texts[slot];
            FUZZ_CHECK(std::size_t(n) <= text.size());
            FUZZ_CHECK(std::memcmp(buffer, text.data(), std::size_t(n)) == 0);
            if (size == 256 && whole[slot] && text.find('\0') == std::string::npos) {
                const bool halfAtEnd = !text.empty() && IsDBCSLeadByte(BYTE(text.back()));
                FUZZ_CHECK(n == int(text.size()) || (halfAtEnd && n == int(text.size()) - 1));
            }
        }
    }
}

int FuzzMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_ran = true;
    switch (g_kind) {
    case 0: {
        auto items = win16::ParseMenuTemplate(g_body);
        HMENU menu = LoadMenu(instance, MAKEINTRESOURCE(kId));
        FUZZ_CHECK(bool(menu) == items.has_value());
        if (menu) {
            SameMenu(menu, *items);
            FUZZ_CHECK(DestroyMenu(menu));
        }
        break;
    }
    case 1: {
        auto entries = win16::ParseAcceleratorTable(g_body);
        HACCEL accel = LoadAccelerators(instance, MAKEINTRESOURCE(kId));
        FUZZ_CHECK(bool(accel) == entries.has_value());
        if (accel)
            TranslatesAccelerators(instance, accel, *entries);
        break;
    }
    case 2: {
        auto dialog = win16::ParseDialogTemplate(g_body);
        HWND hwnd = CreateDialog(instance, MAKEINTRESOURCE(kId), HWND(), DialogProc);
        if (!dialog)
            FUZZ_CHECK(!hwnd);
        if (hwnd) {
            FUZZ_CHECK(IsWindow(hwnd));
            FUZZ_CHECK(DestroyWindow(hwnd));
            FUZZ_CHECK(!IsWindow(hwnd));
        }
        break;
    }
    default: LoadsStrings(instance); break;
    }
    NothingHeld();
    return 0;
}

win16::Resource DialogMenu() {
    win16::MenuItemTemplate item;
    item.text = "&Item";
    item.id = 7;
    item.flags = MF_END;
    win16::Resource r;
    r.type = RT_MENU;
    r.id = kDialogMenuId;
    r.data = win16::BuildMenuTemplate({item});
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    static const WORD kTypes[] = {RT_MENU, RT_ACCELERATOR, RT_DIALOG, RT_STRING};
    g_kind = BYTE(data[0] % 4);
    g_block = WORD((data[1] | data[2] << 8) % 4096 + 1);
    const std::size_t skip = g_kind == 3 ? 3 : 1;
    g_body = std::span<const BYTE>(data + skip, size - skip);
    g_ran = false;

    win16::ResetPlatform();
    win16::ModuleDesc desc;
    desc.name = kModule;
    desc.winMain = &FuzzMain;
    win16::Resource r;
    r.type = kTypes[g_kind];
    r.id = g_kind == 3 ? g_block : kId;
    r.data.assign(g_body.begin(), g_body.end());
    desc.resources.push_back(std::move(r));
    if (g_kind == 2)
        desc.resources.push_back(DialogMenu());
    FUZZ_CHECK(win16::RegisterModule(std::move(desc)));
    FUZZ_CHECK(win16::StartProgram(kModule, "C:\\FUZZRES.EXE", SW_SHOWNORMAL) != 0);
    win16::RunUntilIdle();
    FUZZ_CHECK(g_ran);
    NothingHeld();
    win16::ResetPlatform();
    return 0;
}
