/*
 * Runs a small program named DLGTEST on the emulated platform and lets a test drive its dialogs
 * from outside. SetUp registers the module with its icons, menu and dialog template; Run stores
 * the test's body and starts the program, whose TestMain creates the owner window, calls the body
 * and then pumps messages. The two window procedures take their answers from the shared log and
 * write what they receive into it. A test therefore sets the log's answers after SetUp and before
 * the action that needs them. Key and Click post input and let the program run until it is idle,
 * so results can be checked as soon as they return.
 */
#include "dialog_fixture.h"

#include "shell_fixtures.h"

#include "win16/host.h"

#include <cstdio>

namespace dlgtest {

namespace {

// Carries the body from Run to TestMain, since StartProgram has no argument for it. SetUp and
// TearDown clear it so that no body outlives its test.
std::function<void(HINSTANCE, HWND)> s_body;
HWND s_owner;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CTLCOLOR:
        // The high word of lParam tells what kind of window is being painted; the low word of
        // wParam is its device context.
        Log().ownerCtlColors.push_back(HIWORD(lParam));
        if (Log().ownerBrush) {
            SetBkColor(HDC(WORD(wParam)), kGrey);
            SetTextColor(HDC(WORD(wParam)), RGB(0, 0, 0));
            // The brush handle is the message's result and paints the background. Without a brush,
            // the message goes on to DefWindowProc.
            return Log().ownerBrush.value();
        }
        break;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        // Noted and then passed on, so DefWindowProc still decides the answer to the end of the
        // session.
        Log().ownerMessages.push_back(msg);
        break;
    case kPing:
        Log().ownerMessages.push_back(msg);
        // A fixed value that a sender can recognise as this procedure's answer.
        return 42;
    case kDestroyPopup:
        // The popup is looked up when the message arrives, so a test can destroy a dialog without
        // knowing its handle. kEndPopup does the same through EndDialog, with wParam as the
        // dialog's result.
        DestroyWindow(GetLastActivePopup(hwnd));
        return 0;
    case kEndPopup:
        EndDialog(GetLastActivePopup(hwnd), int(wParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int TestMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int cmdShow) {
    // The class is registered by the first instance alone; a later one finds it already there.
    if (!previous) {
        WNDCLASS wc;
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = instance;
        // A system colour can stand in for a brush as its index plus 1, which keeps it apart from
        // a null handle.
        wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
        wc.lpszClassName = "DlgOwner";
        RegisterClass(&wc);
    }
    HWND owner = CreateWindow("DlgOwner", "Owner", WS_OVERLAPPEDWINDOW, 40, 30, 500, 360, HWND(), HMENU(),
                              instance, nullptr);
    s_owner = owner;
    ShowWindow(owner, cmdShow);
    UpdateWindow(owner);
    // The body runs after the owner is shown and before the main loop. If it opens a modal dialog,
    // it stays in here until that dialog ends, and the loop below starts afterwards.
    if (s_body)
        s_body(instance, owner);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

// Builds the log line for the two messages that TestDlgProc records, and gives an empty string for
// others. The focus is written as a control id because window handles may differ from run to run.
std::string Describe(UINT msg, WPARAM wParam, LPARAM lParam) {
    char buffer[96];
    switch (msg) {
    case WM_INITDIALOG:
        std::snprintf(buffer, sizeof buffer, "WM_INITDIALOG focus=%d param=%ld",
                      GetDlgCtrlID(HWND(WORD(wParam))), long(lParam));
        return buffer;
    case WM_COMMAND:
        std::snprintf(buffer, sizeof buffer, "WM_COMMAND %u", unsigned(wParam));
        return buffer;
    }
    return {};
}

}  // namespace

// One object for the whole process, shared by the tests and both window procedures. SetUp
// overwrites it in place, so references to it stay valid but their contents start afresh.
DialogLog& Log() {
    static DialogLog log;
    return log;
}

// Position and size are in dialog units. They are narrowed to 16 bits without a check, so callers
// must stay within that range.
win16::DialogItemTemplate Item(BYTE classByte, WORD id, DWORD style, int x, int y, int cx, int cy, std::string text) {
    win16::DialogItemTemplate item;
    item.classByte = classByte;
    item.className = win16::DialogClassName(classByte);
    item.id = id;
    item.style = style;
    item.x = INT16(x);
    item.y = INT16(y);
    item.cx = INT16(cx);
    item.cy = INT16(cy);
    item.text.text = std::move(text);
    return item;
}

win16::DialogTemplate AboutTemplate() {
    using namespace win16;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 16;
    t.y = 16;
    t.cx = 214;
    t.cy = 56;
    t.caption = "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8f\xee\x95\xf1";  // バージョン情報
    t.pointSize = 10;
    t.faceName = "System";
    constexpr DWORD kGroupChild = WS_CHILD | WS_VISIBLE | WS_GROUP;
    DialogItemTemplate icon = Item(kDialogClassStatic, 0xFFFF, kGroupChild | SS_ICON, 8, 8, 18, 20, "");
    // An icon control's text is a resource number rather than a string; 2 is one of the two icons
    // that SetUp registers.
    icon.text = ResourceName{"", 2, true};
    t.items.push_back(icon);
    t.items.push_back(Item(kDialogClassStatic, 0xFFFF, kGroupChild | SS_LEFT, 53, 6, 107, 8, "Kestrilon  Version 1.05"));
    t.items.push_back(Item(kDialogClassStatic, 0xFFFF, kGroupChild | SS_LEFT, 37, 22, 140, 8, "Copyright \x1E" "A test"));
    // Copied from the first icon, so it keeps the style, size and numeric form of the text; the
    // column and the icon's number are what change.
    DialogItemTemplate logo = icon;
    logo.x = 188;
    logo.text.number = 101;
    t.items.push_back(logo);
    t.items.push_back(Item(kDialogClassButton, IDOK, kGroupChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 82, 38,
                           50, 14, "OK"));
    return t;
}

// The tab stops that can be reached are OK, Cancel and Browse, in this order, with OK as the
// default button. The template has no WS_VISIBLE, so tests that need a shown dialog add it.
win16::DialogTemplate ButtonsTemplate() {
    using namespace win16;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 10;
    t.y = 10;
    t.cx = 200;
    t.cy = 80;
    t.caption = "Buttons";
    t.items.push_back(Item(kDialogClassStatic, 0xFFFF, WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 4, 100, 8, "\x1E" "Name:"));
    t.items.push_back(Item(kDialogClassButton, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                           140, 4, 50, 14, "OK"));
    t.items.push_back(Item(kDialogClassButton, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 140, 22,
                           50, 14, "Cancel"));
    t.items.push_back(Item(kDialogClassButton, 100, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 140, 40, 50,
                           14, "\x1E" "Browse"));
    // Not a tab stop, and disabled: Tab passes over both.
    t.items.push_back(Item(kDialogClassButton, 101, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 80, 40, 50, 14, "Plain"));
    t.items.push_back(Item(kDialogClassButton, 102, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON,
                           80, 60, 50, 14, "Off"));
    return t;
}

BOOL CALLBACK TestDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETMINMAXINFO:
    case WM_NCCREATE:
    case WM_CREATE:
        // The window's creation happens before the dialog procedure is installed.
        Log().lines.push_back("too early: " + win16::MessageName(msg));
        return FALSE;
    case WM_INITDIALOG:
        Log().lines.push_back(Describe(msg, wParam, lParam));
        // An id of 0 leaves the focus alone. With another id a test can combine its own focus with
        // an initResult of FALSE, which tells the dialog manager not to move it.
        if (Log().initFocus)
            SetFocus(GetDlgItem(hwnd, Log().initFocus));
        return Log().initResult;
    case WM_COMMAND:
        Log().lines.push_back(Describe(msg, wParam, lParam));
        // Any button's command closes the dialog with the control's id as its result, unless the
        // test has switched this off to send several commands.
        if (Log().endOnCommand)
            EndDialog(hwnd, int(wParam));
        return TRUE;
    case WM_CTLCOLOR:
        Log().ctlColors.push_back(HIWORD(lParam));
        if (Log().dialogBrush) {
            SetBkColor(HDC(WORD(wParam)), kGrey);
            SetTextColor(HDC(WORD(wParam)), RGB(0, 0, 0));
            // For WM_CTLCOLOR the dialog procedure returns the brush itself in place of TRUE, and
            // FALSE asks for the default colours.
            return BOOL(Log().dialogBrush.value());
        }
        return FALSE;
    }
    return FALSE;
}

void DialogTest::SetUp() {
    PlatformTest::SetUp();
    win16::SetScreenSize(640, 480);
    // Comes before anything a test sets up, so settings made ahead of SetUp are lost.
    Log() = DialogLog();
    s_body = nullptr;
    s_owner = HWND();
    win16::ModuleDesc module;
    module.name = "DLGTEST";
    module.winMain = TestMain;
    using shell_test::Solid;
    using win16::shell::EncodeImage;
    using win16::shell::ImageFormat;
    module.resources = win16::shell::MakeIconResources(
        {{2, "", {EncodeImage(Solid(0x008000), ImageFormat::Bpp4)}},
         {101, "", {EncodeImage(Solid(0x000080), ImageFormat::Bpp4)}}},
        10);
    win16::Resource about;
    // Number 100 holds the same AboutTemplate that other tests pass from memory, so loading by
    // name and by pointer lead to the same dialog.
    about.type = RT_DIALOG;
    about.id = 100;
    about.data = win16::BuildDialogTemplate(AboutTemplate());
    module.resources.push_back(about);
    // Menu 5: one popup with one item, for dialogs with a menu bar.
    win16::MenuItemTemplate exit;
    exit.id = 9;
    exit.text = "Exit";
    win16::MenuItemTemplate file;
    file.flags = MF_POPUP;
    file.text = "File";
    file.items.push_back(exit);
    win16::Resource menu;
    menu.type = RT_MENU;
    menu.id = 5;
    menu.data = win16::BuildMenuTemplate({file});
    module.resources.push_back(menu);
    ASSERT_TRUE(win16::RegisterModule(module));
    win16::HostEventHandlers events;
    // The handlers capture this fixture, so TearDown has to remove them before the object goes
    // away.
    events.dialog = [this](const std::string& caption) { m_events.push_back("dialog " + caption); };
    events.messageBox = [this](const std::string& caption, const std::string& text, UINT style) {
        char flags[16];
        // Four hexadecimal digits keep the style at a fixed width in the event line.
        std::snprintf(flags, sizeof flags, "%04x", style);
        m_events.push_back("msgbox " + caption + "|" + text + "|" + flags);
    };
    win16::SetHostEventHandlers(std::move(events));
}

void DialogTest::TearDown() {
    win16::SetHostEventHandlers({});
    s_body = nullptr;
    PlatformTest::TearDown();
}

// Returns once the program has nothing left to do, which includes waiting inside a modal dialog.
// Code after the modal call in the body runs later, when the test's input ends the dialog.
void DialogTest::Run(std::function<void(HINSTANCE, HWND)> body) {
    s_body = std::move(body);
    m_task = win16::StartProgram("DLGTEST", "C:\\DLGTEST.EXE", SW_SHOWNORMAL);
    ASSERT_NE(m_task, 0);
    win16::RunUntilIdle();
}

HWND DialogTest::Owner() const { return s_owner; }

bool DialogTest::TaskRunning() const {
    // Looks for the task that Run started among the live ones; a program that has left its main
    // loop is no longer listed.
    for (const win16::TaskInfo& t : win16::Tasks())
        if (t.task == m_task)
            return true;
    return false;
}

void DialogTest::Key(WORD vk, bool shift, bool alt) {
    // The modifiers go down before the key and come up after it, nested as on a real keyboard:
    // Alt, Shift, key, Shift, Alt.
    if (alt)
        win16::PostKeyEvent(VK_MENU, true);
    if (shift)
        win16::PostKeyEvent(VK_SHIFT, true);
    win16::PostKeyEvent(vk, true);
    // Keys that produce a character need a second event beside the key itself. Letters are sent in
    // lower case unless Shift is held, so 'B' becomes 'b'; arrows and function keys have no
    // character.
    if (vk == VK_SPACE || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE)
        win16::PostCharEvent(BYTE(vk == VK_SPACE ? ' ' : vk == VK_TAB ? '\t' : vk == VK_RETURN ? '\r' : 0x1B));
    else if (vk >= 'A' && vk <= 'Z')
        win16::PostCharEvent(BYTE(shift ? vk : vk - 'A' + 'a'));
    win16::PostKeyEvent(vk, false);
    if (shift)
        win16::PostKeyEvent(VK_SHIFT, false);
    if (alt)
        win16::PostKeyEvent(VK_MENU, false);
    win16::RunUntilIdle();
}

void DialogTest::ClickAt(POINT screen) {
    win16::PostMouseMove(screen);
    win16::PostMouseButton(win16::MouseButton::Left, true, screen);
    win16::PostMouseButton(win16::MouseButton::Left, false, screen);
    win16::AdvanceClock(1000);  // never a double click with the next one
    win16::RunUntilIdle();
}

void DialogTest::Click(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    // Aims at the middle of the control, in screen coordinates, and narrows the sums to the 16-bit
    // fields of POINT.
    ClickAt(POINT{INT16((r.left + r.right) / 2), INT16((r.top + r.bottom) / 2)});
}

// Searches the children of whichever window is active now, so it also reaches the buttons of a
// message box, whose handle a test doesn't have. Without a match the handle is null; with
// duplicate ids the first one is returned.
HWND DialogTest::ActiveChild(int id) const {
    for (const win16::WindowInfo& c : ActiveChildren())
        if (c.id == id)
            return c.hwnd;
    return HWND();
}

std::vector<win16::WindowInfo> DialogTest::ActiveChildren() const {
    return win16::DescribeWindow(GetActiveWindow()).children;
}

}  // namespace dlgtest
