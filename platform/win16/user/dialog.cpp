// The dialog manager: dialogs made from templates, the dialog class's procedure
// (DefDlgProc), the modal loop, the keyboard interface of IsDialogMessage and the control
// helpers (GetDlgItemText, SendDlgItemMessage, ...).
//
// One private descriptor per dialog holds its procedure, the instance data that procedure
// runs with, its owner, its default button and the modal loop's state; the DIALOG_* helpers
// take it. Like the controls, this file calls only the platform's public API.
#include "win16/user/dialog_internal.h"
#include "win16/user/host.h"
#include "win16/user/modal_loop.h"

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/instance.h"
#include "win16/user/window_state.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace win16::dialog {
namespace {

struct DLG_DESCR {
    HWND self;
    DLGPROC proc = nullptr;
    InstanceData* data = nullptr;  // the instance that made the dialog: its procedure's data
    HWND owner;                    // the top-level owner
    bool modal = false;
    bool ownerDisabled = false;    // this dialog disabled the owner and must enable it again
    bool ended = false;
    int result = 0;
    WORD defId = 0;                // DM_GETDEFID: 0 when there is none
    HWND focus;                    // the control that had the focus when it was deactivated
    std::shared_ptr<void> extension;  // what a box built on the dialog keeps (SetDialogExtension)
};

// The descriptor goes with the window (window_state.h); callers hold it while they work.
std::shared_ptr<DLG_DESCR> DIALOG_Find(HWND hwnd) { return GetWindowState<DLG_DESCR>(hwnd); }

HWND TopLevel(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

BOOL DIALOG_CallProc(DLG_DESCR& d, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!d.proc)
        return FALSE;
    SetWindowLong(d.self, DWL_MSGRESULT, 0);
    ScopedInstanceData select(d.data ? *d.data : CurrentInstanceData());
    return d.proc(d.self, msg, wParam, lParam);
}

UINT DlgCode(HWND control, const MSG* msg = nullptr) {
    return UINT(SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Its own styles only: the controls of a dialog that is not shown yet count as shown.
bool CanTakeFocus(HWND control) {
    DWORD style = DWORD(GetWindowLong(control, GWL_STYLE));
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> list;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        list.push_back(c);
    return list;
}

// The dialog's control that holds a window: the window itself, or the control it is a part
// of (the edit of a combo box holds the focus for its combo box).
HWND DIALOG_ControlOf(HWND dialog, HWND hwnd) {
    for (HWND w = hwnd; w && IsChild(dialog, w); w = GetParent(w))
        if (GetParent(w) == dialog)
            return w;
    return hwnd;
}

// Gives a push button the default look (BS_DEFPUSHBUTTON) or takes it away.
void DIALOG_SetButtonLook(HWND button, bool isDefault) {
    if (!button)
        return;
    UINT code = DlgCode(button);
    if (!IsPushButton(code))
        return;
    if (((code & DLGC_DEFPUSHBUTTON) != 0) == isDefault)
        return;
    SendMessage(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// The push button drawn as the default now, if any.
HWND DIALOG_CurrentDefaultLook(HWND dialog) {
    for (HWND c : Controls(dialog))
        if (DlgCode(c) & DLGC_DEFPUSHBUTTON)
            return c;
    return HWND();
}

// A push button that takes the focus is drawn as the default while it holds it; any other
// control gives the look back to the dialog's default button.
void DIALOG_FollowFocus(DLG_DESCR& d, HWND newFocus) {
    HWND shown = DIALOG_CurrentDefaultLook(d.self);
    HWND def = d.defId ? GetDlgItem(d.self, d.defId) : HWND();
    bool toButton = newFocus && IsPushButton(DlgCode(newFocus));
    HWND wanted = toButton ? newFocus : def;
    if (shown && shown != wanted)
        DIALOG_SetButtonLook(shown, false);
    if (wanted)
        DIALOG_SetButtonLook(wanted, true);
}

void DIALOG_RestoreFocus(DLG_DESCR& d) {
    HWND target = d.focus;
    if (!target || !IsChild(d.self, target) || !CanTakeFocus(target))
        target = GetNextDlgTabItem(d.self, HWND(), FALSE);
    if (target)
        SetDialogFocus(d.self, target);
}

void DIALOG_SaveFocus(DLG_DESCR& d) {
    HWND focus = GetFocus();
    if (focus && IsChild(d.self, focus))
        d.focus = focus;
}

void DIALOG_SetDefId(DLG_DESCR& d, WORD id) {
    HWND old = d.defId ? GetDlgItem(d.self, d.defId) : HWND();
    HWND next = id ? GetDlgItem(d.self, id) : HWND();
    d.defId = id;
    // The look moves at once unless a push button holds the focus (it keeps the look).
    HWND focus = GetFocus();
    bool buttonHasFocus = focus && IsChild(d.self, focus) && IsPushButton(DlgCode(focus));
    if (buttonHasFocus)
        return;
    if (old && old != next)
        DIALOG_SetButtonLook(old, false);
    if (next)
        DIALOG_SetButtonLook(next, true);
}

// The control whose text marks `ch` as its access key (after 0x1E, 0x1F or '&'), or 0.
HWND DIALOG_FindMnemonic(HWND dialog, BYTE ch) {
    auto fold = [](BYTE c) { return BYTE(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
    for (HWND c : Controls(dialog)) {
        const DWORD style = DWORD(GetWindowLong(c, GWL_STYLE));
        if (!(style & WS_VISIBLE))
            continue;
        // A text drawn without access keys has none (a message box's text).
        if ((DlgCode(c) & DLGC_STATIC) && (style & SS_NOPREFIX))
            continue;
        char text[256];
        int n = GetWindowText(c, text, sizeof text);
        for (int i = 0; i + 1 < n; ++i) {
            BYTE b = BYTE(text[i]);
            if (IsDBCSLeadByte(b)) {
                ++i;
                continue;
            }
            if ((b == 0x1E || b == 0x1F || b == '&') && fold(BYTE(text[i + 1])) == fold(ch))
                return c;
        }
    }
    return HWND();
}

// An access key: a label moves the focus to the control after it; a button is pressed.
bool DIALOG_Mnemonic(DLG_DESCR& d, BYTE ch) {
    HWND target = DIALOG_FindMnemonic(d.self, ch);
    if (!target)
        return false;
    UINT code = DlgCode(target);
    if (code & DLGC_STATIC) {
        HWND next = GetNextDlgTabItem(d.self, target, FALSE);
        if (next && next != target)
            SetDialogFocus(d.self, next);
        return true;
    }
    if (!IsWindowEnabled(target))
        return true;
    SetDialogFocus(d.self, target);
    if (code & DLGC_BUTTON)
        SendMessage(d.self, WM_COMMAND, WPARAM(GetDlgCtrlID(target)),
                    MAKELPARAM(target.value(), BN_CLICKED));
    return true;
}

void DIALOG_Command(HWND dialog, WORD id) {
    HWND control = GetDlgItem(dialog, id);
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control.value(), BN_CLICKED));
}

// Enter: the push button with the focus, else the default button, else IDOK.
void DIALOG_Enter(DLG_DESCR& d) {
    HWND focus = GetFocus();
    if (focus && IsChild(d.self, focus) && (DlgCode(focus) & DLGC_DEFPUSHBUTTON)) {
        SendMessage(d.self, WM_COMMAND, WPARAM(GetDlgCtrlID(focus)),
                    MAKELPARAM(focus.value(), BN_CLICKED));
        return;
    }
    DWORD def = DWORD(SendMessage(d.self, DM_GETDEFID, 0, 0));
    if (HIWORD(def) == DC_HASDEFID) {
        HWND button = GetDlgItem(d.self, LOWORD(def));
        if (!button || IsWindowEnabled(button))
            SendMessage(d.self, WM_COMMAND, LOWORD(def), MAKELPARAM(button.value(), BN_CLICKED));
        return;
    }
    DIALOG_Command(d.self, IDOK);
}

LRESULT DIALOG_DefaultProc(HWND hwnd, DLG_DESCR* d, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC dc{WORD(wParam)};
        HBRUSH brush{WORD(SendMessage(hwnd, WM_CTLCOLOR, wParam,
                                      MAKELPARAM(hwnd.value(), CTLCOLOR_DLG)))};
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, brush ? brush : HBRUSH(WORD(COLOR_WINDOW + 1)));
        return 1;
    }
    case WM_CLOSE: {
        // The system menu's Close and Alt+F4 act as the Cancel button, unless it is disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value(), BN_CLICKED));
        return 0;
    }
    case WM_ACTIVATE:
        if (!d)
            break;
        if (wParam == WA_INACTIVE) {
            DIALOG_SaveFocus(*d);
            return 0;
        }
        DefWindowProc(hwnd, msg, wParam, lParam);
        if (IsWindow(hwnd) && !IsIconic(hwnd))
            DIALOG_RestoreFocus(*d);
        return 0;
    case WM_SETFOCUS:
        if (d)
            DIALOG_RestoreFocus(*d);
        return 0;
    case WM_SHOWWINDOW:
        if (d && !wParam)
            DIALOG_SaveFocus(*d);
        break;
    case DM_GETDEFID:
        return d && d->defId ? LRESULT(MAKELONG(d->defId, DC_HASDEFID)) : 0;
    case DM_SETDEFID:
        if (d)
            DIALOG_SetDefId(*d, WORD(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target;
        if (LOWORD(lParam))
            target = HWND(WORD(wParam));
        else
            target = GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        if (target && IsChild(hwnd, target))
            SetDialogFocus(hwnd, target);
        return 0;
    }
    case WM_NCDESTROY:
        // A modal loop waiting for a message learns that its dialog is gone.
        if (d && d->modal && !d->ended)
            PostAppMessage(GetWindowTask(hwnd), WM_NULL, 0, 0);
        ClearWindowState<DLG_DESCR>(hwnd);
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The dialog's own rectangle: the template's client area in pixels, its frame added, placed
// relative to the owner's client area (the screen with DS_ABSALIGN or without owner) and
// kept on the screen.
RECT DIALOG_WindowRect(const DialogTemplate& t, DWORD style, DWORD exStyle, HWND owner) {
    RECT r{0, 0, INT16(UnitsToPixelsX(t.cx)), INT16(UnitsToPixelsY(t.cy))};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    POINT pos{INT16(UnitsToPixelsX(t.x)), INT16(UnitsToPixelsY(t.y))};
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (style & WS_CHILD)
        return RECT{pos.x, pos.y, INT16(pos.x + width), INT16(pos.y + height)};
    if (owner && !(t.style & DS_ABSALIGN))
        ClientToScreen(owner, &pos);
    int x = pos.x + r.left, y = pos.y + r.top;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    x = std::max(0, std::min(x, screenW - width));
    y = std::max(0, std::min(y, screenH - height));
    return RECT{INT16(x), INT16(y), INT16(x + width), INT16(y + height)};
}

void DIALOG_EnableOwner(DLG_DESCR& d) {
    if (d.ownerDisabled && IsWindow(d.owner))
        EnableWindow(d.owner, TRUE);
    d.ownerDisabled = false;
}

}  // namespace

HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                        LPARAM initParam, const CreateOptions& options) {
    DWORD style = t.style;
    DWORD exStyle = (style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    if (style & WS_CHILD)
        exStyle |= WS_EX_NOPARENTNOTIFY;
    HWND topOwner = (style & WS_CHILD) ? HWND() : TopLevel(owner);
    RECT r = DIALOG_WindowRect(t, style, exStyle, owner);
    // A menu bar named by the template goes with the window (destroyed with it).
    HMENU menu;
    if (!t.menu.Empty() && !(style & WS_CHILD)) {
        menu = LoadMenu(instance, t.menu.isNumber ? MAKEINTRESOURCE(t.menu.number) : t.menu.text.c_str());
        if (!menu)
            return HWND();
        RECT withMenu{0, 0, INT16(UnitsToPixelsX(t.cx)), INT16(UnitsToPixelsY(t.cy))};
        AdjustWindowRectEx(&withMenu, style, TRUE, exStyle);
        r.bottom = INT16(r.top + (withMenu.bottom - withMenu.top));
    }
    const char* className = t.className.empty() ? WC_DIALOG : t.className.c_str();
    HWND hwnd = CreateWindowEx(exStyle, className, t.caption.c_str(), style & ~WS_VISIBLE, r.left,
                               r.top, r.right - r.left, r.bottom - r.top, owner, menu, instance,
                               nullptr);
    if (!hwnd) {
        if (menu)
            DestroyMenu(menu);
        return HWND();
    }

    auto descr = std::make_shared<DLG_DESCR>();
    DLG_DESCR& d = *descr;
    d.self = hwnd;
    d.proc = proc;
    d.data = &CurrentInstanceData();
    d.owner = topOwner;
    d.modal = options.modal;
    SetWindowState(hwnd, descr);
    if (options.modal && topOwner && IsWindowEnabled(topOwner)) {
        EnableWindow(topOwner, FALSE);
        d.ownerDisabled = true;
    }

    auto fail = [&]() {
        DIALOG_EnableOwner(d);
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        return HWND();
    };
    for (const DialogItemTemplate& item : t.items) {
        std::string cls = item.classByte ? DialogClassName(item.classByte) : item.className;
        std::string text = item.text.isNumber ? "#" + std::to_string(item.text.number) : item.text.text;
        // Creation data reaches the control's WM_CREATE as lpCreateParams.
        std::vector<BYTE> extra = item.extra;
        HWND control = CreateWindowEx(WS_EX_NOPARENTNOTIFY, cls.c_str(), text.c_str(),
                                      item.style | WS_CHILD, UnitsToPixelsX(item.x),
                                      UnitsToPixelsY(item.y), UnitsToPixelsX(item.cx),
                                      UnitsToPixelsY(item.cy), hwnd, HMENU(item.id), instance,
                                      extra.empty() ? nullptr : extra.data());
        if (!IsWindow(hwnd))
            return HWND();
        if (!control)
            return fail();
        if (!d.defId && (DlgCode(control) & DLGC_DEFPUSHBUTTON))
            d.defId = item.id;
    }

    HWND first = GetNextDlgTabItem(hwnd, HWND(), FALSE);
    LRESULT setFocus = SendMessage(hwnd, WM_INITDIALOG, WPARAM(first.value()), initParam);
    if (!IsWindow(hwnd))
        return HWND();
    if (setFocus && first && IsChild(hwnd, first))
        SetDialogFocus(hwnd, first);
    if (!IsWindow(hwnd))
        return HWND();
    if (options.announce && UserEvents().dialog)
        UserEvents().dialog(t.caption);
    if ((style & WS_VISIBLE) && !d.ended)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return IsWindow(hwnd) ? hwnd : HWND();
}

int RunModal(HWND hwnd, int filter) {
    std::shared_ptr<DLG_DESCR> descr = DIALOG_Find(hwnd);
    if (!descr)
        return -1;
    DLG_DESCR& d = *descr;
    const HWND owner = d.owner;
    user::ModalLoop loop;
    loop.hwnd = hwnd;
    loop.filter = filter;
    if (!(GetWindowLong(hwnd, GWL_STYLE) & DS_NOIDLEMSG))
        loop.idleOwner = owner;
    loop.done = [&d] { return d.ended; };
    loop.take = [hwnd](MSG& msg) { return IsDialogMessage(hwnd, &msg) != FALSE; };
    // The dialog shows itself once its first messages are handled.
    loop.idle = [hwnd] {
        if (IsWindowVisible(hwnd))
            return false;
        ShowWindow(hwnd, SW_SHOWNORMAL);
        return true;
    };
    user::ModalResult ran = user::RunModalLoop(loop);
    int result = d.ended ? d.result : 0;
    // The owner is enabled before the dialog goes, so that the activation falls to it.
    DIALOG_EnableOwner(d);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    if (owner && IsWindow(owner) && IsWindowVisible(owner) && GetActiveWindow() != owner)
        SetActiveWindow(owner);
    // A WM_QUIT taken here belongs to the program's own loop.
    if (ran.quit)
        PostQuitMessage(ran.quitCode);
    return result;
}

void SetDialogFocus(HWND dialog, HWND control) {
    if (!control)
        return;
    UINT code = DlgCode(control);
    // SetFocus may activate the dialog, whose activation puts the focus somewhere first:
    // the default look is settled after it.
    SetFocus(control);
    // The control's own WM_SETFOCUS (or its owner's notification of it) may have moved the
    // focus on, even through a modal loop: what the dialog remembers is where it went.
    if (!IsWindow(control) || GetFocus() != control)
        return;
    if (std::shared_ptr<DLG_DESCR> d = DIALOG_Find(dialog)) {
        d->focus = control;
        DIALOG_FollowFocus(*d, control);
    }
    if (code & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));  // the whole text
}

void SetDialogExtension(HWND dialog, std::shared_ptr<void> data) {
    if (std::shared_ptr<DLG_DESCR> d = DIALOG_Find(dialog))
        d->extension = std::move(data);
}

std::shared_ptr<void> GetDialogExtension(HWND dialog) {
    std::shared_ptr<DLG_DESCR> d = DIALOG_Find(dialog);
    return d ? d->extension : nullptr;
}

}  // namespace win16::dialog

using namespace win16;
using namespace win16::dialog;

namespace {

std::optional<DialogTemplate> LoadTemplate(HINSTANCE instance, LPCSTR name) {
    HRSRC resource = FindResource(instance, name, MAKEINTRESOURCE(RT_DIALOG));
    if (!resource)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(instance, resource);
    const void* bytes = LockResource(loaded);
    DWORD size = SizeofResource(instance, resource);
    std::optional<DialogTemplate> t;
    if (bytes)
        t = ParseDialogTemplate(std::span<const BYTE>(static_cast<const BYTE*>(bytes), size));
    FreeResource(loaded);
    return t;
}

// A template given in memory: Windows 3.1 kept it in one segment, so it is read no further
// than 64 KB; the decoder stops at its last item.
std::optional<DialogTemplate> ParseIndirect(const void* bytes) {
    if (!bytes)
        return std::nullopt;
    return ParseDialogTemplate(std::span<const BYTE>(static_cast<const BYTE*>(bytes), 0x10000));
}

HWND Create(HINSTANCE instance, const std::optional<DialogTemplate>& t, HWND owner, DLGPROC proc,
            LPARAM param) {
    if (!t)
        return HWND();
    return CreateFromTemplate(instance, *t, owner, proc, param, CreateOptions{false, true});
}

int Modal(HINSTANCE instance, const std::optional<DialogTemplate>& t, HWND owner, DLGPROC proc,
          LPARAM param) {
    if (!t)
        return -1;
    HWND dialog = CreateFromTemplate(instance, *t, owner, proc, param, CreateOptions{true, true});
    if (!dialog)
        return -1;
    return RunModal(dialog);
}

}  // namespace

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
    return Create(instance, LoadTemplate(instance, templateName), owner, proc, initParam);
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc) {
    return CreateDialogIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                               DLGPROC proc, LPARAM initParam) {
    return Create(instance, ParseIndirect(dialogTemplate), owner, proc, initParam);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
    return Modal(instance, LoadTemplate(instance, templateName), owner, proc, initParam);
}

int DialogBoxIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc) {
    return DialogBoxIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                           DLGPROC proc, LPARAM initParam) {
    return Modal(instance, ParseIndirect(dialogTemplate), owner, proc, initParam);
}

void EndDialog(HWND dialog, int result) {
    std::shared_ptr<DLG_DESCR> d = DIALOG_Find(dialog);
    if (!d)
        return;
    d->ended = true;
    d->result = result;
    DIALOG_EnableOwner(*d);
    ShowWindow(dialog, SW_HIDE);
    // Wakes the modal loop when the end came from a message sent while it waited.
    if (d->modal)
        PostMessage(dialog, WM_NULL, 0, 0);
}

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<DLG_DESCR> d = DIALOG_Find(hwnd);
    if (d && d->proc) {
        BOOL handled = DIALOG_CallProc(*d, msg, wParam, lParam);
        if (!IsWindow(hwnd))
            return handled;
        if (handled) {
            switch (msg) {
            case WM_CTLCOLOR:
            case WM_QUERYDRAGICON:
                return LRESULT(WORD(handled));  // a handle
            case WM_COMPAREITEM:
            case WM_VKEYTOITEM:
            case WM_CHARTOITEM:
            case WM_INITDIALOG:
                return handled;
            default:
                return GetWindowLong(hwnd, DWL_MSGRESULT);
            }
        }
        if (msg == WM_INITDIALOG)
            return FALSE;
    }
    return DIALOG_DefaultProc(hwnd, d.get(), msg, wParam, lParam);
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !msg->hwnd || !dialog)
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    std::shared_ptr<DLG_DESCR> descr = DIALOG_Find(dialog);
    if (!descr)
        return FALSE;
    DLG_DESCR& d = *descr;
    switch (msg->message) {
    case WM_KEYDOWN: {
        UINT code = DlgCode(msg->hwnd, msg);
        if (code & DLGC_WANTMESSAGE)
            break;
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                break;
            if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), (GetKeyState(VK_SHIFT) & 0x8000) != 0))
                SetDialogFocus(dialog, next);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, GetFocus(), back);
            if (next && next != GetFocus()) {
                SetDialogFocus(dialog, next);
                // A radio button is chosen by moving onto it: an auto one chooses itself
                // as it takes the focus, a plain one is the program's to check.
                if ((GetWindowLong(next, GWL_STYLE) & BS_TYPEMASK) == BS_RADIOBUTTON)
                    SendMessage(dialog, WM_COMMAND, WPARAM(GetDlgCtrlID(next)),
                                MAKELPARAM(next.value(), BN_CLICKED));
            }
            return TRUE;
        }
        case VK_ESCAPE:
            DIALOG_Command(dialog, IDCANCEL);
            return TRUE;
        case VK_RETURN:
            DIALOG_Enter(d);
            return TRUE;
        }
        break;
    }
    case WM_CHAR: {
        UINT code = DlgCode(msg->hwnd, msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
            break;
        BYTE ch = BYTE(msg->wParam);
        // Tab, Enter and Esc were taken with their key.
        if (ch == '\t' || ch == '\r' || ch == 0x1B)
            return TRUE;
        if (DIALOG_Mnemonic(d, ch))
            return TRUE;
        break;
    }
    case WM_SYSCHAR:
        if (DIALOG_Mnemonic(d, BYTE(msg->wParam)))
            return TRUE;
        break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND control = GetDlgItem(dialog, id))
        SetWindowText(control, text ? text : "");
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int count) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && count > 0)
            buffer[0] = 0;
        return 0;
    }
    return GetWindowText(control, buffer, count);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, msg, wParam, lParam) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    control = DIALOG_ControlOf(dialog, control);
    std::vector<HWND> list = Controls(dialog);
    if (list.empty())
        return HWND();
    const int n = int(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[std::size_t(i)] == control)
            start = i;
    if (start < 0)
        start = previous ? 0 : n - 1;  // from nothing: the first (or last) tab stop
    for (int step = 1; step <= n; ++step) {
        int i = ((previous ? start - step : start + step) % n + n) % n;
        HWND c = list[std::size_t(i)];
        if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(c))
            return c;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    control = DIALOG_ControlOf(dialog, control);
    std::vector<HWND> list = Controls(dialog);
    auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end())
        return HWND();
    const int n = int(list.size());
    const int at = int(it - list.begin());
    // The group: from the last WS_GROUP control at or before `control` up to the next one.
    int first = at;
    while (first > 0 && !(GetWindowLong(list[std::size_t(first)], GWL_STYLE) & WS_GROUP))
        --first;
    int last = at;
    while (last + 1 < n && !(GetWindowLong(list[std::size_t(last + 1)], GWL_STYLE) & WS_GROUP))
        ++last;
    const int size = last - first + 1;
    for (int step = 1; step < size; ++step) {
        int offset = ((at - first + (previous ? -step : step)) % size + size) % size;
        HWND c = list[std::size_t(first + offset)];
        if (CanTakeFocus(c))
            return c;
    }
    return control;
}

void MapDialogRect(HWND, RECT* rect) {
    if (!rect)
        return;
    rect->left = INT16(UnitsToPixelsX(rect->left));
    rect->right = INT16(UnitsToPixelsX(rect->right));
    rect->top = INT16(UnitsToPixelsY(rect->top));
    rect->bottom = INT16(UnitsToPixelsY(rect->bottom));
}

LONG GetDialogBaseUnits() { return LONG(MAKELONG(kBaseUnitX, kBaseUnitY)); }
