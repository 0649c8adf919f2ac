// The help program's frame: the menu bar, the button bar, the requests that WinHelp hands
// over, and the navigation between topics (back, history, bookmarks, browsing in file
// order).
#include "win16/help/viewer.h"

#include "win16/commdlg/commdlg.h"
#include "win16/help/help.h"
#include "win16/help/request.h"
#include "win16/help/texts.h"
#include "win16/help/viewer_internal.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/instance.h"
#include "win16/win16.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace win16::help {

namespace {

constexpr UINT kRunRequests = WM_USER + 1;  // posted to itself: the requests wait their turn
// Shown topics beyond this number drop off the old end of the history.
constexpr std::size_t kMaxHistory = 40;
constexpr std::size_t kMaxBookmarks = 9;
constexpr int kButtonTop = 3;
constexpr int kButtonHeight = 22;
// 3 + 22 + 3 = 28 pixels; the topic pane begins right below.
constexpr int kButtonBarHeight = kButtonTop + kButtonHeight + 3;

// Bookmarks take the ids from 231 up, so nine of them end at 239, short of IDM_HELPONHELP. Raising
// kMaxBookmarks past ten would make the two ranges meet.
enum : WORD {
    kFirstButtonId = 101,
    IDM_OPEN = 201,
    IDM_PRINT,
    IDM_PRINTSETUP,
    IDM_EXIT,
    IDM_COPY = 211,
    IDM_ANNOTATE,
    IDM_DEFINE = 221,
    IDM_BOOKMARK = 231,  // the first bookmark; the others follow
    IDM_HELPONHELP = 241,
    IDM_ABOUT,
};

// The order must follow ButtonIndex, because the same index picks the text, the window and the
// command.
const char* const kButtonTexts[kButtonCount] = {kButtonContents, kButtonSearch, kButtonBack, kButtonHistory,
                                                "<<", ">>"};

Global<Viewer> g_viewer;
Global<UINT> g_requestMessage;
Global<HINSTANCE> g_instance;

void Message(const std::string& text) {
    MessageBox(V().frame, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The name as a path of the drive: where the caller's name leads from the help program's
// current directory, else (a bare file name) the Windows directory's file of that name.
std::optional<std::string> FindHelpFile(const std::string& name) {
    std::optional<std::string> full = dos::FromCurrentDirectory(name);
    std::error_code ec;
    // A name that does not resolve to a host path counts as missing. The error_code overload keeps
    // a failed lookup from throwing.
    auto exists = [&](const std::optional<std::string>& path) {
        std::optional<std::filesystem::path> host = path ? dos::Resolve(*path) : std::nullopt;
        return host && std::filesystem::is_regular_file(*host, ec);
    };
    // A name with a directory or drive is not looked for elsewhere. It is returned even when no
    // such file exists, so that LoadFile can show the full path in its message.
    if (exists(full) || name.find_first_of("\\:") != std::string::npos)
        return full;
    std::string windows = dos::WindowsDirectory();
    if (!windows.empty() && windows.back() != '\\')
        windows += '\\';
    std::optional<std::string> inWindows = dos::Normalize(windows + name);
    return exists(inWindows) ? inWindows : full;
}

bool ReadHostFile(const std::filesystem::path& host, std::string& bytes) {
    std::ifstream in(host, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    // Reaching the end of the file does not set the bad bit, so false here means a real read
    // error.
    return !in.bad();
}

// Makes `name` the open file; true when it is (already, or now). A file that cannot be
// read or is damaged is reported and leaves the open one as it was.
bool LoadFile(const std::string& name) {
    Viewer& v = V();
    std::optional<std::string> full = FindHelpFile(name);
    // The open file is not read again, and the shown topic stays valid.
    if (full && v.file && *full == v.path)
        return true;
    std::string shown = full.value_or(name);
    std::optional<std::filesystem::path> host = full ? dos::Resolve(*full) : std::nullopt;
    std::error_code ec;
    std::string bytes;
    // The tests run from left to right and stop at the first failure, so host is dereferenced only
    // once it is known to hold a path. A failed file_size returns the largest possible value and
    // is turned away as too large.
    if (name.empty() || !host || !std::filesystem::is_regular_file(*host, ec) ||
        std::filesystem::file_size(*host, ec) > kMaxHelpFileSize + 1 || !ReadHostFile(*host, bytes)) {
        Message(kHelpFileWord + shown + kNotFound);
        return false;
    }
    HelpFileResult read = ParseHelpFile(bytes);
    if (!read.file) {
        // The line number is given only when the parser names one; otherwise the file as a whole
        // is reported as damaged.
        Message(shown + (read.line > 0 ? kDamaged + std::to_string(read.line) + kDamagedLine : kDamagedWhole));
        return false;
    }
    v.file = std::move(*read.file);
    v.path = *full;
    // The old index belonged to the previous file. Until Display sets a new one, CurrentTopic
    // returns null. Pointers to topics of the previous file are no longer valid after this point.
    v.topic = -1;
    return true;
}

// The contents topic for a path: the one a program set with HELP_SETINDEX, provided the open file
// has that context, else the file's own. It reads v.file, so a file must be open, and the path
// should be that file's.
DWORD ContentsOf(const std::string& path) {
    const Viewer& v = V();
    for (const auto& [file, context] : v.contents)
        if (file == path && v.file->Find(context))
            return context;
    return v.file->contents;
}

// A copy of the path, context and title, which stays usable after another file has been loaded.
std::optional<Place> CurrentPlace() {
    const HelpTopic* topic = CurrentTopic();
    if (!topic)
        return std::nullopt;
    return Place{V().path, topic->context, topic->title};
}

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
// returned. "C:\\HELP\\A.HLP" gives "A.HLP".
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\:") + 1); }

std::string Caption() {
    const Viewer& v = V();
    if (v.file && !v.file->title.empty())
        return v.file->title;
    return std::string(kCaption) + " - " + FileNameOf(v.path);
}

void UpdateButtons() {
    for (int i = 0; i < kButtonCount; ++i)
        EnableWindow(V().buttons[i], ButtonEnabled(ButtonIndex(i)));
}

// The help window comes to the front, as every request and jump brings it.
void ShowFrame() {
    HWND frame = V().frame;
    // The frame is created hidden, so the first topic shows it in the way the program was started,
    // except that SW_HIDE is replaced: a topic has to be seen.
    if (!IsWindowVisible(frame))
        ShowWindow(frame, V().cmdShow == SW_HIDE ? SW_SHOWNORMAL : V().cmdShow);
    else if (IsIconic(frame))
        ShowWindow(frame, SW_RESTORE);
    BringWindowToTop(frame);
    if (GetActiveWindow() != frame)
        SetActiveWindow(frame);
    // The pane handles the keys, so it gets the focus rather than the frame.
    SetFocus(V().pane);
}

// Makes a topic of the open file the shown one and updates whatever depends on it. The index must
// be valid, since CurrentPlace is dereferenced without a test. Leaving a trail for Back is
// ShowTopic's work, done before this call.
void Display(int index) {
    Viewer& v = V();
    v.topic = index;
    v.scroll = 0;
    v.selected = -1;
    Place here = *CurrentPlace();
    // A topic seen again moves to the front instead of appearing twice. At most one entry is added
    // per call, so a single pop_back keeps the limit.
    std::erase_if(v.history, [&](const Place& p) { return p.file == here.file && p.context == here.context; });
    v.history.insert(v.history.begin(), here);
    if (v.history.size() > kMaxHistory)
        v.history.pop_back();
    SetWindowText(v.frame, Caption().c_str());
    // The pane draws no window text; it carries the topic's title for whoever looks at the
    // window tree (a task list, the desktop's state dump).
    SetWindowText(v.pane, here.title.c_str());
    // The layout comes before ShowFrame, so the window appears with the new topic already broken
    // into lines.
    RelayoutPane();
    UpdateButtons();
    ShowFrame();
}

std::string HelpOnHelpFile() {
    std::string windows = dos::WindowsDirectory();
    // A root directory such as "C:\\" already ends in a backslash and must not get a second.
    if (!windows.empty() && windows.back() != '\\')
        windows += '\\';
    return windows + "WINHELP.HLP";
}

// ---- the menu ------------------------------------------------------------------------------

HMENU BuildMenu() {
    HMENU bar = CreateMenu();
    // Builds one drop-down menu, hangs it on the bar and returns its handle for later changes. An
    // item with a null text becomes a separator.
    auto popup = [&](const char* title, std::initializer_list<std::pair<UINT, const char*>> items) {
        HMENU menu = CreatePopupMenu();
        for (const auto& [id, text] : items) {
            if (!text)
                AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenu(menu, MF_STRING, id, text);
        }
        // With MF_POPUP the id argument carries the submenu's handle. The bar then owns the
        // submenu and destroys it along with itself.
        AppendMenu(bar, MF_POPUP, UINT(menu.value()), title);
        return menu;
    };
    HMENU file = popup(kMenuFile, {{IDM_OPEN, kMenuOpen}, {IDM_PRINT, kMenuPrint},
                                   {IDM_PRINTSETUP, kMenuPrintSetup}, {0, nullptr}, {IDM_EXIT, kMenuExit}});
    // The desktop has no printer, and annotations are not kept: those items stay grey.
    EnableMenuItem(file, IDM_PRINT, MF_GRAYED);
    EnableMenuItem(file, IDM_PRINTSETUP, MF_GRAYED);
    HMENU edit = popup(kMenuEdit, {{IDM_COPY, kMenuCopy}, {IDM_ANNOTATE, kMenuAnnotate}});
    EnableMenuItem(edit, IDM_ANNOTATE, MF_GRAYED);
    V().bookmarkMenu = popup(kMenuBookmark, {{IDM_DEFINE, kMenuDefine}});
    popup(kMenuHelp, {{IDM_HELPONHELP, kMenuHelpOnHelp}, {0, nullptr}, {IDM_ABOUT, kMenuAbout}});
    return bar;
}

void RebuildBookmarkMenu() {
    HMENU menu = V().bookmarkMenu;
    // The first item, which defines a bookmark, stays. Deleting at position 1 each time works
    // because the later items move up.
    while (GetMenuItemCount(menu) > 1)
        DeleteMenu(menu, 1, MF_BYPOSITION);
    if (V().bookmarks.empty())
        return;
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < V().bookmarks.size(); ++i) {
        // The mark before the number makes the digit the item's access key. The id is IDM_BOOKMARK
        // plus the index, which WM_COMMAND turns back into the bookmark.
        std::string text = "\x1e" + std::to_string(i + 1) + " " + V().bookmarks[i].title;
        AppendMenu(menu, MF_STRING, UINT(IDM_BOOKMARK + i), text.c_str());
    }
}

// しおり > 定義: the shown topic joins the bookmarks (once), at most nine of them.
void DefineBookmark() {
    std::optional<Place> here = CurrentPlace();
    if (!here)
        return;
    auto& marks = V().bookmarks;
    if (std::any_of(marks.begin(), marks.end(),
                    [&](const Place& p) { return p.file == here->file && p.context == here->context; }))
        return;
    // A tenth bookmark pushes out the oldest, and the others move up by one number.
    if (marks.size() == kMaxBookmarks)
        marks.erase(marks.begin());
    marks.push_back(*here);
    RebuildBookmarkMenu();
}

// 編集 > コピー: the topic's title and text go to the clipboard as CF_TEXT.
void CopyTopic() {
    const HelpTopic* topic = CurrentTopic();
    if (!topic || !OpenClipboard(V().frame))
        return;
    std::string text = topic->title + "\r\n\r\n" + topic->PlainText();
    // One byte more for the closing zero that CF_TEXT needs.
    HGLOBAL mem = GlobalAlloc(GHND, DWORD(text.size() + 1));
    if (char* p = static_cast<char*>(GlobalLock(mem))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
        EmptyClipboard();
        // The clipboard owns the memory from here on, so it is not freed; it had to be unlocked
        // before being handed over. When the lock fails, the block is still ours and is freed
        // below.
        SetClipboardData(CF_TEXT, ToHandle(mem));
    } else {
        GlobalFree(mem);
    }
    CloseClipboard();
}

void OpenOtherFile() {
    std::string filter = kOpenFilter;
    // The dialog wants its filter strings separated by zero bytes, which a C string constant could
    // not carry into std::string; the bars stand in for them until here.
    std::replace(filter.begin(), filter.end(), '|', '\0');
    char file[260] = {};
    // The dialog starts in the open file's directory: "C:\\HELP\\A.HLP" gives "C:\\HELP". With no
    // backslash in the path the result is empty, and null is passed instead.
    std::string dir = V().path.substr(0, V().path.find_last_of('\\') == std::string::npos
                                             ? 0
                                             : V().path.find_last_of('\\'));
    OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = V().frame;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrTitle = kOpenTitle;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (GetOpenFileName(&ofn))
        ShowTopic(file, std::nullopt, true);
}

// ---- requests ------------------------------------------------------------------------------

LRESULT TakeRequest(HWND caller, LPARAM lParam) {
    HGLOBAL mem{WORD(lParam)};
    const auto* request = static_cast<const HelpRequest*>(GlobalLock(mem));
    if (!request)
        return FALSE;
    Pending p{caller, request->command, request->data, {}};
    // The file name follows the structure directly. strnlen stops at the end of the block, so a
    // name without a closing zero does not lead the read past it. A block with no room for a name
    // leaves p.file empty.
    if (request->size > sizeof(HelpRequest)) {
        const char* name = reinterpret_cast<const char*>(request + 1);
        p.file.assign(name, strnlen(name, request->size - sizeof(HelpRequest)));
    }
    GlobalUnlock(mem);
    V().pending.push_back(std::move(p));
    PostMessage(V().frame, kRunRequests, 0, 0);
    return TRUE;
}

void RunRequest(const Pending& p) {
    Viewer& v = V();
    // The list of callers keeps help open. Windows that have gone are dropped first, so a program
    // that ended without HELP_QUIT does not hold help open.
    std::erase_if(v.callers, [](HWND h) { return !IsWindow(h); });
    if (p.command == HELP_QUIT) {
        // Help closes once no program that asked for it wants it any more.
        std::erase(v.callers, p.caller);
        if (v.callers.empty())
            DestroyWindow(v.frame);
        return;
    }
    // A caller is listed once however often it asks, so a single HELP_QUIT releases it.
    if (p.caller && IsWindow(p.caller) && std::find(v.callers.begin(), v.callers.end(), p.caller) == v.callers.end())
        v.callers.push_back(p.caller);
    switch (p.command) {
    case HELP_CONTEXT:
    // A popup request is shown as an ordinary topic in the main window.
    case HELP_CONTEXTPOPUP:
        ShowTopic(p.file, p.data, true);
        break;
    case HELP_SETINDEX:
        if (std::optional<std::string> full = FindHelpFile(p.file)) {
            // A later setting for the same file replaces the earlier one. ContentsOf reads it when
            // the file's contents are wanted.
            std::erase_if(v.contents, [&](const auto& entry) { return entry.first == *full; });
            v.contents.emplace_back(*full, p.data);
        }
        // Returns before the test at the end, so a help program started by this request alone
        // stays, hidden, and keeps the setting for later requests.
        return;  // nothing to show
    case HELP_HELPONHELP:
        ShowTopic(HelpOnHelpFile(), std::nullopt, true);
        break;
    case HELP_KEY:
    case HELP_PARTIALKEY:
        // The keyword's text lies in the caller's memory, which a DWORD cannot name here:
        // the search opens for the user to type it.
        if (ShowTopic(p.file, std::nullopt, true))
            RunButton(kSearch);
        break;
    case HELP_FORCEFILE:
    case HELP_INDEX:
    default:
        ShowTopic(p.file, std::nullopt, true);
        break;
    }
    // A help program that could show nothing ends, as it came, with the request.
    if (v.topic < 0 && IsWindow(v.frame))
        DestroyWindow(v.frame);
}

// ---- the frame -----------------------------------------------------------------------------

// The width of a button for its text: the access-key mark is not drawn.
int ButtonWidth(HDC dc, const char* text) {
    std::string shown;
    for (const char* p = text; *p; ++p)
        if (*p != '\x1e')
            shown += *p;
    // Eight pixels on each side of the text, and at least 40 in all: a text 20 wide gives 40, one
    // 50 wide gives 66.
    return std::max(40, int(LOWORD(GetTextExtent(dc, shown.c_str(), int(shown.size())))) + 16);
}

void CreateChildren(HWND frame) {
    Viewer& v = V();
    HDC dc = GetDC(frame);
    int x = 4;
    for (int i = 0; i < kButtonCount; ++i) {
        int width = ButtonWidth(dc, kButtonTexts[i]);
        v.buttons[i] = CreateWindow("Button", kButtonTexts[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, kButtonTop,
                                    width, kButtonHeight, frame, HMENU(WORD(kFirstButtonId + i)), g_instance, nullptr);
        x += width + 2;
    }
    ReleaseDC(frame, dc);
    // The size of 10 by 10 is provisional; the frame's WM_SIZE stretches the pane over the area
    // below the buttons.
    v.pane = CreateWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 0, kButtonBarHeight, 10, 10,
                          frame, HMENU(WORD(1)), g_instance, nullptr);
    // Nothing is shown yet, so the buttons start out disabled.
    UpdateButtons();
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The registered message's number is known only at run time and cannot be a case label. The
    // test for 0 matters when registration failed: a plain WM_NULL would then be taken for a
    // request.
    if (msg != 0 && msg == g_requestMessage)
        return TakeRequest(HWND(WORD(wParam)), lParam);
    switch (msg) {
    case WM_CREATE:
        // Stored here because CreateWindow has not returned yet, and code run during creation may
        // already need the handle.
        V().frame = hwnd;
        CreateChildren(hwnd);
        return 0;
    case WM_SIZE:
        // A minimized frame has no useful client size, so the pane keeps its own. In a frame lower
        // than the button bar the height would turn negative, hence the 0.
        if (wParam != SIZE_MINIMIZED && V().pane)
            MoveWindow(V().pane, 0, kButtonBarHeight, LOWORD(lParam), std::max(0, int(HIWORD(lParam)) - kButtonBarHeight),
                       TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(V().pane);
        return 0;
    case WM_INITMENUPOPUP: {
        HMENU menu{WORD(wParam)};
        UINT state = CurrentTopic() ? MF_ENABLED : MF_GRAYED;
        // This runs for whichever menu is opening; one without these ids is left unchanged.
        EnableMenuItem(menu, IDM_COPY, state);
        EnableMenuItem(menu, IDM_DEFINE, state);
        return 0;
    }
    case WM_COMMAND:
        if (wParam >= kFirstButtonId && wParam < kFirstButtonId + unsigned(kButtonCount)) {
            RunButton(ButtonIndex(wParam - kFirstButtonId));
        } else if (wParam >= IDM_BOOKMARK && wParam < IDM_BOOKMARK + V().bookmarks.size()) {
            // A copy, so the place does not depend on the list while the topic is being shown.
            Place mark = V().bookmarks[wParam - IDM_BOOKMARK];
            ShowTopic(mark.file, mark.context, true);
        } else {
            switch (wParam) {
            case IDM_OPEN: OpenOtherFile(); break;
            case IDM_EXIT: DestroyWindow(hwnd); break;
            case IDM_COPY: CopyTopic(); break;
            case IDM_DEFINE: DefineBookmark(); break;
            case IDM_HELPONHELP: ShowTopic(HelpOnHelpFile(), std::nullopt, true); break;
            case IDM_ABOUT: MessageBox(hwnd, kAboutText, kCaption, MB_OK | MB_ICONINFORMATION); break;
            default: break;
            }
        }
        return 0;
    case kRunRequests:
        // One message empties the whole queue, and the messages posted for the other requests then
        // find nothing to do. Each request is taken off before it runs, because a message box or
        // dialog has its own message loop and can bring this case in again. The window test ends
        // the loop once a request has destroyed the frame.
        while (!V().pending.empty() && IsWindow(hwnd)) {
            Pending p = std::move(V().pending.front());
            V().pending.pop_front();
            RunRequest(p);
        }
        return 0;
    case WM_DESTROY:
        // Ends the GetMessage loop in ViewerMain, and with it the program.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

bool RegisterFrameClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &FrameProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(kViewerIcon));
    wc.hbrBackground = HBRUSH(WORD(COLOR_BTNFACE + 1));
    wc.lpszClassName = kViewerClass;
    return RegisterClass(&wc) != 0;
}

int PASCAL ViewerMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    // The instance, the request message and both window classes must be ready before the frame is
    // created, because WM_CREATE arrives inside CreateWindow and makes the buttons and the pane.
    g_instance = instance;
    V().cmdShow = cmdShow;
    g_requestMessage = RegisterWindowMessage(kRequestMessage);
    if (!RegisterFrameClass(instance) || !RegisterPaneClass(instance))
        return 0;
    // Beside the program's window on the right, as wide as the screen allows.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen of 640 by 480 this gives 432 by 400, placed at x = 640 - 432 - 8 = 200. Smaller
    // screens shrink the window instead of pushing it over the edge.
    const int width = std::min(432, screenWidth - 16), height = std::min(400, screenHeight - 48);
    // Hidden until a topic is shown: a request that shows nothing leaves no window behind.
    HWND frame = CreateWindow(kViewerClass, kCaption, WS_OVERLAPPEDWINDOW, screenWidth - width - 8, 32, width, height,
                              HWND(), BuildMenu(), instance, nullptr);
    if (!frame)
        return 0;
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UnregisterClass(kPaneClass, instance);
    UnregisterClass(kViewerClass, instance);
    return int(msg.wParam);
}

}  // namespace

Viewer& V() { return g_viewer; }

// The shown topic, or null while no file is open or none has been chosen. The pointer leads into
// the open file, so it must not be kept across a call that may load another.
const HelpTopic* CurrentTopic() {
    const Viewer& v = V();
    if (!v.file || v.topic < 0 || v.topic >= int(v.file->topics.size()))
        return nullptr;
    return &v.file->topics[std::size_t(v.topic)];
}

// The way to a topic for requests, menu, buttons and jumps. Returns false, with the old topic
// still shown, when the file cannot be loaded. An unknown context is reported, but the contents
// topic is shown in its place and the result is true.
bool ShowTopic(const std::string& file, std::optional<DWORD> context, bool remember) {
    // Taken before LoadFile, which may replace the path and the topics it is made from.
    std::optional<Place> before = CurrentPlace();
    if (!LoadFile(file))
        return false;
    Viewer& v = V();
    int index = v.file->IndexOf(context.value_or(ContentsOf(v.path)));
    if (index < 0) {
        Message(kTopicNotFound);
        index = v.file->IndexOf(ContentsOf(v.path));
    }
    const HelpTopic& next = v.file->topics[std::size_t(index)];
    // Showing the same place again adds nothing to the back list, so Back does not seem to stand
    // still. Back itself passes false for remember, or it would return to the topic just left.
    if (remember && before && !(before->file == v.path && before->context == next.context))
        v.back.push_back(*before);
    Display(index);
    return true;
}

// An index out of range, such as the -1 for no chosen jump, does nothing. The context is passed by
// value, since showing the topic replaces the list of jumps.
void FollowJump(int jump) {
    const Viewer& v = V();
    if (jump < 0 || jump >= int(v.layout.jumps.size()))
        return;
    ShowTopic(v.path, v.layout.jumps[std::size_t(jump)].context, true);
}

bool ButtonEnabled(ButtonIndex button) {
    const Viewer& v = V();
    const bool shown = CurrentTopic() != nullptr;
    switch (button) {
    case kContents:
    case kSearch: return shown;
    case kBack: return !v.back.empty();
    case kHistory: return !v.history.empty();
    // Browsing does not wrap round: in a file of five topics, Previous is off at index 0 and Next
    // at index 4.
    case kPrevious: return shown && v.topic > 0;
    case kNext: return shown && v.topic + 1 < int(v.file->topics.size());
    default: return false;
    }
}

// Keys and requests come here without going through the button windows, so the enabled state is
// tested again. The cases below rely on it: Back needs a non-empty list, Next and Previous a
// neighbour.
void RunButton(ButtonIndex button) {
    if (!ButtonEnabled(button))
        return;
    Viewer& v = V();
    switch (button) {
    case kContents:
        ShowTopic(v.path, std::nullopt, true);
        break;
    case kSearch: {
        std::vector<std::string> titles;
        for (const HelpTopic& t : v.file->topics)
            titles.push_back(t.title);
        // The titles are in file order, so the chosen position is also the topic's index.
        if (std::optional<std::size_t> chosen = ChooseFromList(v.frame, kSearchCaption, titles, true))
            ShowTopic(v.path, v.file->topics[*chosen].context, true);
        break;
    }
    case kBack: {
        Place place = v.back.back();
        v.back.pop_back();
        // The place is already off the list. If its file cannot be loaded, Display does not run,
        // and the Back button may have to be disabled here.
        if (!ShowTopic(place.file, place.context, false))
            UpdateButtons();
        break;
    }
    case kHistory: {
        std::vector<std::string> titles;
        // Topics of other files carry the file's name in brackets, to tell apart equal titles.
        for (const Place& p : v.history)
            titles.push_back(p.file == v.path ? p.title : p.title + " (" + FileNameOf(p.file) + ")");
        std::vector<Place> places = v.history;  // the history changes as a topic is shown
        if (std::optional<std::size_t> chosen = ChooseFromList(v.frame, kHistoryCaption, titles, false))
            ShowTopic(places[*chosen].file, places[*chosen].context, true);
        break;
    }
    case kPrevious:
    case kNext:
        ShowTopic(v.path, v.file->topics[std::size_t(v.topic + (button == kNext ? 1 : -1))].context, true);
        break;
    default:
        break;
    }
    // A click leaves the focus on the button, so it goes back to the pane for the scrolling keys
    // and letters. The frame may have been destroyed while a list was open, hence the test.
    if (IsWindow(v.pane))
        SetFocus(v.pane);
}

ModuleDesc ViewerModule() {
    ModuleDesc desc;
    desc.name = kViewerModule;
    desc.winMain = &ViewerMain;
    return desc;
}

}  // namespace win16::help
