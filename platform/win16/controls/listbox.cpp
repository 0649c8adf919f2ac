// The list box control (class "LISTBOX").
//
// One private descriptor per window holds the whole state; the LISTBOX_* helpers take it;
// every notification to the parent goes through LISTBOX_Notify. The control calls only the
// platform's public API, as a program would.
//
// Choices where Windows 3.1 leaves room:
// - LBS_SORT orders texts with lstrcmpi, as Windows 3.1 does; texts that are equal under it
//   (they differ only in case) stay in the order they came. Callers that tell such texts
//   apart (with lstrcmp) therefore find each of them as an item of its own.
// - LBN_SELCHANGE reports a change the user made (keys, characters, mouse; the mouse at the
//   button's release) and only when the selection did change; LB_SETCURSEL and
//   LB_SELECTSTRING report nothing.
// - With no selection, an arrow key selects the item under the caret; a double click below
//   the last item reports nothing.
// - Every selection or focus change is drawn at once (WM_DRAWITEM with ODA_SELECT or
//   ODA_FOCUS), except the focus rectangle of an empty list, which goes through WM_PAINT.
//
// Geometry: items have one fixed height. In a single-column list item i sits at
// y = (i - top) * height. A multi-column list (LBS_MULTICOLUMN) fills columns of
// `page_size` items from left to right, `column_width` pixels each, and scrolls by whole
// columns; `top_item` is then always the first item of a column.
#include "win16/controls/control_colors.h"
#include "win16/controls/dirlist.h"
#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/user/window_state.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {
namespace {

// Indices are 16-bit signed values on the wire; the list never holds more items than an
// index can name.
constexpr int kMaxItems = 0x7FFF;
constexpr int kMaxItemHeight = 255;
constexpr int kTextMargin = 2;  // pixels between the item's left edge and its text
// While a drag is held past an edge, the list scrolls one item (one column) a tick.
constexpr UINT kDragTimer = 0xC1B0;
constexpr UINT kDragInterval = 100;

struct LB_ITEM {
    std::string str;  // empty in a list without strings
    LPARAM data = 0;
    bool selected = false;  // per item, as a multiple-selection list needs (see LB_SETSEL)
};

struct LB_DESCR {
    HWND self;
    HWND owner;  // the parent: notifications and owner-draw requests go there
    UINT id = 0;
    DWORD style = 0;
    int width = 0;   // client area
    int height = 0;
    // Items by pointer, so that inserting near the top of a long list moves pointers only.
    std::vector<std::unique_ptr<LB_ITEM>> items;
    int top_item = 0;
    int selected_item = -1;
    int focus_item = 0;  // the caret
    int item_height = 16;
    int page_size = 1;     // whole items in the height of the client area (at least 1)
    int column_width = 0;  // LBS_MULTICOLUMN
    int horz_extent = 0;
    HFONT font;            // 0: the system font
    bool in_focus = false;
    bool no_redraw = false;       // LBS_NOREDRAW, or WM_SETREDRAW FALSE
    bool redraw_pending = false;  // something changed while drawing was off
    bool captured = false;        // the left button went down in the list
    bool drag_repeat = false;     // kDragTimer runs: the mouse is held past an edge
    POINT drag_point{};           // where the mouse was last seen while captured
    int press_selection = -1;     // the selection when the button went down
    BYTE pending_lead = 0;        // first byte of a double-byte character being typed
    bool in_integral_resize = false;
};

// The descriptor goes with the window (window_state.h). The window procedure holds a
// reference while it runs, so that an owner destroying the list from a notification leaves
// the running handler a valid descriptor.
std::shared_ptr<LB_DESCR> LISTBOX_Find(HWND hwnd) { return GetWindowState<LB_DESCR>(hwnd); }

LB_DESCR* LISTBOX_Get(HWND hwnd) { return LISTBOX_Find(hwnd).get(); }

int Count(const LB_DESCR& d) { return int(d.items.size()); }

bool IsOwnerDraw(const LB_DESCR& d) {
    return (d.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool HasStrings(const LB_DESCR& d) { return !IsOwnerDraw(d) || (d.style & LBS_HASSTRINGS); }

bool IsMultiColumn(const LB_DESCR& d) { return (d.style & LBS_MULTICOLUMN) != 0; }

// A list index as it comes in a 16-bit wParam: 0xFFFF is -1.
int IndexArg(WPARAM wParam) { return INT16(wParam); }

INT16 ClampCoord(long v) { return INT16(std::clamp<long>(v, -32768, 32767)); }

void LISTBOX_Notify(LB_DESCR& d, int code) {
    // LBN_ERRSPACE is sent whatever the style; everything else only with LBS_NOTIFY.
    if (code != LBN_ERRSPACE && !(d.style & LBS_NOTIFY))
        return;
    if (!d.owner)
        return;
    SendMessage(d.owner, WM_COMMAND, WPARAM(d.id), MAKELPARAM(d.self.value(), WORD(code)));
}

// --- Geometry ---------------------------------------------------------------------------

void LISTBOX_UpdatePage(LB_DESCR& d) {
    d.page_size = std::max(1, d.height / std::max(1, d.item_height));
}

// At least 1, so that a list of no width divides safely.
int LISTBOX_ColumnWidth(const LB_DESCR& d) {
    return std::max(1, d.column_width > 0 ? d.column_width : d.width);
}

// Whole columns visible (multi-column lists), at least 1.
int LISTBOX_VisibleColumns(const LB_DESCR& d) {
    return std::max(1, d.width / std::max(1, LISTBOX_ColumnWidth(d)));
}

int LISTBOX_MaxTopIndex(const LB_DESCR& d) {
    int count = Count(d);
    if (IsMultiColumn(d)) {
        int columns = (count + d.page_size - 1) / d.page_size;
        int first = std::max(0, columns - LISTBOX_VisibleColumns(d));
        return first * d.page_size;
    }
    return std::max(0, count - d.page_size);
}

// The rectangle of item `index` in client coordinates; index 0 of an empty list is the
// place of the focus rectangle. FALSE for any other index outside the list.
bool LISTBOX_GetItemRect(const LB_DESCR& d, int index, RECT& rect) {
    if (index < 0 || (index >= Count(d) && !(index == 0 && Count(d) == 0))) {
        SetRectEmpty(&rect);
        return false;
    }
    long left, top, right;
    if (IsMultiColumn(d)) {
        int relative = index - d.top_item;
        // Floor division keeps items before the top in the columns to the left.
        int column = relative >= 0 ? relative / d.page_size : -((-relative + d.page_size - 1) / d.page_size);
        int row = relative - column * d.page_size;
        left = long(column) * LISTBOX_ColumnWidth(d);
        right = left + LISTBOX_ColumnWidth(d);
        top = long(row) * d.item_height;
    } else {
        left = 0;
        right = d.width;
        top = long(index - d.top_item) * d.item_height;
    }
    rect.left = ClampCoord(left);
    rect.top = ClampCoord(top);
    rect.right = ClampCoord(right);
    rect.bottom = ClampCoord(top + d.item_height);
    return true;
}

// The item under a client point, or -1 where there is none.
int LISTBOX_ItemFromPoint(const LB_DESCR& d, int x, int y) {
    if (Count(d) == 0 || x < 0 || y < 0 || x >= d.width || y >= d.height)
        return -1;
    int index;
    if (IsMultiColumn(d)) {
        int row = y / d.item_height;
        if (row >= d.page_size)
            return -1;
        index = d.top_item + (x / LISTBOX_ColumnWidth(d)) * d.page_size + row;
    } else {
        index = d.top_item + y / d.item_height;
    }
    return index < Count(d) ? index : -1;
}

// --- Scrolling --------------------------------------------------------------------------

// Sets a bar's range and position; the window manager keeps the bars. With nothing to
// scroll the bar goes, or with LBS_DISABLENOSCROLL stays in place, disabled (its range then
// keeps its last value, as an empty range would hide it).
void LISTBOX_SetBar(LB_DESCR& d, int bar, int max, int pos) {
    if (max <= 0 && (d.style & LBS_DISABLENOSCROLL)) {
        SetScrollPos(d.self, bar, 0, FALSE);
        EnableScrollBar(d.self, UINT(bar), ESB_DISABLE_BOTH);
        return;
    }
    // A range of 0..0 hides the bar, as Windows 3.1 does when everything fits.
    SetScrollRange(d.self, bar, 0, std::max(0, max), FALSE);
    SetScrollPos(d.self, bar, pos, TRUE);
}

void LISTBOX_UpdateScroll(LB_DESCR& d) {
    if (d.no_redraw) {
        d.redraw_pending = true;
        return;
    }
    if (IsMultiColumn(d)) {
        if (d.style & WS_HSCROLL)
            LISTBOX_SetBar(d, SB_HORZ, LISTBOX_MaxTopIndex(d) / d.page_size, d.top_item / d.page_size);
        return;
    }
    if (d.style & WS_HSCROLL) {
        // A single column scrolls sideways only past its horizontal extent; none is set
        // by default, and then the bar stays hidden.
        RECT client;
        GetClientRect(d.self, &client);
        LISTBOX_SetBar(d, SB_HORZ, d.horz_extent - client.right, GetScrollPos(d.self, SB_HORZ));
    }
    if (d.style & WS_VSCROLL)
        LISTBOX_SetBar(d, SB_VERT, LISTBOX_MaxTopIndex(d), d.top_item);
}

void LISTBOX_Invalidate(LB_DESCR& d, const RECT* rect) {
    if (d.no_redraw) {
        d.redraw_pending = true;
        return;
    }
    InvalidateRect(d.self, rect, TRUE);
}

// Invalidates item `index` and everything after it that is on screen.
void LISTBOX_InvalidateFrom(LB_DESCR& d, int index) {
    RECT rect;
    if (IsMultiColumn(d) || !LISTBOX_GetItemRect(d, std::max(0, index), rect)) {
        LISTBOX_Invalidate(d, nullptr);
        return;
    }
    if (rect.top >= d.height)
        return;
    rect.top = std::max<INT16>(rect.top, 0);
    rect.bottom = ClampCoord(d.height);
    LISTBOX_Invalidate(d, &rect);
}

void LISTBOX_SetTopItem(LB_DESCR& d, int index) {
    index = std::clamp(index, 0, LISTBOX_MaxTopIndex(d));
    if (IsMultiColumn(d))
        index -= index % d.page_size;
    if (index == d.top_item)
        return;
    d.top_item = index;
    LISTBOX_UpdateScroll(d);
    LISTBOX_Invalidate(d, nullptr);
}

void LISTBOX_MakeItemVisible(LB_DESCR& d, int index) {
    if (index < 0 || index >= Count(d))
        return;
    if (IsMultiColumn(d)) {
        int column = index / d.page_size;
        int topColumn = d.top_item / d.page_size;
        int columns = LISTBOX_VisibleColumns(d);
        if (column < topColumn)
            LISTBOX_SetTopItem(d, column * d.page_size);
        else if (column >= topColumn + columns)
            LISTBOX_SetTopItem(d, (column - columns + 1) * d.page_size);
        return;
    }
    if (index < d.top_item)
        LISTBOX_SetTopItem(d, index);
    else if (index >= d.top_item + d.page_size)
        LISTBOX_SetTopItem(d, index - d.page_size + 1);
}

// --- Drawing ----------------------------------------------------------------------------

int LISTBOX_FontHeight(LB_DESCR& d) {
    int height = ControlFontHeight(d.self, d.font);
    return std::clamp(height, 1, kMaxItemHeight);
}

// Asks the parent for the colours of the list (WM_CTLCOLOR) and leaves them set in the DC.
// Returns the background brush and whether the caller must delete it (when the parent
// gives none, the list makes one of the window colour).
HBRUSH LISTBOX_PrepareColors(LB_DESCR& d, HDC dc, bool& owned) {
    owned = false;
    HBRUSH brush = AskControlColors(d.owner, d.self, dc, CTLCOLOR_LISTBOX);
    if (!brush) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        owned = true;
    }
    return brush;
}

void LISTBOX_PaintItem(LB_DESCR& d, HDC dc, const RECT& rect, HBRUSH background, int index,
                       UINT action) {
    bool exists = index >= 0 && index < Count(d);
    bool selected = exists && d.items[index]->selected;
    bool focused = d.in_focus && index == d.focus_item;
    if (IsOwnerDraw(d)) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = d.id;
        dis.itemID = exists ? UINT(index) : UINT(-1);
        dis.itemAction = action;
        dis.itemState = UINT((selected ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) |
                             (IsWindowEnabled(d.self) ? 0 : ODS_DISABLED));
        dis.hwndItem = d.self;
        dis.hDC = dc;
        dis.rcItem = rect;
        dis.itemData = exists ? d.items[index]->data : 0;
        SendMessage(d.owner, WM_DRAWITEM, WPARAM(d.id), reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // A text list redraws the whole item whatever the action asks, so that the inverting
    // focus rectangle can never get out of step with the state.
    if (!exists) {
        FillRect(dc, &rect, background);
    } else {
        COLORREF oldBk = 0, oldText = 0;
        if (selected) {
            oldBk = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (!IsWindowEnabled(d.self)) {
            oldText = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        const std::string& text = d.items[index]->str;
        ExtTextOut(dc, rect.left + kTextMargin, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect,
                   text.c_str(), UINT(text.size()), nullptr);
        if (selected) {
            SetBkColor(dc, oldBk);
            SetTextColor(dc, oldText);
        } else if (!IsWindowEnabled(d.self)) {
            SetTextColor(dc, oldText);
        }
    }
    if (focused)
        DrawFocusRect(dc, &rect);
}

// Draws one item at once, outside WM_PAINT (selection and focus changes), as Windows does.
void LISTBOX_RepaintItem(LB_DESCR& d, int index, UINT action) {
    if (d.no_redraw) {
        d.redraw_pending = true;
        return;
    }
    if (!IsWindowVisible(d.self))
        return;
    RECT rect;
    if (!LISTBOX_GetItemRect(d, index, rect))
        return;
    if (Count(d) == 0) {
        // The focus rectangle of an empty list goes through WM_PAINT, which fills the place
        // first: an owner that draws only what the state says and one that inverts for
        // ODA_FOCUS both end with the right picture.
        LISTBOX_Invalidate(d, &rect);
        return;
    }
    if (rect.bottom <= 0 || rect.top >= d.height || rect.right <= 0 || rect.left >= d.width)
        return;
    HDC dc = GetDC(d.self);
    if (!dc)
        return;
    HGDIOBJ oldFont = SelectObject(dc, d.font ? d.font : GetStockObject(SYSTEM_FONT));
    bool owned = false;
    HBRUSH brush = LISTBOX_PrepareColors(d, dc, owned);
    IntersectClipRect(dc, 0, 0, d.width, d.height);
    LISTBOX_PaintItem(d, dc, rect, brush, index, action);
    if (owned)
        DeleteObject(brush);
    SelectObject(dc, oldFont);
    ReleaseDC(d.self, dc);
}

void LISTBOX_Paint(LB_DESCR& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(d.self, &ps);
    if (!dc)
        return;
    if (d.no_redraw) {
        // Nothing is drawn while drawing is off; everything is once it is on again.
        d.redraw_pending = true;
        EndPaint(d.self, &ps);
        return;
    }
    HGDIOBJ oldFont = SelectObject(dc, d.font ? d.font : GetStockObject(SYSTEM_FONT));
    bool owned = false;
    HBRUSH brush = LISTBOX_PrepareColors(d, dc, owned);
    // Items first, then the background in the space no item covers.
    int rowsInFirstColumn = 0;
    if (Count(d) == 0) {
        if (d.in_focus) {
            RECT rect;
            LISTBOX_GetItemRect(d, 0, rect);
            if (IsOwnerDraw(d))
                FillRect(dc, &rect, brush);
            LISTBOX_PaintItem(d, dc, rect, brush, 0, ODA_FOCUS);
            rowsInFirstColumn = 1;
        }
    } else {
        for (int i = d.top_item; i < Count(d); ++i) {
            RECT rect;
            LISTBOX_GetItemRect(d, i, rect);
            if (IsMultiColumn(d) ? rect.left >= d.width : rect.top >= d.height)
                break;
            RECT visible;
            if (IntersectRect(&visible, &rect, &ps.rcPaint))
                LISTBOX_PaintItem(d, dc, rect, brush, i, ODA_DRAWENTIRE);
        }
        rowsInFirstColumn = std::min(Count(d) - d.top_item, IsMultiColumn(d) ? d.page_size : Count(d));
    }
    int columnWidth = IsMultiColumn(d) ? LISTBOX_ColumnWidth(d) : d.width;
    for (int x = 0, column = 0; x < d.width && columnWidth > 0; x += columnWidth, ++column) {
        int rows = column == 0 ? rowsInFirstColumn
                               : std::clamp(Count(d) - d.top_item - column * d.page_size, 0, d.page_size);
        long top = long(rows) * d.item_height;
        if (top >= d.height)
            continue;
        RECT rest;
        SetRect(&rest, x, int(top), std::min(d.width, x + columnWidth), d.height);
        FillRect(dc, &rest, brush);
    }

    if (owned)
        DeleteObject(brush);
    SelectObject(dc, oldFont);
    EndPaint(d.self, &ps);
}

// --- Items ------------------------------------------------------------------------------

// Where a new item goes in a sorted list: after every item that does not follow it, so
// that items equal under the comparison keep the order in which they came.
int LISTBOX_SortedPosition(LB_DESCR& d, const LB_ITEM& item) {
    int lo = 0, hi = Count(d);
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int cmp;
        if (HasStrings(d)) {
            cmp = lstrcmpi(d.items[mid]->str.c_str(), item.str.c_str());
        } else {
            COMPAREITEMSTRUCT cis;
            cis.CtlType = ODT_LISTBOX;
            cis.CtlID = d.id;
            cis.hwndItem = d.self;
            cis.itemID1 = UINT(mid);
            cis.itemData1 = d.items[mid]->data;
            cis.itemID2 = UINT(-1);
            cis.itemData2 = item.data;
            cmp = int(SendMessage(d.owner, WM_COMPAREITEM, WPARAM(d.id),
                                  reinterpret_cast<LPARAM>(&cis)));
        }
        if (cmp <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

LB_ITEM LISTBOX_MakeItem(const LB_DESCR& d, LPARAM lParam) {
    LB_ITEM item;
    if (HasStrings(d)) {
        if (lParam)
            item.str = reinterpret_cast<LPCSTR>(lParam);
    } else {
        item.data = lParam;
    }
    return item;
}

LRESULT LISTBOX_InsertItem(LB_DESCR& d, int index, LB_ITEM item) {
    if (Count(d) >= kMaxItems) {
        LISTBOX_Notify(d, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    d.items.insert(d.items.begin() + index, std::make_unique<LB_ITEM>(std::move(item)));
    // The caret goes with the selected item it is on; without a selection it keeps its
    // place, so that a list filled in sorted order still has its caret on the first item.
    bool caretOnSelection = d.selected_item != -1 && d.focus_item == d.selected_item;
    if (d.selected_item >= index)
        ++d.selected_item;
    if (caretOnSelection)
        d.focus_item = d.selected_item;
    LISTBOX_UpdateScroll(d);
    LISTBOX_InvalidateFrom(d, index);
    return index;
}

void LISTBOX_SendDeleteItem(LB_DESCR& d, int index) {
    if (!IsOwnerDraw(d) || !d.owner)
        return;
    DELETEITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = d.id;
    dis.itemID = UINT(index);
    dis.hwndItem = d.self;
    dis.itemData = d.items[index]->data;
    SendMessage(d.owner, WM_DELETEITEM, WPARAM(d.id), reinterpret_cast<LPARAM>(&dis));
}

LRESULT LISTBOX_RemoveItem(LB_DESCR& d, int index) {
    if (index < 0 || index >= Count(d))
        return LB_ERR;
    LISTBOX_InvalidateFrom(d, index);
    LISTBOX_SendDeleteItem(d, index);
    // The owner may have changed the list from WM_DELETEITEM; look again.
    if (index >= Count(d))
        return Count(d);
    d.items.erase(d.items.begin() + index);

    bool caretOnSelection = d.selected_item != -1 && d.focus_item == d.selected_item;
    if (d.selected_item == index)
        d.selected_item = -1;
    else if (d.selected_item > index)
        --d.selected_item;
    if (caretOnSelection && d.selected_item != -1)
        d.focus_item = d.selected_item;
    d.focus_item = std::clamp(d.focus_item, 0, std::max(0, Count(d) - 1));
    int top = d.top_item > index ? d.top_item - 1 : d.top_item;
    int clamped = std::clamp(top, 0, LISTBOX_MaxTopIndex(d));
    if (IsMultiColumn(d))
        clamped -= clamped % d.page_size;
    if (clamped != d.top_item) {
        d.top_item = clamped;
        LISTBOX_Invalidate(d, nullptr);
    }
    LISTBOX_UpdateScroll(d);
    return Count(d);
}

void LISTBOX_ResetContent(LB_DESCR& d) {
    // WM_DELETEITEM for every item, first to last, before anything is removed.
    for (int i = 0; i < Count(d); ++i)
        LISTBOX_SendDeleteItem(d, i);
    d.items.clear();
    d.top_item = 0;
    d.selected_item = -1;
    d.focus_item = 0;
    LISTBOX_UpdateScroll(d);
    LISTBOX_Invalidate(d, nullptr);
}

// --- Directory lists --------------------------------------------------------------------

// The names of a folder, added as LB_ADDSTRING adds them (sorted with LBS_SORT). The index
// of the last one added; LB_ERR for a path that names no folder, for a list without
// strings and when nothing matched; LB_ERRSPACE when the list is full.
LRESULT LISTBOX_Dir(LB_DESCR& d, UINT attributes, std::string_view path) {
    if (!HasStrings(d))
        return LB_ERR;
    std::optional<std::vector<std::string>> names = DIRLIST_Names(attributes, path);
    if (!names)
        return LB_ERR;
    LRESULT last = LB_ERR;
    for (const std::string& name : *names) {
        LB_ITEM item;
        item.str = name;
        int index = (d.style & LBS_SORT) ? LISTBOX_SortedPosition(d, item) : Count(d);
        last = LISTBOX_InsertItem(d, index, std::move(item));
        if (last == LB_ERRSPACE)
            break;
    }
    return last;
}

// A file name added to a directory list: in its sorted place, or after the files already
// listed (before the first folder or drive) in an unsorted list.
LRESULT LISTBOX_AddFile(LB_DESCR& d, LPCSTR name) {
    if (!HasStrings(d) || !name)
        return LB_ERR;
    LB_ITEM item;
    item.str = name;
    int index = 0;
    if (d.style & LBS_SORT) {
        index = LISTBOX_SortedPosition(d, item);
    } else {
        while (index < Count(d) && d.items[index]->str.compare(0, 1, "[") != 0)
            ++index;
    }
    return LISTBOX_InsertItem(d, index, std::move(item));
}

// --- Selection and caret ----------------------------------------------------------------

void LISTBOX_SetSelection(LB_DESCR& d, int index) {
    if (d.selected_item == index)
        return;
    int old = d.selected_item;
    if (old != -1)
        d.items[old]->selected = false;
    d.selected_item = index;
    if (index != -1)
        d.items[index]->selected = true;
    if (old != -1)
        LISTBOX_RepaintItem(d, old, ODA_SELECT);
    if (index != -1)
        LISTBOX_RepaintItem(d, index, ODA_SELECT);
}

// Moves the caret to an item, scrolls it into view and selects it. The focus rectangle
// leaves the old item before the selection changes and reaches the new one after.
void LISTBOX_MoveCaret(LB_DESCR& d, int index, bool notify) {
    if (index < 0 || index >= Count(d))
        return;
    int oldSelection = d.selected_item;
    int oldFocus = d.focus_item;
    d.focus_item = index;
    if (d.in_focus && oldFocus != index)
        LISTBOX_RepaintItem(d, oldFocus, ODA_FOCUS);
    LISTBOX_MakeItemVisible(d, index);
    LISTBOX_SetSelection(d, index);
    if (d.in_focus && oldFocus != index)
        LISTBOX_RepaintItem(d, index, ODA_FOCUS);
    if (notify && d.selected_item != oldSelection)
        LISTBOX_Notify(d, LBN_SELCHANGE);
}

// --- Searching --------------------------------------------------------------------------

bool LISTBOX_Matches(const LB_DESCR& d, const LB_ITEM& item, LPARAM key, bool exact) {
    if (!HasStrings(d))
        return item.data == key;
    LPCSTR text = reinterpret_cast<LPCSTR>(key);
    if (exact)
        return lstrcmpi(item.str.c_str(), text) == 0;
    std::size_t length = std::strlen(text);
    return lstrcmpi(item.str.substr(0, length).c_str(), text) == 0;
}

// The first item after `start` (-1: from the beginning) that matches, going round to the
// beginning; LB_ERR when none does. Strings compare without regard to case; a list without
// strings compares item data.
int LISTBOX_FindString(const LB_DESCR& d, int start, LPARAM key, bool exact) {
    if (HasStrings(d) && (!key || !*reinterpret_cast<LPCSTR>(key)))
        return LB_ERR;
    int count = Count(d);
    if (start < 0 || start >= count)
        start = -1;
    for (int n = 1; n <= count; ++n) {
        int i = (start + n) % count;
        if (LISTBOX_Matches(d, *d.items[i], key, exact))
            return i;
    }
    return LB_ERR;
}

// --- Input ------------------------------------------------------------------------------

// LBS_WANTKEYBOARDINPUT: the owner sees a key (WM_VKEYTOITEM) or a character
// (WM_CHARTOITEM) first, with the list in the low word of lParam and the caret in the high
// word. It answers -2 (done, nothing more), -1 (the list's own handling) or an item to move
// the caret to. Returns -2 also when the owner destroyed the list meanwhile.
LRESULT LISTBOX_AskOwner(LB_DESCR& d, UINT msg, WPARAM wParam) {
    if (!(d.style & LBS_WANTKEYBOARDINPUT) || !d.owner)
        return -1;
    LRESULT answer = SendMessage(d.owner, msg, wParam, MAKELPARAM(d.self.value(), WORD(d.focus_item)));
    if (!LISTBOX_Get(d.self))
        return -2;
    if (answer >= 0) {
        if (answer < Count(d))
            LISTBOX_MoveCaret(d, int(answer), true);
        return -2;
    }
    return answer;
}

// Returns whether the key was the list's; others go on to the default processing.
bool LISTBOX_HandleKeyDown(LB_DESCR& d, WPARAM key) {
    if (LISTBOX_AskOwner(d, WM_VKEYTOITEM, key) == -2)
        return true;
    int count = Count(d);
    int caret = d.focus_item;
    int page = IsMultiColumn(d) ? d.page_size : std::max(1, d.page_size - 1);
    // Without a selection, an arrow selects the item under the caret before it moves on.
    bool arrowSelectsCaret = d.selected_item == -1;
    switch (key) {
    case VK_LEFT:
        if (IsMultiColumn(d)) {
            if (!arrowSelectsCaret && caret >= d.page_size)
                caret -= d.page_size;
            break;
        }
        [[fallthrough]];
    case VK_UP:
        if (!arrowSelectsCaret)
            caret = std::max(0, caret - 1);
        break;
    case VK_RIGHT:
        if (IsMultiColumn(d)) {
            if (!arrowSelectsCaret && caret + d.page_size < count)
                caret += d.page_size;
            break;
        }
        [[fallthrough]];
    case VK_DOWN:
        if (!arrowSelectsCaret)
            caret = std::min(count - 1, caret + 1);
        break;
    case VK_PRIOR:
        if (IsMultiColumn(d))
            caret = std::max(caret % d.page_size,
                             caret - (LISTBOX_VisibleColumns(d)) * d.page_size);
        else
            caret = std::max(0, caret - page);
        break;
    case VK_NEXT:
        if (IsMultiColumn(d)) {
            int next = caret + LISTBOX_VisibleColumns(d) * d.page_size;
            caret = next < count ? next : count - 1;
        } else {
            caret = std::min(count - 1, caret + page);
        }
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = count - 1;
        break;
    default:
        return false;
    }
    LISTBOX_MoveCaret(d, caret, true);  // nothing when the list is empty
    return true;
}

void LISTBOX_HandleChar(LB_DESCR& d, WPARAM ch) {
    BYTE c = BYTE(ch);
    // A list without strings has nothing to search: only its owner can answer a character.
    if (!HasStrings(d)) {
        LISTBOX_AskOwner(d, WM_CHARTOITEM, ch);
        return;
    }
    char prefix[3] = {};
    if (d.pending_lead) {
        prefix[0] = char(d.pending_lead);
        prefix[1] = char(c);
        d.pending_lead = 0;
    } else if (IsDBCSLeadByte(c)) {
        d.pending_lead = c;
        return;
    } else {
        if (c < 0x20)
            return;
        prefix[0] = char(c);
    }
    int index = LISTBOX_FindString(d, d.focus_item, reinterpret_cast<LPARAM>(prefix), false);
    if (index != LB_ERR)
        LISTBOX_MoveCaret(d, index, true);
}

void LISTBOX_HandleButtonDown(LB_DESCR& d, UINT msg, int x, int y) {
    if (GetFocus() != d.self)
        SetFocus(d.self);
    if (!LISTBOX_Get(d.self))  // the focus change may have destroyed the list
        return;
    int index = LISTBOX_ItemFromPoint(d, x, y);
    if (msg == WM_LBUTTONDOWN || !d.captured) {
        d.press_selection = d.selected_item;
        d.captured = true;
        SetCapture(d.self);
    }
    if (index == -1)
        return;
    LISTBOX_MoveCaret(d, index, false);
    // A double click on an item reports it; one in the empty space below the items does not.
    if (msg == WM_LBUTTONDBLCLK)
        LISTBOX_Notify(d, LBN_DBLCLK);
}

void LISTBOX_HandleMouseMove(LB_DESCR& d, int x, int y) {
    if (!d.captured || Count(d) == 0)
        return;
    d.drag_point = POINT{INT16(x), INT16(y)};
    // Past an edge the list goes on scrolling on the clock while the mouse stays there.
    bool outside = IsMultiColumn(d) ? (x < 0 || x >= d.width) : (y < 0 || y >= d.height);
    if (outside && !d.drag_repeat) {
        d.drag_repeat = true;
        SetTimer(d.self, kDragTimer, kDragInterval, nullptr);
    } else if (!outside && d.drag_repeat) {
        d.drag_repeat = false;
        KillTimer(d.self, kDragTimer);
    }
    // Dragging past an edge scrolls one item (one column) at a time.
    int index;
    if (IsMultiColumn(d)) {
        int row = std::clamp(y / d.item_height, 0, d.page_size - 1);
        int column = x < 0 ? -1 : x / LISTBOX_ColumnWidth(d);
        index = d.top_item + column * d.page_size + row;
    } else if (y < 0) {
        index = d.top_item - 1;
    } else if (y >= d.height) {
        index = d.top_item + d.page_size;
    } else {
        index = d.top_item + y / d.item_height;
    }
    index = std::clamp(index, 0, Count(d) - 1);
    LISTBOX_MoveCaret(d, index, false);
}

// The end of a drag: the capture goes, and the repeat with it.
void LISTBOX_EndDrag(LB_DESCR& d) {
    d.captured = false;
    if (d.drag_repeat) {
        d.drag_repeat = false;
        KillTimer(d.self, kDragTimer);
    }
    if (GetCapture() == d.self)
        ReleaseCapture();
}

void LISTBOX_HandleButtonUp(LB_DESCR& d) {
    if (!d.captured)
        return;
    LISTBOX_EndDrag(d);
    if (d.selected_item != d.press_selection)
        LISTBOX_Notify(d, LBN_SELCHANGE);
}

void LISTBOX_HandleScroll(LB_DESCR& d, WPARAM code, int position, bool horizontal) {
    // A multi-column list scrolls by columns; a single-column list by items.
    int unit = horizontal ? d.page_size : 1;
    int page = horizontal ? LISTBOX_VisibleColumns(d) * d.page_size : std::max(1, d.page_size - 1);
    if (horizontal != IsMultiColumn(d))
        return;
    switch (code) {
    case SB_LINEUP: LISTBOX_SetTopItem(d, d.top_item - unit); break;
    case SB_LINEDOWN: LISTBOX_SetTopItem(d, d.top_item + unit); break;
    case SB_PAGEUP: LISTBOX_SetTopItem(d, d.top_item - page); break;
    case SB_PAGEDOWN: LISTBOX_SetTopItem(d, d.top_item + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: LISTBOX_SetTopItem(d, position * unit); break;
    case SB_TOP: LISTBOX_SetTopItem(d, 0); break;
    case SB_BOTTOM: LISTBOX_SetTopItem(d, Count(d)); break;
    default: break;
    }
}

// --- Size -------------------------------------------------------------------------------

void LISTBOX_UpdateSize(LB_DESCR& d) {
    RECT client;
    GetClientRect(d.self, &client);
    d.width = client.right - client.left;
    d.height = client.bottom - client.top;
    // Without LBS_NOINTEGRALHEIGHT the window shrinks to show no partial item.
    if (!(d.style & LBS_NOINTEGRALHEIGHT) && !(d.style & LBS_OWNERDRAWVARIABLE) &&
        !d.in_integral_resize && d.height > d.item_height) {
        int remaining = d.height % d.item_height;
        if (remaining) {
            RECT window;
            GetWindowRect(d.self, &window);
            d.in_integral_resize = true;
            SetWindowPos(d.self, HWND(), 0, 0, window.right - window.left,
                         window.bottom - window.top - remaining,
                         SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
            d.in_integral_resize = false;
            GetClientRect(d.self, &client);
            d.width = client.right - client.left;
            d.height = client.bottom - client.top;
        }
    }
    LISTBOX_UpdatePage(d);
    int top = std::clamp(d.top_item, 0, LISTBOX_MaxTopIndex(d));
    if (IsMultiColumn(d))
        top -= top % d.page_size;
    d.top_item = top;
    LISTBOX_UpdateScroll(d);
    LISTBOX_Invalidate(d, nullptr);
}

void LISTBOX_SetItemHeight(LB_DESCR& d, int height) {
    d.item_height = height;
    LISTBOX_UpdatePage(d);
    d.top_item = std::clamp(d.top_item, 0, LISTBOX_MaxTopIndex(d));
    if (IsMultiColumn(d))
        d.top_item -= d.top_item % d.page_size;
    LISTBOX_UpdateScroll(d);
    LISTBOX_Invalidate(d, nullptr);
}

// --- Creation ---------------------------------------------------------------------------

LRESULT LISTBOX_Create(HWND hwnd, const CREATESTRUCT* cs) {
    auto descr = std::make_shared<LB_DESCR>();
    LB_DESCR& d = *descr;
    d.self = hwnd;
    d.owner = GetParent(hwnd);
    d.id = UINT(GetWindowWord(hwnd, GWW_ID));
    d.style = DWORD(cs ? cs->style : GetWindowLong(hwnd, GWL_STYLE));
    d.no_redraw = (d.style & LBS_NOREDRAW) != 0;
    d.redraw_pending = d.no_redraw;
    SetWindowState(hwnd, descr);

    RECT client;
    GetClientRect(hwnd, &client);
    d.width = client.right - client.left;
    d.height = client.bottom - client.top;
    d.item_height = LISTBOX_FontHeight(d);

    // A list of fixed-height owner-drawn items asks its owner once, now, for the height.
    if (IsOwnerDraw(d) && d.owner) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_LISTBOX;
        mis.CtlID = d.id;
        mis.itemID = 0;
        mis.itemWidth = UINT(d.width);
        mis.itemHeight = UINT(d.item_height);
        mis.itemData = 0;
        SendMessage(d.owner, WM_MEASUREITEM, WPARAM(d.id), reinterpret_cast<LPARAM>(&mis));
        if (!LISTBOX_Get(hwnd))
            return -1;
        d.item_height = std::clamp<int>(mis.itemHeight, 1, kMaxItemHeight);
    }
    LISTBOX_UpdateSize(d);
    return 0;
}

}  // namespace

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE)
        return LISTBOX_Create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    std::shared_ptr<LB_DESCR> descr = LISTBOX_Find(hwnd);
    if (!descr)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    LB_DESCR& d = *descr;

    switch (msg) {
    case LB_ADDSTRING: {
        LB_ITEM item = LISTBOX_MakeItem(d, lParam);
        int index = (d.style & LBS_SORT) ? LISTBOX_SortedPosition(d, item) : Count(d);
        return LISTBOX_InsertItem(d, index, std::move(item));
    }
    case LB_INSERTSTRING: {
        int index = IndexArg(wParam);
        if (index == -1)
            index = Count(d);
        if (index < 0 || index > Count(d))
            return LB_ERR;
        return LISTBOX_InsertItem(d, index, LISTBOX_MakeItem(d, lParam));
    }
    case LB_DELETESTRING:
        return LISTBOX_RemoveItem(d, IndexArg(wParam));
    case LB_RESETCONTENT:
        LISTBOX_ResetContent(d);
        return 0;
    case LB_GETCOUNT:
        return Count(d);

    case LB_GETTEXT: {
        int index = IndexArg(wParam);
        if (index < 0 || index >= Count(d) || !lParam)
            return LB_ERR;
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!HasStrings(d)) {
            std::memcpy(buffer, &d.items[index]->data, sizeof(LPARAM));
            return sizeof(LPARAM);
        }
        const std::string& text = d.items[index]->str;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return LRESULT(text.size());
    }
    case LB_GETTEXTLEN: {
        int index = IndexArg(wParam);
        if (index < 0 || index >= Count(d))
            return LB_ERR;
        return HasStrings(d) ? LRESULT(d.items[index]->str.size()) : LRESULT(sizeof(LPARAM));
    }
    case LB_GETITEMDATA: {
        int index = IndexArg(wParam);
        if (index < 0 || index >= Count(d))
            return LB_ERR;
        return d.items[index]->data;
    }
    case LB_SETITEMDATA: {
        int index = IndexArg(wParam);
        if (index < 0 || index >= Count(d))
            return LB_ERR;
        d.items[index]->data = lParam;
        return LB_OKAY;
    }

    case LB_GETCURSEL:
        return d.selected_item;  // -1 is LB_ERR: nothing selected
    case LB_SETCURSEL: {
        int index = IndexArg(wParam);
        if (index < -1 || index >= Count(d))
            return LB_ERR;
        if (index == -1) {
            LISTBOX_SetSelection(d, -1);
            return LB_ERR;  // as on Windows: -1 removes the selection and answers LB_ERR
        }
        LISTBOX_MoveCaret(d, index, false);
        return index;
    }
    case LB_GETSEL: {
        int index = IndexArg(wParam);
        if (index < 0 || index >= Count(d))
            return LB_ERR;
        return d.items[index]->selected ? 1 : 0;
    }
    case LB_GETCARETINDEX:
        return d.focus_item;
    case LB_SETCARETINDEX: {
        int index = IndexArg(wParam);
        if (index < 0 || index >= Count(d))
            return LB_ERR;
        int old = d.focus_item;
        d.focus_item = index;
        if (d.in_focus && old != index)
            LISTBOX_RepaintItem(d, old, ODA_FOCUS);
        LISTBOX_MakeItemVisible(d, index);
        if (d.in_focus && old != index)
            LISTBOX_RepaintItem(d, index, ODA_FOCUS);
        return LB_OKAY;
    }

    case LB_FINDSTRING:
        return LISTBOX_FindString(d, IndexArg(wParam), lParam, false);
    case LB_FINDSTRINGEXACT:
        return LISTBOX_FindString(d, IndexArg(wParam), lParam, true);
    case LB_SELECTSTRING: {
        int index = LISTBOX_FindString(d, IndexArg(wParam), lParam, false);
        if (index == LB_ERR)
            return LB_ERR;
        LISTBOX_MoveCaret(d, index, false);
        return index;
    }

    case LB_GETITEMRECT: {
        RECT* rect = reinterpret_cast<RECT*>(lParam);
        RECT r;
        int index = IndexArg(wParam);
        bool ok = index < Count(d) && LISTBOX_GetItemRect(d, index, r);
        if (rect)
            *rect = r;
        return ok ? 1 : LB_ERR;
    }
    case LB_SETITEMHEIGHT: {
        int height = LOWORD(lParam);
        if (height > kMaxItemHeight)
            return LB_ERR;
        LISTBOX_SetItemHeight(d, std::max(1, height));
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        return d.item_height;
    case LB_GETTOPINDEX:
        return d.top_item;
    case LB_SETTOPINDEX: {
        int index = IndexArg(wParam);
        if (index < 0 || index >= Count(d))
            return LB_ERR;
        LISTBOX_SetTopItem(d, index);
        return LB_OKAY;
    }
    case LB_SETCOLUMNWIDTH:
        d.column_width = wParam;
        LISTBOX_UpdateSize(d);
        return LB_OKAY;
    case LB_GETHORIZONTALEXTENT:
        return d.horz_extent;
    case LB_SETHORIZONTALEXTENT:
        d.horz_extent = wParam;
        LISTBOX_UpdateScroll(d);
        return 0;

    case LB_DIR:
        return LISTBOX_Dir(d, UINT(wParam), lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
    case LB_ADDFILE:
        return LISTBOX_AddFile(d, reinterpret_cast<LPCSTR>(lParam));

    // Multiple selection (LBS_MULTIPLESEL, LBS_EXTENDEDSEL) is not built: these answer as
    // a single-selection list does.
    // FIXME: multiple selection and tab stops.
    case LB_SETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
        return LB_ERR;
    case LB_SETTABSTOPS:
        return FALSE;
    case LB_GETANCHORINDEX:
        return d.selected_item;
    case LB_SETANCHORINDEX:
        return LB_ERR;

    case WM_SIZE:
        LISTBOX_UpdateSize(d);
        return 0;
    case WM_PAINT:
        LISTBOX_Paint(d);
        return 0;
    case WM_ERASEBKGND:
        // A text list fills every pixel in WM_PAINT. An owner-drawn list is erased with the
        // owner's colours first, for owners that draw less than the whole item.
        if (IsOwnerDraw(d) && !d.no_redraw) {
            HDC dc = HDC(wParam);
            bool owned = false;
            HBRUSH brush = LISTBOX_PrepareColors(d, dc, owned);
            RECT client;
            SetRect(&client, 0, 0, d.width, d.height);
            FillRect(dc, &client, brush);
            if (owned)
                DeleteObject(brush);
        }
        return 1;
    case WM_SETREDRAW:
        d.no_redraw = !wParam;
        if (wParam && d.redraw_pending) {
            d.redraw_pending = false;
            LISTBOX_UpdateScroll(d);
            InvalidateRect(d.self, nullptr, TRUE);
        }
        return 0;
    case WM_SETFONT:
        d.font = HFONT(wParam);
        if (!IsOwnerDraw(d))
            LISTBOX_SetItemHeight(d, LISTBOX_FontHeight(d));
        if (LOWORD(lParam))
            LISTBOX_Invalidate(d, nullptr);
        return 0;
    case WM_GETFONT:
        return d.font.value();
    case WM_ENABLE:
        LISTBOX_Invalidate(d, nullptr);
        return 0;

    case WM_SETFOCUS:
        d.in_focus = true;
        LISTBOX_RepaintItem(d, d.focus_item, ODA_FOCUS);
        LISTBOX_Notify(d, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        d.in_focus = false;
        d.pending_lead = 0;
        if (d.captured)
            LISTBOX_EndDrag(d);
        LISTBOX_RepaintItem(d, d.focus_item, ODA_FOCUS);
        LISTBOX_Notify(d, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if (LISTBOX_HandleKeyDown(d, wParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        LISTBOX_HandleChar(d, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        LISTBOX_HandleButtonDown(d, msg, INT16(LOWORD(lParam)), INT16(HIWORD(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        LISTBOX_HandleMouseMove(d, INT16(LOWORD(lParam)), INT16(HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
        LISTBOX_HandleButtonUp(d);
        return 0;
    case WM_CANCELMODE:
        if (d.captured)
            LISTBOX_EndDrag(d);
        return 0;
    case WM_TIMER:
        if (wParam != kDragTimer)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        if (!d.captured || GetCapture() != d.self) {
            LISTBOX_EndDrag(d);  // the capture went without a message to the list
            return 0;
        }
        LISTBOX_HandleMouseMove(d, d.drag_point.x, d.drag_point.y);
        return 0;
    case WM_VSCROLL:
        LISTBOX_HandleScroll(d, wParam, INT16(LOWORD(lParam)), false);
        return 0;
    case WM_HSCROLL:
        LISTBOX_HandleScroll(d, wParam, INT16(LOWORD(lParam)), true);
        return 0;

    case WM_DESTROY:
        // The owner hears of every item while its own window still exists.
        for (int i = 0; i < Count(d); ++i)
            LISTBOX_SendDeleteItem(d, i);
        d.items.clear();
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        ClearWindowState<LB_DESCR>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

bool DescribeListBox(HWND hwnd, ListBoxInfo& info) {
    const LB_DESCR* d = LISTBOX_Get(hwnd);
    if (!d)
        return false;
    info = ListBoxInfo{};
    info.hasStrings = HasStrings(*d);
    info.curSel = d->selected_item;
    info.caret = d->focus_item;
    info.top = d->top_item;
    for (int i = 0; i < Count(*d); ++i) {
        ListBoxItemInfo item;
        item.text = d->items[i]->str;
        item.data = d->items[i]->data;
        LISTBOX_GetItemRect(*d, i, item.rect);
        item.selected = d->items[i]->selected;
        info.items.push_back(std::move(item));
    }
    return true;
}

}  // namespace win16
