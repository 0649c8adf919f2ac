// The task list (the system menu's Switch To..., Ctrl+Esc): a dialog of the top-level
// windows that lets a person switch to one, end it, or lay out the desktop's windows.
//
// It runs as a modal dialog in the task that asked for it (the active window's), owned by
// nobody. What was chosen is carried out after the dialog is gone, so that switching and
// arranging happen with no modal state in the way.
#include "win16/user/dialog_internal.h"
#include "win16/user/internal.h"

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace win16::user {

namespace {

constexpr WORD kListId = 100;
constexpr WORD kEndTaskId = 101;
constexpr WORD kCascadeId = 102;
constexpr WORD kTileId = 103;
constexpr WORD kArrangeId = 104;

const char kCaption[] = "\x83\x5E\x83\x58\x83\x4E \x83\x8A\x83\x58\x83\x67";  // タスク リスト
const char kSwitchLabel[] = "\x90\xD8\x82\xE8\x91\xD6\x82\xA6(\x1ES)";         // 切り替え(S)
const char kEndTaskLabel[] = "\x83\x5E\x83\x58\x83\x4E\x82\xCC\x8F\x49\x97\xB9(\x1E" "E)";  // タスクの終了(E)
const char kCancelLabel[] = "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B";       // キャンセル
const char kCascadeLabel[] = "\x8F\x64\x82\xCB\x82\xC4\x95\x5C\x8E\xA6(\x1E" "C)";  // 重ねて表示(C)
const char kTileLabel[] = "\x95\xC0\x82\xD7\x82\xC4\x95\x5C\x8E\xA6(\x1ET)";         // 並べて表示(T)
const char kArrangeLabel[] = "\x83\x41\x83\x43\x83\x52\x83\x93\x82\xCC\x90\xAE\x97\xF1(\x1E" "A)";  // アイコンの整列(A)

// One task list in the system, as there is one task manager. A stale handle names no
// window, so nothing needs resetting when the platform starts again.
HWND g_taskList;

struct Choice {
    HWND window;  // the list's selection when the dialog ended
};

// The windows a person can switch to: shown, top-level, owned by nobody, in z-order.
std::vector<HWND> SwitchableWindows(HWND except) {
    std::vector<HWND> list;
    for (Window* t : Desktop()->children)
        if (t->hwnd != except && (t->style & WS_VISIBLE) && !t->owner && !t->destroying &&
            !(t->cls && t->cls->name == "#32768"))
            list.push_back(t->hwnd);
    return list;
}

HWND SelectedWindow(HWND dialog) {
    HWND list = GetDlgItem(dialog, kListId);
    LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return HWND();
    return HWND(WORD(SendMessage(list, LB_GETITEMDATA, WPARAM(index), 0)));
}

BOOL CALLBACK TaskListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        dialog::SetDialogExtension(hwnd, *reinterpret_cast<const std::shared_ptr<Choice>*>(lParam));
        HWND list = GetDlgItem(hwnd, kListId);
        for (HWND w : SwitchableWindows(hwnd)) {
            char title[256];
            GetWindowText(w, title, sizeof title);
            LRESULT index = SendMessage(list, LB_ADDSTRING, 0, LPARAM(title));
            if (index >= 0)
                SendMessage(list, LB_SETITEMDATA, WPARAM(index), LPARAM(w.value()));
        }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        dialog::SetDialogFocus(hwnd, list);
        return FALSE;
    }
    case WM_COMMAND: {
        const WORD id = WORD(wParam);
        if (id == kListId && HIWORD(lParam) == LBN_DBLCLK) {
            PostMessage(hwnd, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        if (id != IDOK && id != IDCANCEL && (id < kEndTaskId || id > kArrangeId))
            return FALSE;
        if (auto choice = std::static_pointer_cast<Choice>(dialog::GetDialogExtension(hwnd)))
            choice->window = SelectedWindow(hwnd);
        EndDialog(hwnd, id);
        return TRUE;
    }
    }
    return FALSE;
}

constexpr auto& Item = BuiltInDialogItem;

// In dialog units (two pixels each way with the system font): the list over two rows of
// three buttons.
DialogTemplate TaskListTemplate() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.caption = kCaption;
    t.cx = 244;
    t.cy = 96;
    RECT frame{0, 0, INT16(dialog::UnitsToPixelsX(t.cx)), INT16(dialog::UnitsToPixelsY(t.cy))};
    AdjustWindowRectEx(&frame, t.style, FALSE, WS_EX_DLGMODALFRAME);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    t.x = INT16(std::max(0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2 - frame.left) / 2);
    t.y = INT16(std::max(0, (GetSystemMetrics(SM_CYSCREEN) - h) / 2 - frame.top) / 2);
    const DWORD push = BS_PUSHBUTTON | WS_TABSTOP;
    t.items = {
        Item(kDialogClassListBox, kListId,
             LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 4, 4, 236, 56, ""),
        Item(kDialogClassButton, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 64, 76, 12, kSwitchLabel),
        Item(kDialogClassButton, kEndTaskId, push, 84, 64, 76, 12, kEndTaskLabel),
        Item(kDialogClassButton, IDCANCEL, push, 164, 64, 76, 12, kCancelLabel),
        Item(kDialogClassButton, kCascadeId, push, 4, 80, 76, 12, kCascadeLabel),
        Item(kDialogClassButton, kTileId, push, 84, 80, 76, 12, kTileLabel),
        Item(kDialogClassButton, kArrangeId, push, 164, 80, 76, 12, kArrangeLabel),
    };
    return t;
}

void SwitchTo(HWND hwnd) {
    if (!IsWindow(hwnd))
        return;
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    if (IsWindow(hwnd))
        SetActiveWindow(GetLastActivePopup(hwnd));
}

// The windows that cascade and tile: those of the list that are not icons, maximised ones
// restored first.
std::vector<HWND> WindowsToLayOut() {
    std::vector<HWND> list;
    for (HWND h : SwitchableWindows(HWND())) {
        if (IsIconic(h))
            continue;
        if (IsZoomed(h))
            ShowWindow(h, SW_SHOWNOACTIVATE);  // the front window stays the active one
        if (IsWindow(h))
            list.push_back(h);
    }
    return list;
}

void Place(HWND h, int x, int y, int cx, int cy) {
    const bool sizable = (GetWindowLong(h, GWL_STYLE) & WS_THICKFRAME) != 0;
    SetWindowPos(h, HWND(), x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (sizable ? 0 : SWP_NOSIZE));
}

// From the screen's top left, one caption lower and further right for each window, the
// front window last, all of one size that leaves the last on the screen.
void CascadeDesktop() {
    const std::vector<HWND> list = WindowsToLayOut();
    if (list.empty())
        return;
    const Surface& s = Screen();
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int n = int(list.size());
    const int cx = std::max(s.width / 2, s.width - step * (n - 1));
    const int cy = std::max(s.height / 2, s.height - step * (n - 1));
    // Past half the screen the cascade starts again at the top left.
    const int perRun = std::max(1, std::min(s.width - cx, s.height - cy) / step + 1);
    for (int i = 0; i < n; ++i) {
        const int k = (n - 1 - i) % perRun;  // the back window at the top left
        Place(list[std::size_t(i)], k * step, k * step, cx, cy);
    }
}

// Side by side in columns, the front window at the top left.
void TileDesktop() {
    const std::vector<HWND> list = WindowsToLayOut();
    if (list.empty())
        return;
    const Surface& s = Screen();
    const int n = int(list.size());
    const int columns = int(std::ceil(std::sqrt(double(n))));
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int column = i / rows;
        const int inColumn = std::min(rows, n - column * rows);
        const int row = i % rows;
        const int left = s.width * column / columns, right = s.width * (column + 1) / columns;
        const int top = s.height * row / inColumn, bottom = s.height * (row + 1) / inColumn;
        Place(list[std::size_t(i)], left, top, right - left, bottom - top);
    }
}

}  // namespace

void ShowTaskList() {
    if (IsWindow(g_taskList)) {
        SetActiveWindow(g_taskList);
        return;
    }
    auto choice = std::make_shared<Choice>();
    HWND box = dialog::CreateFromTemplate(HINSTANCE(), TaskListTemplate(), HWND(), TaskListProc,
                                          reinterpret_cast<LPARAM>(&choice),
                                          dialog::CreateOptions{true, true});
    if (!box)
        return;
    g_taskList = box;
    const int result = dialog::RunModal(box);
    g_taskList = HWND();
    switch (result) {
    case IDOK: SwitchTo(choice->window); break;
    case kEndTaskId:
        if (IsWindow(choice->window))
            PostMessage(choice->window, WM_CLOSE, 0, 0);
        break;
    case kCascadeId: CascadeDesktop(); break;
    case kTileId: TileDesktop(); break;
    case kArrangeId: ArrangeIconicWindows(HWND()); break;
    default: break;
    }
}

}  // namespace win16::user
