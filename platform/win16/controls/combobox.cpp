// The combo box control (class "COMBOBOX"): a selection field or an edit with a list.
//
// One private descriptor per window (window_state.h) holds the state; the COMBO_* helpers
// take it; every notification to the parent goes through COMBO_Notify. The control calls
// only the platform's public API, as a program would.
//
// The list part is the platform's LISTBOX: a child under the edit for CBS_SIMPLE, and for
// the drop-down styles a popup that is shown above every window while dropped. The list is
// made as a child of the combo box, so that its notifications and owner-draw requests come
// here (a list box reports to the parent it was made with); a drop-down list then moves to
// the desktop. The combo box passes the owner-draw requests on to its parent as its own
// (ODT_COMBOBOX, its id and handle). The list's procedure is wrapped (COMBO_ListProc): the
// mouse in the list belongs to the combo box, which keeps the focus in its field or edit.
//
// Notifications, in the order of Windows 3.1:
// - a choice the user makes while no list is dropped (keys on a closed drop-down list, a
//   click or key in a simple combo box) is CBN_SELENDOK, then CBN_SELCHANGE;
// - CBN_DROPDOWN comes before the list shows;
// - keys in a dropped list move the selection with one CBN_SELCHANGE each;
// - closing tells how the choice ended, CBN_SELENDOK (Enter, F4, Alt+Down, a click on an
//   item or on the combo box) or CBN_SELENDCANCEL (Esc, a click elsewhere, the focus
//   leaving), before the list hides; CBN_CLOSEUP after it; then CBN_SELCHANGE when the
//   closing changed the selection (the click chose another item, Esc restored the one the
//   list dropped with);
// - losing the focus closes a dropped list before CBN_KILLFOCUS.
//
// Geometry: a drop-down combo box is as high as its field; the height it was made with
// less the field's is the dropped list's. The field is the font's height and 6 pixels
// (the frame line and 2 pixels inside it at the top and at the bottom); the button at the
// right is a scroll bar's width and shares the frame's lines. The dropped list hangs under
// the combo box, or above it where the screen has no room below.
#include "win16/controls/control_colors.h"
#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/theme.h"
#include "win16/user/nonclient.h"
#include "win16/kernel/instance.h"
#include "win16/user/window_state.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace win16 {
namespace {

constexpr int kListId = 1000;  // the list part of a simple combo box
constexpr int kEditId = 1001;  // the edit part
constexpr int kFieldExtra = 6;
constexpr int kTextMargin = 2;
constexpr int kDropDownGap = 2;  // between a drop-down combo box's edit and its button
// A held scroll arrow, or the mouse held above or below the dropped list, repeats on the
// clock: first after a pause, then steadily.
constexpr UINT kRepeatTimer = 0xC0B0;
constexpr UINT kRepeatFirst = 400;
constexpr UINT kRepeatNext = 100;

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct CB_DESCR {
    HWND self;
    HWND owner;  // the parent: notifications and owner-draw requests go there
    HWND list;
    HWND edit;   // CBS_DROPDOWN and CBS_SIMPLE
    UINT id = 0;
    DWORD style = 0;
    int field_height = 0;  // the field's client height (without the list of a simple box)
    int item_height = 16;  // of the field's item: the font's, or what WM_MEASUREITEM said
    int drop_height = 0;   // the dropped list's window height
    HFONT font;            // 0: the system font
    bool focused = false;  // the combo box or its edit has the focus
    bool dropped = false;
    bool button_pressed = false;
    bool tracking = false;  // the left button is held in the list or since it dropped it
    bool extended_ui = false;
    bool setting_edit = false;  // the edit's text is the list's doing: no CBN_EDIT* for it
    int sel_at_drop = -1;
    int reported_sel = -1;  // the selection as the parent last knew it
    // A press on the dropped list's scroll bar, followed until the button comes up.
    ScrollPart scroll_part = ScrollPart::None;
    int thumb_grab = 0;  // where in the thumb it was taken (pixels from its top)
    bool repeating = false;  // kRepeatTimer runs on the list
    POINT last_point{};      // the mouse in the list's client coordinates, while held
};

UINT Type(const CB_DESCR& d) { return UINT(d.style & 0x03); }
bool IsSimple(const CB_DESCR& d) { return Type(d) == CBS_SIMPLE; }
bool IsDropDownList(const CB_DESCR& d) { return Type(d) == CBS_DROPDOWNLIST; }
bool HasList(const CB_DESCR& d) { return !IsSimple(d); }  // the drop-down styles
bool IsOwnerDraw(const CB_DESCR& d) {
    return (d.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}
bool HasStrings(const CB_DESCR& d) { return !IsOwnerDraw(d) || (d.style & CBS_HASSTRINGS); }

std::shared_ptr<CB_DESCR> COMBO_Find(HWND hwnd) { return GetWindowState<CB_DESCR>(hwnd); }

// The combo box whose list is dropped: there is one at most, as there is one capture.
HWND& DroppedCombo() {
    static HWND combo;
    return combo;
}

// The combo box a list part belongs to.
std::shared_ptr<CB_DESCR> COMBO_FromList(HWND list) {
    for (HWND combo : {GetParent(list), DroppedCombo()}) {
        std::shared_ptr<CB_DESCR> d = combo ? COMBO_Find(combo) : nullptr;
        if (d && d->list == list)
            return d;
    }
    return nullptr;
}

bool Alive(const CB_DESCR& d) { return COMBO_Find(d.self) != nullptr; }

void COMBO_Notify(CB_DESCR& d, int code) {
    if (d.owner)
        SendMessage(d.owner, WM_COMMAND, WPARAM(d.id), MAKELPARAM(d.self.value(), WORD(code)));
}

LRESULT ToList(const CB_DESCR& d, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return d.list ? SendMessage(d.list, msg, wParam, lParam) : LRESULT(CB_ERR);
}

// List answers are 16-bit signed values (LB_ERR is -1).
int Int16(LRESULT r) { return INT16(WORD(r)); }

int COMBO_CurSel(const CB_DESCR& d) { return Int16(ToList(d, LB_GETCURSEL)); }
int COMBO_Count(const CB_DESCR& d) { return std::max(0, Int16(ToList(d, LB_GETCOUNT))); }

std::string COMBO_ItemText(const CB_DESCR& d, int index) {
    if (!HasStrings(d))
        return {};
    int length = Int16(ToList(d, LB_GETTEXTLEN, WPARAM(index)));
    if (length < 0)
        return {};
    std::string text(std::size_t(length) + 1, '\0');
    int n = Int16(ToList(d, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::size_t(std::clamp(n, 0, length)));
    return text;
}

// --- Geometry ---------------------------------------------------------------------------

RECT Client(const CB_DESCR& d) {
    RECT r;
    GetClientRect(d.self, &r);
    return r;
}

// The drop-down button (client coordinates); empty for a simple combo box.
RECT COMBO_ButtonRect(const CB_DESCR& d) {
    RECT r{};
    if (IsSimple(d))
        return r;
    RECT c = Client(d);
    int width = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), c.right);
    SetRect(&r, c.right - width, 0, c.right, d.field_height);
    return r;
}

// The field inside the frame line, left of the button.
RECT COMBO_FieldRect(const CB_DESCR& d) {
    RECT c = Client(d);
    RECT button = COMBO_ButtonRect(d);
    RECT r;
    int right = IsSimple(d) ? c.right - 1 : IsDropDownList(d) ? button.left : button.left - kDropDownGap - 1;
    SetRect(&r, 1, 1, right, d.field_height - 1);
    return r;
}

// Where the selected item is drawn: the field less one pixel all round.
RECT COMBO_ItemRect(const CB_DESCR& d) {
    RECT r = COMBO_FieldRect(d);
    InflateRect(&r, -1, -1);
    return r;
}

// The dropped list's place on the screen.
RECT COMBO_DroppedRect(const CB_DESCR& d) {
    RECT combo;
    GetWindowRect(d.self, &combo);
    if (!HasList(d)) {
        RECT r{};
        if (d.list)
            GetWindowRect(d.list, &r);
        return r;
    }
    int width = combo.right - combo.left;
    int height = d.drop_height;
    if (d.list && IsWindowVisible(d.list)) {
        RECT now;
        GetWindowRect(d.list, &now);
        height = now.bottom - now.top;  // a list box keeps to whole items
    }
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int x = std::clamp<int>(combo.left, 0, std::max(0, screenWidth - width));
    int y = combo.bottom;
    if (y + height > screenHeight && combo.top - height >= 0)
        y = combo.top - height;
    RECT r;
    SetRect(&r, x, y, x + width, y + height);
    return r;
}

// --- Drawing ----------------------------------------------------------------------------

int COMBO_FontHeight(CB_DESCR& d) {
    int height = ControlFontHeight(d.self, d.font);
    return std::max(1, height);
}

void COMBO_InvalidateField(CB_DESCR& d) {
    RECT r = COMBO_FieldRect(d);
    InvalidateRect(d.self, &r, FALSE);
}

void COMBO_InvalidateButton(CB_DESCR& d) {
    RECT r = COMBO_ButtonRect(d);
    InvalidateRect(d.self, &r, FALSE);
}

void COMBO_SetButtonPressed(CB_DESCR& d, bool pressed) {
    if (d.button_pressed == pressed)
        return;
    d.button_pressed = pressed;
    COMBO_InvalidateButton(d);
    UpdateWindow(d.self);
}

// The selected item of a drop-down list in its field: highlighted while the combo box has
// the focus, with the focus rectangle round it; an owner-drawn field is the parent's to
// draw (ODS_COMBOBOXEDIT).
void COMBO_PaintItem(CB_DESCR& d, HDC dc, HBRUSH background) {
    RECT field = COMBO_FieldRect(d);
    FillRect(dc, &field, background);
    RECT item = COMBO_ItemRect(d);
    int sel = COMBO_CurSel(d);
    bool enabled = IsWindowEnabled(d.self) != FALSE;
    if (IsOwnerDraw(d)) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = d.id;
        dis.itemID = sel >= 0 ? UINT(sel) : UINT(-1);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = UINT(ODS_COMBOBOXEDIT | (d.focused ? ODS_SELECTED | ODS_FOCUS : 0) |
                             (enabled ? 0 : ODS_DISABLED));
        dis.hwndItem = d.self;
        dis.hDC = dc;
        dis.rcItem = item;
        dis.itemData = sel >= 0 ? ToList(d, LB_GETITEMDATA, WPARAM(sel)) : 0;
        SendMessage(d.owner, WM_DRAWITEM, WPARAM(d.id), reinterpret_cast<LPARAM>(&dis));
        return;
    }
    std::string text = sel >= 0 ? COMBO_ItemText(d, sel) : std::string();
    COLORREF oldBk = GetBkColor(dc), oldText = GetTextColor(dc);
    if (d.focused) {
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    int top = item.top + std::max(0, (item.bottom - item.top - COMBO_FontHeight(d)) / 2);
    if (d.focused || !text.empty())
        ExtTextOut(dc, item.left + kTextMargin - 1, top, ETO_OPAQUE | ETO_CLIPPED, &item,
                   text.c_str(), UINT(text.size()), nullptr);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
    if (d.focused)
        DrawFocusRect(dc, &item);
}

void COMBO_Paint(CB_DESCR& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(d.self, &ps);
    if (!dc)
        return;
    int saved = SaveDC(dc);
    SelectObject(dc, d.font ? d.font : GetStockObject(SYSTEM_FONT));
    HBRUSH background = ControlColors(d.owner, d.self, dc, CTLCOLOR_LISTBOX);
    RECT c = Client(d);
    // The field's frame: a drop-down list's shares its right line with the button, a
    // drop-down combo box's edit stands apart from it.
    RECT frame = COMBO_FieldRect(d);
    InflateRect(&frame, 1, 1);
    FrameRect(dc, &frame, HBRUSH(WORD(COLOR_WINDOWFRAME + 1)));
    RECT button = COMBO_ButtonRect(d);
    if (Type(d) == CBS_DROPDOWN) {
        RECT gap;
        SetRect(&gap, frame.right, 0, button.left, d.field_height);
        HBRUSH parent = AskControlColors(d.owner, d.self, dc, CTLCOLOR_DLG);
        FillRect(dc, &gap, parent ? parent : HBRUSH(WORD(COLOR_WINDOW + 1)));
    }
    if (HasList(d))
        theme::DrawComboButton(dc, button, d.button_pressed, IsWindowEnabled(d.self) != FALSE);
    if (IsDropDownList(d)) {
        COMBO_PaintItem(d, dc, background);
    } else {
        // The edit covers the field; the gap round it is the control's.
        RECT field = COMBO_FieldRect(d);
        FillRect(dc, &field, background);
    }
    // A simple combo box's list sits under the field; what it leaves is the parent's colour.
    if (IsSimple(d) && c.bottom > d.field_height) {
        RECT rest;
        SetRect(&rest, 0, d.field_height, c.right, c.bottom);
        HBRUSH parent = AskControlColors(d.owner, d.self, dc, CTLCOLOR_DLG);
        FillRect(dc, &rest, parent ? parent : HBRUSH(WORD(COLOR_WINDOW + 1)));
    }
    RestoreDC(dc, saved);
    EndPaint(d.self, &ps);
}

// --- Selection --------------------------------------------------------------------------

// The edit shows the selected item's text, all of it selected.
void COMBO_SelectionToEdit(CB_DESCR& d) {
    if (!d.edit)
        return;
    int sel = COMBO_CurSel(d);
    std::string text = sel >= 0 ? COMBO_ItemText(d, sel) : std::string();
    d.setting_edit = true;
    SetWindowText(d.edit, text.c_str());
    if (Alive(d) && d.edit)
        SendMessage(d.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    d.setting_edit = false;
}

// What the user typed selects the first item it starts (none when no item does), shown in
// the list without a word to the parent, as long as a list shows.
void COMBO_EditToSelection(CB_DESCR& d) {
    if (!d.edit || (!d.dropped && !IsSimple(d)))
        return;
    int n = GetWindowTextLength(d.edit);
    std::string text(std::size_t(std::max(0, n)) + 1, '\0');
    GetWindowText(d.edit, text.data(), int(text.size()));
    int index = text[0] ? Int16(ToList(d, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()))) : -1;
    if (index != COMBO_CurSel(d))
        ToList(d, LB_SETCURSEL, WPARAM(index));
    d.reported_sel = COMBO_CurSel(d);
}

void COMBO_ShowSelection(CB_DESCR& d) {
    if (d.edit)
        COMBO_SelectionToEdit(d);
    else
        COMBO_InvalidateField(d);
}

// Tells the parent of a selection it has not heard of yet.
void COMBO_ReportSelection(CB_DESCR& d) {
    int sel = COMBO_CurSel(d);
    if (sel == d.reported_sel)
        return;
    d.reported_sel = sel;
    COMBO_Notify(d, CBN_SELCHANGE);
}

// The user moved the selection with the keyboard (the list reported LBN_SELCHANGE).
void COMBO_UserSelected(CB_DESCR& d) {
    COMBO_ShowSelection(d);
    if (!Alive(d))
        return;
    if (!d.dropped) {
        COMBO_Notify(d, CBN_SELENDOK);
        if (!Alive(d))
            return;
    }
    COMBO_ReportSelection(d);
}

// A selection set by the program: shown, never reported.
void COMBO_ProgramSelected(CB_DESCR& d) {
    COMBO_ShowSelection(d);
    if (Alive(d))
        d.reported_sel = COMBO_CurSel(d);
}

// --- Dropping and closing ---------------------------------------------------------------

void COMBO_StartRepeat(CB_DESCR& d) {
    if (d.repeating)
        return;
    d.repeating = true;
    SetTimer(d.list, kRepeatTimer, kRepeatFirst, nullptr);
}

void COMBO_StopRepeat(CB_DESCR& d) {
    if (!d.repeating)
        return;
    d.repeating = false;
    KillTimer(d.list, kRepeatTimer);
}

void COMBO_DropDown(CB_DESCR& d) {
    if (!HasList(d) || d.dropped || !d.list)
        return;
    COMBO_Notify(d, CBN_DROPDOWN);
    if (!Alive(d) || d.dropped)
        return;
    d.sel_at_drop = COMBO_CurSel(d);
    d.dropped = true;
    DroppedCombo() = d.self;
    RECT r = COMBO_DroppedRect(d);
    // Above every window, and never active: the focus stays in the combo box.
    SetWindowPos(d.list, HWND_TOP, r.left, r.top, r.right - r.left, d.drop_height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The list keeps to whole items; one that opened above the field moves down to it.
    RECT now, fitted = COMBO_DroppedRect(d);
    GetWindowRect(d.list, &now);
    if (fitted.top != now.top)
        SetWindowPos(d.list, HWND(), fitted.left, fitted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(d.list);
    SetCapture(d.list);
}

// Closes a dropped list. `ok` tells the parent whether the choice stands; `restore` puts
// back the selection the list dropped with (Esc).
void COMBO_CloseUp(CB_DESCR& d, bool ok, bool restore) {
    if (!d.dropped)
        return;
    COMBO_Notify(d, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!Alive(d) || !d.dropped)
        return;
    d.dropped = false;
    d.tracking = false;
    d.scroll_part = ScrollPart::None;
    COMBO_StopRepeat(d);
    if (DroppedCombo() == d.self)
        DroppedCombo() = HWND();
    if (GetCapture() == d.list)
        ReleaseCapture();
    SetWindowPos(d.list, HWND(), 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    COMBO_SetButtonPressed(d, false);
    if (restore && COMBO_CurSel(d) != d.sel_at_drop) {
        ToList(d, LB_SETCURSEL, WPARAM(d.sel_at_drop));
        // An edit that showed no item keeps what was typed into it.
        if (!d.edit || d.sel_at_drop >= 0)
            COMBO_ShowSelection(d);
        if (!Alive(d))
            return;
    }
    COMBO_Notify(d, CBN_CLOSEUP);
    if (Alive(d))
        COMBO_ReportSelection(d);
}

void COMBO_ToggleDropDown(CB_DESCR& d) {
    if (d.dropped)
        COMBO_CloseUp(d, true, false);
    else
        COMBO_DropDown(d);
}

// --- The list's mouse -------------------------------------------------------------------

// The item under a point of the list's client area, -1 for none.
int COMBO_ListItemAt(const CB_DESCR& d, POINT pt) {
    RECT client;
    GetClientRect(d.list, &client);
    if (!PtInRect(&client, pt))
        return -1;
    int height = std::max(1, Int16(ToList(d, LB_GETITEMHEIGHT)));
    int index = Int16(ToList(d, LB_GETTOPINDEX)) + pt.y / height;
    return index < COMBO_Count(d) ? index : -1;
}

// While the button is held, the selection follows the mouse, scrolling the list when the
// mouse is above or below it.
void COMBO_TrackSelection(CB_DESCR& d, POINT pt) {
    RECT client;
    GetClientRect(d.list, &client);
    int count = COMBO_Count(d);
    if (count == 0 || pt.x < client.left || pt.x >= client.right)
        return;
    int height = std::max(1, Int16(ToList(d, LB_GETITEMHEIGHT)));
    int top = Int16(ToList(d, LB_GETTOPINDEX));
    int index;
    if (pt.y < 0)
        index = top - 1;
    else if (pt.y >= client.bottom)
        index = top + client.bottom / height;
    else
        index = top + pt.y / height;
    index = std::clamp(index, 0, count - 1);
    if (index != COMBO_CurSel(d)) {
        ToList(d, LB_SETCURSEL, WPARAM(index));
        COMBO_ShowSelection(d);
    }
}

// The parts of the dropped list's scroll bar, in screen coordinates.
struct ListBar {
    RECT bar{};
    theme::ScrollBarParts parts;
    theme::ScrollBarState state;
};

ListBar COMBO_ListBar(const CB_DESCR& d) {
    ListBar b;
    DWORD style = DWORD(GetWindowLong(d.list, GWL_STYLE));
    if (!(style & WS_VSCROLL))
        return b;
    nonclient::FrameInfo frame;
    frame.style = style;
    GetWindowRect(d.list, &frame.window);
    int lo = 0, hi = 0;
    GetScrollRange(d.list, SB_VERT, &lo, &hi);
    b.state.min = lo;
    b.state.max = hi;
    b.state.pos = GetScrollPos(d.list, SB_VERT);
    frame.vscroll = b.state;
    b.bar = nonclient::ComputeLayout(frame).vscroll;
    b.parts = theme::ScrollBarGeometry(b.bar, true, b.state);
    return b;
}

void COMBO_Scroll(CB_DESCR& d, WPARAM code, int pos = 0) {
    ToList(d, WM_VSCROLL, code, MAKELPARAM(WORD(pos), 0));
}

// A press on the dropped list's scroll bar: an arrow scrolls a line, the track a page, the
// thumb follows the mouse until the button comes up. Whether the press was on the bar.
bool COMBO_PressListBar(CB_DESCR& d, POINT screen) {
    ListBar b = COMBO_ListBar(d);
    if (!PtInRect(&b.bar, screen))
        return false;
    int along = screen.y - b.bar.top;
    if (along < b.parts.box) {
        d.scroll_part = ScrollPart::LineUp;
        COMBO_Scroll(d, SB_LINEUP);
    } else if (along >= b.parts.length - b.parts.box) {
        d.scroll_part = ScrollPart::LineDown;
        COMBO_Scroll(d, SB_LINEDOWN);
    } else if (b.parts.thumb >= 0 && along < b.parts.thumb) {
        d.scroll_part = ScrollPart::PageUp;
        COMBO_Scroll(d, SB_PAGEUP);
    } else if (b.parts.thumb >= 0 && along >= b.parts.thumb + b.parts.box) {
        d.scroll_part = ScrollPart::PageDown;
        COMBO_Scroll(d, SB_PAGEDOWN);
    } else if (b.parts.thumb >= 0) {
        d.scroll_part = ScrollPart::Thumb;
        d.thumb_grab = along - b.parts.thumb;
    }
    if (d.scroll_part != ScrollPart::None && d.scroll_part != ScrollPart::Thumb)
        COMBO_StartRepeat(d);
    return true;
}

// The repeat timer: the held part of the scroll bar acts again, or the selection follows
// the mouse held above or below the list, scrolling it.
void COMBO_Repeat(CB_DESCR& d) {
    switch (d.scroll_part) {
    case ScrollPart::LineUp: COMBO_Scroll(d, SB_LINEUP); break;
    case ScrollPart::LineDown: COMBO_Scroll(d, SB_LINEDOWN); break;
    case ScrollPart::PageUp: COMBO_Scroll(d, SB_PAGEUP); break;
    case ScrollPart::PageDown: COMBO_Scroll(d, SB_PAGEDOWN); break;
    default:
        if (!d.tracking) {
            COMBO_StopRepeat(d);
            return;
        }
        COMBO_TrackSelection(d, d.last_point);
        break;
    }
    SetTimer(d.list, kRepeatTimer, kRepeatNext, nullptr);
}

void COMBO_DragThumb(CB_DESCR& d, POINT screen, WPARAM code) {
    ListBar b = COMBO_ListBar(d);
    if (b.parts.room <= 0)
        return;
    int offset = screen.y - b.bar.top - d.thumb_grab - b.parts.trackStart;
    long span = long(b.state.max) - b.state.min;
    int pos = b.state.min + int(std::clamp<long>(offset, 0, b.parts.room) * span / b.parts.room);
    COMBO_Scroll(d, code, pos);
}

void COMBO_ListButtonDown(CB_DESCR& d, POINT pt) {
    d.last_point = pt;
    POINT screen = pt;
    ClientToScreen(d.list, &screen);
    if (IsSimple(d)) {
        SetFocus(d.edit ? d.edit : d.self);
        if (!Alive(d))
            return;
        d.tracking = true;
        SetCapture(d.list);
        COMBO_TrackSelection(d, pt);
        return;
    }
    RECT list, combo;
    GetWindowRect(d.list, &list);
    GetWindowRect(d.self, &combo);
    RECT client;
    GetClientRect(d.list, &client);
    if (PtInRect(&client, pt)) {
        d.tracking = true;
        COMBO_TrackSelection(d, pt);
    } else if (PtInRect(&list, screen)) {
        COMBO_PressListBar(d, screen);
    } else if (PtInRect(&combo, screen)) {
        COMBO_CloseUp(d, true, false);  // a press on the combo box closes it, as F4 does
    } else {
        COMBO_CloseUp(d, false, false);  // a press anywhere else
    }
}

void COMBO_ListMouseMove(CB_DESCR& d, POINT pt) {
    POINT screen = pt;
    ClientToScreen(d.list, &screen);
    if (d.scroll_part == ScrollPart::Thumb) {
        COMBO_DragThumb(d, screen, SB_THUMBTRACK);
        return;
    }
    if (!d.tracking)
        return;
    d.last_point = pt;
    RECT client;
    GetClientRect(d.list, &client);
    if (pt.y < 0 || pt.y >= client.bottom)
        COMBO_StartRepeat(d);
    else
        COMBO_StopRepeat(d);
    if (HasList(d)) {
        RECT button = COMBO_ButtonRect(d);
        POINT inCombo = screen;
        ScreenToClient(d.self, &inCombo);
        COMBO_SetButtonPressed(d, PtInRect(&button, inCombo) != FALSE);
    }
    COMBO_TrackSelection(d, pt);
}

void COMBO_ListButtonUp(CB_DESCR& d, POINT pt) {
    COMBO_StopRepeat(d);
    if (d.scroll_part != ScrollPart::None) {
        POINT screen = pt;
        ClientToScreen(d.list, &screen);
        if (d.scroll_part == ScrollPart::Thumb)
            COMBO_DragThumb(d, screen, SB_THUMBPOSITION);
        d.scroll_part = ScrollPart::None;
        COMBO_Scroll(d, SB_ENDSCROLL);
        return;
    }
    if (!d.tracking)
        return;
    d.tracking = false;
    if (IsSimple(d)) {
        if (GetCapture() == d.list)
            ReleaseCapture();
        if (COMBO_CurSel(d) != d.reported_sel) {
            COMBO_Notify(d, CBN_SELENDOK);
            if (Alive(d))
                COMBO_ReportSelection(d);
        }
        return;
    }
    COMBO_SetButtonPressed(d, false);
    // Released on an item: it is the choice. Anywhere else the list stays dropped.
    if (COMBO_ListItemAt(d, pt) >= 0)
        COMBO_CloseUp(d, true, false);
}

// The list part's procedure: the mouse is the combo box's, the rest the list box's.
LRESULT COMBO_ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<CB_DESCR> descr = COMBO_FromList(hwnd);
    if (!descr)
        return ListBoxWndProc(hwnd, msg, wParam, lParam);
    CB_DESCR& d = *descr;
    POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            break;
        COMBO_Repeat(d);
        return 0;
    case WM_LBUTTONDOWN:
        COMBO_ListButtonDown(d, pt);
        return 0;
    case WM_LBUTTONDBLCLK:
        COMBO_ListButtonDown(d, pt);
        if (Alive(d) && IsSimple(d) && COMBO_ListItemAt(d, pt) >= 0) {
            COMBO_ListButtonUp(d, pt);
            if (Alive(d))
                COMBO_Notify(d, CBN_DBLCLK);
        }
        return 0;
    case WM_MOUSEMOVE:
        COMBO_ListMouseMove(d, pt);
        return 0;
    case WM_LBUTTONUP:
        COMBO_ListButtonUp(d, pt);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Another button outside the dropped list closes it too.
        if (d.dropped) {
            RECT list;
            GetWindowRect(d.list, &list);
            POINT screen = pt;
            ClientToScreen(d.list, &screen);
            if (!PtInRect(&list, screen))
                COMBO_CloseUp(d, false, false);
        }
        return 0;
    case WM_CANCELMODE:
        if (d.dropped)
            COMBO_CloseUp(d, false, false);
        else if (d.tracking && GetCapture() == hwnd)
            ReleaseCapture();
        d.tracking = false;
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A simple combo box's list scrolls as any list; the dropped one is never activated.
        if (d.dropped)
            return 0;
        break;
    }
    return ListBoxWndProc(hwnd, msg, wParam, lParam);
}

// --- Messages from the parts -----------------------------------------------------------

// A copy of the list's record that names the combo box, sent on to the parent.
template <class TRecord>
LRESULT COMBO_PassOwnerDraw(CB_DESCR& d, UINT message, LPARAM lParam) {
    TRecord record = *reinterpret_cast<TRecord*>(lParam);
    record.CtlType = ODT_COMBOBOX;
    record.CtlID = d.id;
    record.hwndItem = d.self;
    return SendMessage(d.owner, message, WPARAM(d.id), reinterpret_cast<LPARAM>(&record));
}

// An owner-draw request of the list, passed on to the parent as the combo box's own.
LRESULT COMBO_ForwardOwnerDraw(CB_DESCR& d, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT mis = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis.CtlType = ODT_COMBOBOX;
        mis.CtlID = d.id;
        LRESULT r = SendMessage(d.owner, WM_MEASUREITEM, WPARAM(d.id), reinterpret_cast<LPARAM>(&mis));
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = mis.itemHeight;
        return r;
    }
    case WM_DRAWITEM:
        return COMBO_PassOwnerDraw<DRAWITEMSTRUCT>(d, message, lParam);
    case WM_DELETEITEM:
        return COMBO_PassOwnerDraw<DELETEITEMSTRUCT>(d, message, lParam);
    case WM_COMPAREITEM:
        return COMBO_PassOwnerDraw<COMPAREITEMSTRUCT>(d, message, lParam);
    }
    return 0;
}

void COMBO_FocusArrived(CB_DESCR& d) {
    if (d.focused)
        return;
    d.focused = true;
    COMBO_InvalidateField(d);
    // Coming into the combo box selects the whole text of its edit.
    if (d.edit)
        SendMessage(d.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    if (Alive(d))
        COMBO_Notify(d, CBN_SETFOCUS);
}

// The focus went to `to`: nothing when it stays inside the combo box.
void COMBO_FocusLeft(CB_DESCR& d, HWND to) {
    if (!d.focused || (to && (to == d.self || to == d.edit || to == d.list)))
        return;
    COMBO_CloseUp(d, false, false);
    if (!Alive(d))
        return;
    d.focused = false;
    COMBO_InvalidateField(d);
    COMBO_Notify(d, CBN_KILLFOCUS);
}

void COMBO_Command(CB_DESCR& d, WPARAM wParam, LPARAM lParam) {
    HWND from(LOWORD(lParam));
    int code = INT16(HIWORD(lParam));
    if (from == d.list && code == LBN_SELCHANGE) {
        COMBO_UserSelected(d);
    } else if (from == d.edit && d.edit) {
        switch (code) {
        case EN_SETFOCUS: COMBO_FocusArrived(d); break;
        case EN_KILLFOCUS: COMBO_FocusLeft(d, GetFocus()); break;
        case EN_UPDATE:
            if (!d.setting_edit)
                COMBO_Notify(d, CBN_EDITUPDATE);
            break;
        case EN_CHANGE:
            if (d.setting_edit)
                break;
            COMBO_EditToSelection(d);
            COMBO_Notify(d, CBN_EDITCHANGE);
            break;
        case EN_ERRSPACE: COMBO_Notify(d, CBN_ERRSPACE); break;
        default: break;
        }
    } else if (from == d.list && code == LBN_ERRSPACE) {
        COMBO_Notify(d, CBN_ERRSPACE);
    }
    (void)wParam;
}

// --- Keyboard ---------------------------------------------------------------------------

// Keys of the combo box (of its edit too); whether the key was taken.
bool COMBO_KeyDown(CB_DESCR& d, WPARAM key) {
    switch (key) {
    case VK_F4:
        if (d.extended_ui || IsSimple(d))
            return false;
        COMBO_ToggleDropDown(d);
        return true;
    case VK_RETURN:
        if (!d.dropped)
            return false;
        COMBO_CloseUp(d, true, false);
        return true;
    case VK_ESCAPE:
        if (!d.dropped)
            return false;
        COMBO_CloseUp(d, false, true);
        return true;
    case VK_DOWN:
        if (d.extended_ui && HasList(d) && !d.dropped) {
            COMBO_DropDown(d);
            return true;
        }
        [[fallthrough]];
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT:
        ToList(d, WM_KEYDOWN, key, 0);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        // In an edit these move the caret; in the field of a drop-down list they select.
        if (d.edit)
            return false;
        ToList(d, WM_KEYDOWN, key, 0);
        return true;
    }
    return false;
}

// Alt+Down and Alt+Up drop and close the list.
void COMBO_SysKeyDown(CB_DESCR& d, WPARAM key) {
    if ((key == VK_DOWN || key == VK_UP) && HasList(d))
        COMBO_ToggleDropDown(d);
}

UINT COMBO_DlgCode(const CB_DESCR& d, const MSG* msg) {
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Enter and Esc close a dropped list instead of ending the dialog.
    if (d.dropped && msg && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
    return code;
}

// The edit part's procedure: the keys of the combo box come here first, the rest is the
// edit's.
LRESULT COMBO_EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<CB_DESCR> descr = COMBO_Find(GetParent(hwnd));
    if (!descr || descr->edit != hwnd)
        return EditWndProc(hwnd, msg, wParam, lParam);
    CB_DESCR& d = *descr;
    switch (msg) {
    case WM_GETDLGCODE:
        return EditWndProc(hwnd, msg, wParam, lParam) |
               COMBO_DlgCode(d, reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
        if (COMBO_KeyDown(d, wParam))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        COMBO_SysKeyDown(d, wParam);
        if (!Alive(d))
            return 0;
        break;
    case WM_CHAR:
        // The characters of Enter and Esc, whose keys closed a dropped list.
        if (wParam == '\r' || wParam == 0x1B)
            return 0;
        break;
    }
    return EditWndProc(hwnd, msg, wParam, lParam);
}

// --- Text -------------------------------------------------------------------------------

std::string COMBO_Text(const CB_DESCR& d) {
    if (d.edit) {
        int n = GetWindowTextLength(d.edit);
        std::string text(std::size_t(std::max(0, n)) + 1, '\0');
        int got = GetWindowText(d.edit, text.data(), int(text.size()));
        text.resize(std::size_t(std::max(0, got)));
        return text;
    }
    int sel = COMBO_CurSel(d);
    return sel >= 0 ? COMBO_ItemText(d, sel) : std::string();
}

LRESULT COMBO_SetText(CB_DESCR& d, LPCSTR text) {
    if (d.edit) {
        SetWindowText(d.edit, text ? text : "");
        return TRUE;
    }
    // A drop-down list can show only its items: the text selects the item it names.
    if (!text || !*text) {
        ToList(d, LB_SETCURSEL, WPARAM(-1));
        COMBO_ProgramSelected(d);
        return TRUE;
    }
    int index = Int16(ToList(d, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text)));
    if (index < 0)
        return CB_ERR;
    ToList(d, LB_SETCURSEL, WPARAM(index));
    COMBO_ProgramSelected(d);
    return TRUE;
}

// --- Creation and size ------------------------------------------------------------------

DWORD ListStyleFor(DWORD comboStyle) {
    DWORD style = WS_BORDER | LBS_NOTIFY | (comboStyle & (WS_VSCROLL | WS_HSCROLL));
    if (comboStyle & CBS_SORT) style |= LBS_SORT;
    if (comboStyle & CBS_OWNERDRAWFIXED) style |= LBS_OWNERDRAWFIXED;
    if (comboStyle & CBS_OWNERDRAWVARIABLE) style |= LBS_OWNERDRAWVARIABLE;
    if (comboStyle & CBS_HASSTRINGS) style |= LBS_HASSTRINGS;
    if (comboStyle & CBS_NOINTEGRALHEIGHT) style |= LBS_NOINTEGRALHEIGHT;
    if (comboStyle & CBS_DISABLENOSCROLL) style |= LBS_DISABLENOSCROLL;
    return style;
}

// Places the parts for the combo box's size: a drop-down combo box keeps the field's
// height, a simple one shows its list under the edit.
void COMBO_Layout(CB_DESCR& d) {
    RECT c = Client(d);
    RECT field = COMBO_FieldRect(d);
    if (d.edit)
        SetWindowPos(d.edit, HWND(), field.left + 1, field.top + 1, field.right - field.left - 2,
                     field.bottom - field.top - 2, SWP_NOZORDER | SWP_NOACTIVATE);
    // A simple combo box's list shares the field's bottom line.
    if (IsSimple(d) && d.list)
        SetWindowPos(d.list, HWND(), 0, d.field_height - 1, c.right, std::max(0, c.bottom - d.field_height + 1),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// A drop-down combo box is as high as its field; a taller size names the list's height.
void COMBO_FitHeight(CB_DESCR& d) {
    if (IsSimple(d))
        return;
    RECT window, client;
    GetWindowRect(d.self, &window);
    GetClientRect(d.self, &client);
    int frame = (window.bottom - window.top) - client.bottom;
    if (client.bottom == d.field_height)
        return;
    if (client.bottom > d.field_height)
        d.drop_height = std::max(client.bottom - d.field_height, d.item_height + 2);
    SetWindowPos(d.self, HWND(), 0, 0, window.right - window.left, d.field_height + frame,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

int COMBO_MeasureField(CB_DESCR& d) {
    int height = COMBO_FontHeight(d);
    if (!IsOwnerDraw(d) || !d.owner)
        return height;
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = d.id;
    mis.itemID = UINT(-1);  // the field
    mis.itemWidth = UINT(Client(d).right);
    mis.itemHeight = UINT(height);
    SendMessage(d.owner, WM_MEASUREITEM, WPARAM(d.id), reinterpret_cast<LPARAM>(&mis));
    return std::clamp<int>(mis.itemHeight, 1, 255);
}

LRESULT COMBO_Create(HWND hwnd, const CREATESTRUCT* cs) {
    auto descr = std::make_shared<CB_DESCR>();
    CB_DESCR& d = *descr;
    d.self = hwnd;
    d.owner = GetParent(hwnd);
    d.id = UINT(GetWindowWord(hwnd, GWW_ID));
    d.style = DWORD(cs ? cs->style : GetWindowLong(hwnd, GWL_STYLE));
    SetWindowState(hwnd, descr);

    RECT client = Client(d);
    d.item_height = COMBO_MeasureField(d);
    if (!Alive(d))
        return -1;
    d.field_height = d.item_height + kFieldExtra;
    d.drop_height = std::max(int(client.bottom) - d.field_height, d.item_height + 2);

    HINSTANCE instance(GetWindowWord(hwnd, GWW_HINSTANCE));
    // Made as the combo box's child so that the list reports to it (see the top).
    DWORD listStyle = ListStyleFor(d.style) | WS_CHILD | (IsSimple(d) ? WS_VISIBLE : 0);
    int listTop = IsSimple(d) ? d.field_height : 0;
    int listHeight = IsSimple(d) ? std::max(0, client.bottom - d.field_height) : d.drop_height;
    d.list = CreateWindow("LISTBOX", "", listStyle, 0, listTop, client.right, listHeight, hwnd,
                          HMENU(WORD(IsSimple(d) ? kListId : 0)), instance, nullptr);
    if (!Alive(d) || !d.list)
        return -1;
    SetWindowLong(d.list, GWL_WNDPROC, WNDPROC(COMBO_ListProc));
    if (HasList(d)) {
        SetParent(d.list, HWND());
        DWORD style = DWORD(GetWindowLong(d.list, GWL_STYLE));
        SetWindowLong(d.list, GWL_STYLE, LONG((style & ~WS_CHILD) | WS_POPUP));
    }
    if (!IsDropDownList(d)) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT | ((d.style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        d.edit = CreateWindow("EDIT", "", editStyle, 0, 0, 0, 0, hwnd, HMENU(WORD(kEditId)), instance, nullptr);
        if (!Alive(d) || !d.edit)
            return -1;
        SetWindowLong(d.edit, GWL_WNDPROC, WNDPROC(COMBO_EditProc));
    }
    COMBO_FitHeight(d);
    COMBO_Layout(d);
    return 0;
}

void COMBO_Destroy(CB_DESCR& d) {
    if (DroppedCombo() == d.self)
        DroppedCombo() = HWND();
    d.dropped = false;
    if (d.list && GetCapture() == d.list)
        ReleaseCapture();
    // The popup list is no child: it goes with the combo box, while the combo box still
    // exists to pass its items' WM_DELETEITEM on.
    COMBO_StopRepeat(d);
    HWND list = d.list;
    if (HasList(d) && list && IsWindow(list))
        DestroyWindow(list);
}

}  // namespace

LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // Scroll bars asked for are the list's (COMBO_Create reads them from CREATESTRUCT).
        LONG style = GetWindowLong(hwnd, GWL_STYLE);
        SetWindowLong(hwnd, GWL_STYLE, style & ~LONG(WS_VSCROLL | WS_HSCROLL));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_CREATE)
        return COMBO_Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    std::shared_ptr<CB_DESCR> descr = COMBO_Find(hwnd);
    if (!descr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    CB_DESCR& d = *descr;

    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        LRESULT r = ToList(d, msg == CB_ADDSTRING ? LB_ADDSTRING : LB_INSERTSTRING, wParam, lParam);
        d.reported_sel = COMBO_CurSel(d);  // the selected item may have moved down
        return r;
    }
    case CB_DELETESTRING: {
        int before = COMBO_CurSel(d);
        LRESULT r = ToList(d, LB_DELETESTRING, wParam, 0);
        if (Alive(d) && COMBO_CurSel(d) != before)
            COMBO_ProgramSelected(d);
        else if (Alive(d))
            d.reported_sel = COMBO_CurSel(d);
        return r;
    }
    case CB_RESETCONTENT:
        ToList(d, LB_RESETCONTENT);
        if (Alive(d)) {
            if (d.edit)
                SetWindowText(d.edit, "");
            COMBO_InvalidateField(d);
            d.reported_sel = -1;
        }
        return CB_OKAY;
    case CB_GETCOUNT:
        return ToList(d, LB_GETCOUNT);
    case CB_GETCURSEL:
        return ToList(d, LB_GETCURSEL);
    case CB_SETCURSEL: {
        LRESULT r = ToList(d, LB_SETCURSEL, wParam, 0);
        if (Alive(d))
            COMBO_ProgramSelected(d);
        return r;
    }
    case CB_SELECTSTRING: {
        LRESULT r = ToList(d, LB_SELECTSTRING, wParam, lParam);
        if (Alive(d) && Int16(r) >= 0)
            COMBO_ProgramSelected(d);
        return r;
    }
    case CB_GETLBTEXT:
        return ToList(d, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(d, LB_GETTEXTLEN, wParam, 0);
    case CB_FINDSTRING:
        return ToList(d, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(d, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
        return ToList(d, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA:
        return ToList(d, LB_SETITEMDATA, wParam, lParam);
    case CB_DIR:
        return ToList(d, LB_DIR, wParam, lParam);

    case CB_SHOWDROPDOWN:
        if (wParam)
            COMBO_DropDown(d);
        else
            COMBO_CloseUp(d, false, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return d.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = COMBO_DroppedRect(d);
        return CB_OKAY;
    case CB_SETEXTENDEDUI:
        d.extended_ui = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return d.extended_ui ? TRUE : FALSE;

    case CB_GETEDITSEL:
        return d.edit ? SendMessage(d.edit, EM_GETSEL, 0, 0) : LRESULT(CB_ERR);
    case CB_SETEDITSEL:
        if (!d.edit)
            return CB_ERR;
        SendMessage(d.edit, EM_SETSEL, 0, lParam);
        return TRUE;
    case CB_LIMITTEXT:
        if (!d.edit)
            return CB_ERR;
        SendMessage(d.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;

    case CB_SETITEMHEIGHT: {
        int height = LOWORD(lParam);
        if (height < 1 || height > 255)
            return CB_ERR;
        if (INT16(wParam) != -1)
            return ToList(d, LB_SETITEMHEIGHT, wParam, lParam);
        d.item_height = height;
        d.field_height = height + kFieldExtra;
        if (IsSimple(d)) {
            COMBO_Layout(d);
        } else {
            RECT window;
            GetWindowRect(hwnd, &window);
            RECT client = Client(d);
            SetWindowPos(hwnd, HWND(), 0, 0, window.right - window.left,
                         d.field_height + (window.bottom - window.top) - client.bottom,
                         SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        if (INT16(wParam) == -1)
            return d.item_height;
        return ToList(d, LB_GETITEMHEIGHT, wParam, 0);

    case WM_SETTEXT:
        return COMBO_SetText(d, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        std::string text = COMBO_Text(d);
        std::size_t n = std::min<std::size_t>(text.size(), std::size_t(wParam) - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(COMBO_Text(d).size());

    case WM_COMMAND:
        COMBO_Command(d, wParam, lParam);
        return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return COMBO_ForwardOwnerDraw(d, msg, lParam);
    case WM_CTLCOLOR:
        // The parts' colours are the parent's to give.
        return d.owner ? SendMessage(d.owner, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);

    case WM_PAINT:
        COMBO_Paint(d);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills every pixel
    case WM_SIZE:
        COMBO_FitHeight(d);
        if (Alive(d))
            COMBO_Layout(d);
        return 0;
    case WM_SETFONT:
        d.font = HFONT(wParam);
        if (d.list)
            SendMessage(d.list, WM_SETFONT, wParam, lParam);
        if (d.edit)
            SendMessage(d.edit, WM_SETFONT, wParam, lParam);
        if (!IsOwnerDraw(d) && Alive(d)) {
            d.item_height = COMBO_FontHeight(d);
            d.field_height = d.item_height + kFieldExtra;
            COMBO_FitHeight(d);
            COMBO_Layout(d);
        }
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return d.font.value();
    case WM_ENABLE:
        if (!wParam)
            COMBO_CloseUp(d, false, false);
        if (d.edit)
            EnableWindow(d.edit, BOOL(wParam));
        if (d.list && IsSimple(d))
            EnableWindow(d.list, BOOL(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETREDRAW:
        ToList(d, WM_SETREDRAW, wParam, 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);

    case WM_SETFOCUS:
        if (d.edit) {
            SetFocus(d.edit);  // the edit reports its focus (EN_SETFOCUS)
            return 0;
        }
        COMBO_FocusArrived(d);
        return 0;
    case WM_KILLFOCUS:
        COMBO_FocusLeft(d, HWND(WORD(wParam)));
        return 0;
    case WM_GETDLGCODE:
        return COMBO_DlgCode(d, reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
        if (COMBO_KeyDown(d, wParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SYSKEYDOWN:
        // The default processing still sees the key: Alt was not pressed alone.
        COMBO_SysKeyDown(d, wParam);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        // First letters select in a drop-down list (the list box searches its items).
        if (IsDropDownList(d))
            ToList(d, WM_CHAR, wParam, lParam);
        return 0;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(d.edit ? d.edit : hwnd);
        if (!Alive(d) || !HasList(d))
            return 0;
        POINT pt{INT16(LOWORD(lParam)), INT16(HIWORD(lParam))};
        RECT button = COMBO_ButtonRect(d);
        bool onButton = PtInRect(&button, pt) != FALSE;
        if (!onButton && !IsDropDownList(d))
            return 0;
        if (d.dropped) {
            COMBO_CloseUp(d, true, false);
            return 0;
        }
        COMBO_DropDown(d);
        if (Alive(d) && d.dropped) {
            // The button stays held: releasing it over an item chooses the item.
            d.tracking = true;
            COMBO_SetButtonPressed(d, true);
        }
        return 0;
    }
    case WM_CANCELMODE:
        COMBO_CloseUp(d, false, false);
        return 0;
    case WM_SHOWWINDOW:
        // A combo box that is hidden takes its list with it.
        if (!wParam)
            COMBO_CloseUp(d, false, false);
        return DefWindowProc(hwnd, msg, wParam, lParam);

    case WM_DESTROY:
        COMBO_Destroy(d);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        ClearWindowState<CB_DESCR>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool DescribeComboBox(HWND hwnd, ComboBoxInfo& info) {
    std::shared_ptr<CB_DESCR> d = COMBO_Find(hwnd);
    if (!d)
        return false;
    info = ComboBoxInfo{};
    info.style = UINT(d->style & 0x03);
    info.dropped = d->dropped;
    info.list = d->list;
    info.edit = d->edit;
    ListBoxInfo list;
    if (d->list && DescribeListBox(d->list, list)) {
        info.hasStrings = list.hasStrings;
        info.curSel = list.curSel;
        info.items = std::move(list.items);
    }
    EditInfo edit;
    if (d->edit && DescribeEdit(d->edit, edit))
        info.text = edit.text;
    else if (!d->edit && info.curSel >= 0 && std::size_t(info.curSel) < info.items.size())
        info.text = info.items[std::size_t(info.curSel)].text;
    return true;
}

}  // namespace win16
