// The dialog of the 検索 and 履歴 buttons: a list of topic titles to choose one from; for
// the search, with a keyword field above it that keeps only the titles holding the
// keyword.
#include "win16/help/texts.h"
#include "win16/help/viewer_internal.h"
#include "win16/kernel/codepage.h"
#include "win16/kernel/instance.h"
#include "win16/user/resource_formats.h"
#include "win16/win16.h"

namespace win16::help {

namespace {

constexpr WORD kKeywordId = 100;
constexpr WORD kListId = 101;

struct ListDialogArgs {
    const std::vector<std::string>* titles = nullptr;
    bool keyword = false;
    std::optional<std::size_t> chosen;
};

// Whether `text` holds `part`, found at character boundaries only (a double-byte
// character's second byte is no letter of its own).
bool Holds(const std::string& text, const std::string& part) {
    if (part.empty())
        return true;
    for (std::size_t i = 0; i + part.size() <= text.size();
         i += cp932::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1)
        if (text.compare(i, part.size(), part) == 0)
            return true;
    return false;
}

void Fill(HWND dialog, const ListDialogArgs& args) {
    char keyword[128] = {};
    if (args.keyword)
        GetDlgItemText(dialog, kKeywordId, keyword, sizeof keyword);
    HWND list = GetDlgItem(dialog, kListId);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < args.titles->size(); ++i) {
        const std::string& title = (*args.titles)[i];
        if (!Holds(title, keyword))
            continue;
        LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        SendMessage(list, LB_SETITEMDATA, WPARAM(at), LPARAM(i));
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
}

void Choose(HWND dialog, ListDialogArgs& args) {
    HWND list = GetDlgItem(dialog, kListId);
    LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (at < 0)
        return;  // nothing to show: the dialog stays
    args.chosen = std::size_t(SendMessage(list, LB_GETITEMDATA, WPARAM(at), 0));
    EndDialog(dialog, IDOK);
}

// The dialog is modal and this program shows one at a time: its arguments wait here.
Global<ListDialogArgs*> g_args;

BOOL CALLBACK ListDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListDialogArgs* args = g_args;
    if (!args)
        return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        Fill(dialog, *args);
        SetFocus(GetDlgItem(dialog, args->keyword ? kKeywordId : kListId));
        return FALSE;  // the focus is set
    case WM_COMMAND:
        if (wParam == IDOK || (wParam == kListId && HIWORD(lParam) == LBN_DBLCLK))
            Choose(dialog, *args);
        else if (wParam == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        else if (wParam == kKeywordId && HIWORD(lParam) == EN_CHANGE)
            Fill(dialog, *args);
        return TRUE;
    default:
        return FALSE;
    }
}

constexpr auto& Item = BuiltInDialogItem;

// In dialog units, placed over the help window's client area.
std::vector<BYTE> Template(const char* caption, bool keyword) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 12;
    t.y = 16;
    t.cx = 200;
    t.cy = 122;
    t.caption = caption;
    const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
    const int listTop = keyword ? 42 : 16;
    if (keyword) {
        t.items.push_back(Item(kDialogClassStatic, 0xFFFF, SS_LEFT, 6, 6, 130, 9, kKeywordLabel));
        t.items.push_back(Item(kDialogClassEdit, kKeywordId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 6, 16,
                               130, 12, ""));
    }
    t.items.push_back(Item(kDialogClassStatic, 0xFFFF, SS_LEFT, 6, listTop - 10, 130, 9, kTopicsLabel));
    t.items.push_back(Item(kDialogClassListBox, kListId, list, 6, listTop, 130, 116 - listTop, ""));
    t.items.push_back(Item(kDialogClassButton, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 144, 6, 50, 14,
                           kShowButton));
    t.items.push_back(Item(kDialogClassButton, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 144, 24, 50, 14,
                           kCancelButton));
    return BuildDialogTemplate(t);
}

}  // namespace

std::optional<std::size_t> ChooseFromList(HWND owner, const char* caption, const std::vector<std::string>& titles,
                                          bool keyword) {
    ListDialogArgs args{&titles, keyword, std::nullopt};
    std::vector<BYTE> bytes = Template(caption, keyword);
    ListDialogArgs* outer = g_args;
    g_args = &args;
    DialogBoxIndirect(HINSTANCE(WORD(GetWindowWord(owner, GWW_HINSTANCE))), bytes.data(), owner, &ListDialogProc);
    g_args = outer;
    return args.chosen;
}

}  // namespace win16::help
