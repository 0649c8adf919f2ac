// MessageBox: a modal dialog made on the fly, with an icon, the text and a row of buttons,
// run by the dialog manager's modal loop.
//
// Layout, in pixels of the 8 x 16 system font: a margin of 16 around the contents; the
// icon (32 x 32) at the left, the text beside it, vertically centred on the icon when it is
// shorter; the text wraps at blanks beyond kMaxTextWidth, breaks at line ends, and is
// centred line by line when the box has no icon (left-aligned beside an icon). The buttons,
// all of one width, are centred in a row below. The box is centred on the screen.
#include "win16/user/dialog_internal.h"
#include "win16/user/host.h"

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/shell/shell.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace win16 {
namespace {

constexpr int kMargin = 16;
constexpr int kIconGap = 16;       // between the icon and the text
constexpr int kMaxTextWidth = 400;
constexpr int kButtonHeight = 28;
constexpr int kMinButtonWidth = 80;
constexpr int kButtonGap = 12;
constexpr int kButtonPadding = 24;  // around the widest label
constexpr WORD kIconId = 0x0014;
constexpr WORD kTextId = 0xFFFF;

struct MsgButton {
    WORD id;
    const char* label;  // code page 932
};

const MsgButton kOk{IDOK, "OK"};
const MsgButton kCancel{IDCANCEL, "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b"};  // キャンセル
const MsgButton kYes{IDYES, "\x82\xcd\x82\xa2"};                                // はい
const MsgButton kNo{IDNO, "\x82\xa2\x82\xa2\x82\xa6"};                          // いいえ
const MsgButton kRetry{IDRETRY, "\x8d\xc4\x8e\x8e\x8d\x73"};                    // 再試行
const MsgButton kAbort{IDABORT, "\x92\x86\x8e\x7e"};                            // 中止
const MsgButton kIgnore{IDIGNORE, "\x96\xb3\x8e\x8b"};                          // 無視
const char* const kDefaultCaption = "\x83\x47\x83\x89\x81\x5b";                 // エラー

std::vector<MsgButton> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE: return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
    case MB_YESNO: return {kYes, kNo};
    case MB_RETRYCANCEL: return {kRetry, kCancel};
    default: return {kOk};
    }
}

LPCSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

struct MsgBoxInfo {
    HWND owner;       // asked for the colours (CTLCOLOR_MSGBOX)
    HICON icon;
    std::vector<MsgButton> buttons;
    WORD defaultId = IDOK;
    WORD escapeId = 0;  // what Esc and the system menu's Close answer; 0: nothing
};

// The box's data comes with WM_INITDIALOG and is kept with its dialog (several boxes may
// be open in several tasks).
MsgBoxInfo* InfoOf(HWND hwnd) {
    return static_cast<MsgBoxInfo*>(dialog::GetDialogExtension(hwnd).get());
}

BOOL CALLBACK MsgBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        const auto& shared = *reinterpret_cast<const std::shared_ptr<MsgBoxInfo>*>(lParam);
        dialog::SetDialogExtension(hwnd, shared);
        const MsgBoxInfo* info = shared.get();
        if (info->icon)
            SendDlgItemMessage(hwnd, kIconId, STM_SETICON, info->icon.value(), 0);
        if (HWND def = GetDlgItem(hwnd, info->defaultId))
            dialog::SetDialogFocus(hwnd, def);
        return FALSE;  // the focus is set
    }
    case WM_CTLCOLOR: {
        MsgBoxInfo* info = InfoOf(hwnd);
        if (!info || !info->owner || !IsWindow(info->owner))
            return FALSE;
        // The box, its text and its icon are painted in the owner's message box colours;
        // the buttons in its button colours.
        WORD kind = HIWORD(lParam) == CTLCOLOR_BTN ? WORD(CTLCOLOR_BTN) : WORD(CTLCOLOR_MSGBOX);
        LRESULT brush = SendMessage(info->owner, WM_CTLCOLOR, wParam, MAKELPARAM(LOWORD(lParam), kind));
        return BOOL(WORD(brush));
    }
    case WM_COMMAND: {
        MsgBoxInfo* info = InfoOf(hwnd);
        if (!info)
            return FALSE;
        WORD id = WORD(wParam);
        if (id == IDCANCEL && !GetDlgItem(hwnd, IDCANCEL))
            id = info->escapeId;
        for (const MsgButton& b : info->buttons)
            if (b.id == id) {
                EndDialog(hwnd, id);
                return TRUE;
            }
        return FALSE;
    }
    }
    return FALSE;
}

// Even pixel values become dialog units exactly (2 pixels a unit both ways).
INT16 UnitsX(int pixels) { return INT16(pixels * 4 / dialog::kBaseUnitX); }
INT16 UnitsY(int pixels) { return INT16(pixels * 8 / dialog::kBaseUnitY); }
int Even(int v) { return (v + 1) & ~1; }

// Places in pixels.
DialogItemTemplate Item(BYTE classByte, WORD id, DWORD style, int x, int y, int cx, int cy,
                        const std::string& text) {
    return BuiltInDialogItem(classByte, id, style, UnitsX(x), UnitsY(y), UnitsX(cx), UnitsY(cy),
                             text.c_str());
}

}  // namespace
}  // namespace win16

using namespace win16;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (owner && !IsWindow(owner))
        owner = HWND();
    std::string body = text ? text : "";
    std::string title = caption ? caption : kDefaultCaption;

    auto shared = std::make_shared<MsgBoxInfo>();
    MsgBoxInfo& info = *shared;
    info.owner = owner;
    info.buttons = ButtonsOf(type);
    if (LPCSTR icon = IconOf(type))
        info.icon = LoadIcon(HINSTANCE(), icon);
    std::size_t defIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, info.buttons.size() - 1);
    info.defaultId = info.buttons[defIndex].id;
    if ((type & MB_TYPEMASK) == MB_OK)
        info.escapeId = IDOK;
    for (const MsgButton& b : info.buttons)
        if (b.id == IDCANCEL)
            info.escapeId = IDCANCEL;

    // Measure the text and the labels with the system font.
    HDC dc = GetDC(HWND());
    const UINT textFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    RECT textRect{0, 0, INT16(kMaxTextWidth), 0};
    DrawText(dc, body.c_str(), int(body.size()), &textRect, textFormat | DT_CALCRECT);
    int buttonWidth = kMinButtonWidth;
    for (const MsgButton& b : info.buttons)
        buttonWidth = std::max(buttonWidth, int(LOWORD(GetTextExtent(dc, b.label, lstrlen(b.label)))) +
                                                kButtonPadding);
    ReleaseDC(HWND(), dc);
    const int textW = Even(std::max(0, textRect.right - textRect.left));
    const int textH = Even(std::max(16, textRect.bottom - textRect.top));
    buttonWidth = Even(buttonWidth);

    const bool hasIcon = info.icon.value() != 0;
    const int iconSize = GetSystemMetrics(SM_CXICON);
    const int textX = kMargin + (hasIcon ? iconSize + kIconGap : 0);
    const int contentH = std::max(hasIcon ? iconSize : 0, textH);
    const int textY = kMargin + (contentH - textH) / 2 / 2 * 2;
    const int rowW = int(info.buttons.size()) * buttonWidth + int(info.buttons.size() - 1) * kButtonGap;
    const int clientW = Even(std::max(textX + textW + kMargin, rowW + 2 * kMargin));
    const int buttonsY = kMargin + contentH + kMargin;
    const int clientH = buttonsY + kButtonHeight + 12;

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN | DS_NOIDLEMSG;
    t.caption = title;
    t.cx = UnitsX(clientW);
    t.cy = UnitsY(clientH);
    // Centred on the screen with its frame; the template places the client area.
    RECT frame{0, 0, INT16(clientW), INT16(clientH)};
    AdjustWindowRectEx(&frame, t.style, FALSE, WS_EX_DLGMODALFRAME);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int windowW = frame.right - frame.left, windowH = frame.bottom - frame.top;
    t.x = UnitsX(std::max(0, (screenW - windowW) / 2 - frame.left) / 2 * 2);
    t.y = UnitsY(std::max(0, (screenH - windowH) / 2 - frame.top) / 2 * 2);
    if (hasIcon)
        t.items.push_back(Item(kDialogClassStatic, kIconId, SS_ICON, kMargin,
                               kMargin + (contentH - iconSize) / 2 / 2 * 2, iconSize, iconSize, ""));
    // A text beside an icon reads from the left; a text alone is centred line by line.
    DWORD align = hasIcon ? SS_LEFT : SS_CENTER;
    int textBoxX = hasIcon ? textX : kMargin;
    int textBoxW = hasIcon ? textW : clientW - 2 * kMargin;
    t.items.push_back(Item(kDialogClassStatic, kTextId, align | SS_NOPREFIX, textBoxX, textY, textBoxW,
                           textH, body));
    int x = (clientW - rowW) / 2 / 2 * 2;
    for (std::size_t i = 0; i < info.buttons.size(); ++i) {
        const MsgButton& b = info.buttons[i];
        DWORD style = (b.id == info.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP |
                      (i == 0 ? WS_GROUP : 0);
        t.items.push_back(Item(kDialogClassButton, b.id, style, x, buttonsY, buttonWidth, kButtonHeight,
                               b.label));
        x += buttonWidth + kButtonGap;
    }

    // FIXME: MB_SYSTEMMODAL boxes are modal to their owner only, as application-modal ones.
    HINSTANCE instance{owner ? GetWindowWord(owner, GWW_HINSTANCE) : WORD(0)};
    HWND box = dialog::CreateFromTemplate(instance, t, owner, MsgBoxProc, reinterpret_cast<LPARAM>(&shared),
                                          dialog::CreateOptions{true, false});
    if (!box)
        return 0;
    if (const auto& report = UserEvents().messageBox)
        report(title, body, type);
    return dialog::RunModal(box, MSGF_MESSAGEBOX);
}

void MessageBeep(UINT type) {
    if (const auto& report = win16::UserEvents().beep)
        report(type);
}
