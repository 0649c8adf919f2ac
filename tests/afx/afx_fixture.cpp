/*
 * Runs a test's body as the InitInstance of an application inside a platform task and records what
 * happens around it. ResetWithModule clears the records and registers the module, which must be
 * done before Start can launch it by name; Start then runs the body and returns once the platform
 * is idle. The application, the host handlers and the task handler write to variables shared by
 * the whole file, which the test reads afterwards. MapTestDrive adds a temporary C: drive and, on
 * request, a silent help program.
 */
#include "afx_fixture.h"

#include "win16/controls/controls.h"
#include "win16/help/request.h"
#include "win16/help/viewer.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace afxtest {
namespace {

// Not cleared by ResetWithModule, so SetBody may be called before or after it. A body stays in
// force until the next SetBody, and whatever it captured by reference must still exist at each
// Start.
Body g_body;
std::vector<int> g_ended;

std::string g_appTrace;
bool g_appHandlesHelp = true;
std::vector<std::string> g_hostTrace;

// Upper case, without prefix or leading zeros: 0x10 becomes "10" and 0 becomes "0".
std::string HexWord(DWORD v) {
    char text[16];
    std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(v));
    return text;
}

void AppCommand(UINT nID) {
    char text[16];
    std::snprintf(text, sizeof text, "app(%04X) ", nID);
    g_appTrace += text;
}

class CTestApp : public CWinApp {
public:
    // Without a body the answer is FALSE, which ends the instance before its message loop.
    BOOL InitInstance() override { return g_body ? g_body() : FALSE; }
    BOOL OnCmdMsg(UINT nID, int nCode, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        // Answered before the map is searched, so the framework sees ID_HELP as unhandled although
        // the map below binds it.
        if (nID == ID_HELP && !g_appHandlesHelp)
            return FALSE;
        return CWinApp::OnCmdMsg(nID, nCode, pHandlerInfo);
    }
    void OnAppOnly() { AppCommand(ID_APP_ONLY); }
    void OnFrameAndApp() { AppCommand(ID_FRAME_AND_APP); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
    ON_COMMAND(ID_FRAME_AND_APP, OnFrameAndApp)
    // The help commands as a program binds them.
    ON_COMMAND(ID_HELP_INDEX, CWinApp::OnHelpIndex)
    ON_COMMAND(ID_HELP_USING, CWinApp::OnHelpUsing)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
    ON_COMMAND(ID_DEFAULT_HELP, CWinApp::OnHelpIndex)
END_MESSAGE_MAP()

AFX_APP_ENTRY(CTestApp, theApp, TestWinMain)

}  // namespace

void SetBody(Body body) { g_body = std::move(body); }

std::string& AppTrace() { return g_appTrace; }
void SetAppHandlesHelp(bool handles) { g_appHandlesHelp = handles; }
std::vector<std::string>& HostTrace() { return g_hostTrace; }

void ResetWithModule(std::vector<win16::Resource> resources) {
    // The reset comes first, so that the classes, handlers and module set up below belong to the
    // fresh platform.
    win16::ResetPlatform();
    // The window manager will register the built-in controls itself; a second
    // registration changes nothing.
    win16::RegisterBuiltinControls();
    g_ended.clear();
    g_appTrace.clear();
    g_appHandlesHelp = true;
    g_hostTrace.clear();
    win16::HostEventHandlers events;
    events.messageBox = [](const std::string& caption, const std::string& text, UINT style) {
        g_hostTrace.push_back("msgbox(" + caption + "|" + text + "|" + HexWord(style) + ")");
    };
    events.winHelp = [](const std::string& file, UINT command, DWORD data) {
        g_hostTrace.push_back("winhelp(" + file + "|" + HexWord(command) + "|" + HexWord(data) + ")");
    };
    win16::SetHostEventHandlers(events);
    win16::SetTaskEndedHandler([](int task, const std::string& module) {
        // Other programs, such as the help program, end tasks too; those are not counted.
        if (module == "AFXTEST")
            g_ended.push_back(task);
    });
    win16::ModuleDesc module;
    module.name = "AFXTEST";
    module.resources = std::move(resources);
    module.winMain = &TestWinMain;
    win16::RegisterModule(std::move(module));
}

// Idle does not mean ended: an instance whose body returned TRUE may still be waiting in its
// message loop when this returns. EndedTasks tells the two apart.
int Start(const std::string& dosPath) {
    int task = win16::StartProgram("AFXTEST", dosPath, SW_SHOWNORMAL);
    win16::RunUntilIdle();
    return task;
}

const std::vector<int>& EndedTasks() { return g_ended; }

std::string Leftovers() {
    std::string held;
    for (int kind = 0; kind < win16::kHeldKinds; ++kind) {
        long n = win16::HeldBy("AFXTEST", win16::Held(kind));
        if (n)
            held += std::string(held.empty() ? "" : " ") + win16::HeldName(win16::Held(kind)) + "=" +
                    std::to_string(n);
    }
    return held;
}

// A string lies in block id / 16 + 1 at slot id % 16: number 130 gives block 9, slot 2. The other
// 15 slots are single zero length bytes. The length is one byte, so the text may have at most 255
// bytes; no terminator is stored.
win16::Resource StringTable(UINT id, const std::string& text) {
    win16::Resource r;
    r.type = RT_STRING;
    r.id = WORD((id >> 4) + 1);
    for (UINT i = 0; i < 16; ++i) {
        if (i == (id & 15)) {
            r.data.push_back(BYTE(text.size()));
            r.data.insert(r.data.end(), text.begin(), text.end());
        } else {
            r.data.push_back(0);
        }
    }
    return r;
}

win16::Resource MenuResource(WORD id, const std::vector<win16::MenuItemTemplate>& items) {
    win16::Resource r;
    r.type = RT_MENU;
    r.id = id;
    r.data = win16::BuildMenuTemplate(items);
    return r;
}

win16::Resource AccelResource(WORD id, const std::vector<win16::AccelEntry>& entries) {
    win16::Resource r;
    r.type = RT_ACCELERATOR;
    r.id = id;
    r.data = win16::BuildAcceleratorTable(entries);
    return r;
}

win16::Resource DialogResource(WORD id, const win16::DialogTemplate& dialog) {
    win16::Resource r;
    r.type = RT_DIALOG;
    r.id = id;
    r.data = win16::BuildDialogTemplate(dialog);
    return r;
}

// The folder of the last MapTestDrive, removed by the next one and at the program's end.
struct TestDrive {
    std::filesystem::path root;
    // Uses the overload that reports errors instead of throwing, because the destructor calls this
    // too and an exception there would end the program. Clearing the path makes a repeated call
    // harmless.
    void Remove() {
        std::error_code ignored;
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
        root.clear();
    }
    ~TestDrive() { Remove(); }
};
TestDrive g_drive;

namespace {

// The help program as the framework's tests need it: it takes every request and shows
// nothing, and HELP_QUIT ends it. What the help window shows is the help program's tests'.
LRESULT CALLBACK QuietHelpProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The message number is given out at run time, so it can't be a case label.
    if (msg == RegisterWindowMessage(win16::help::kRequestMessage)) {
        HGLOBAL mem{WORD(lParam)};
        // The lock may yield null; the request is then answered like the others but can't end the
        // program.
        const auto* request = static_cast<const win16::help::HelpRequest*>(GlobalLock(mem));
        // Posted, so that the sender gets its TRUE before the window closes.
        if (request && request->command == HELP_QUIT)
            PostMessage(hwnd, WM_CLOSE, 0, 0);
        GlobalUnlock(mem);
        return TRUE;
    }
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int PASCAL QuietHelpMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &QuietHelpProc;
    wc.hInstance = instance;
    wc.lpszClassName = win16::help::kViewerClass;
    if (!RegisterClass(&wc) || !CreateWindow(win16::help::kViewerClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                             HWND(), HMENU(), instance, nullptr))
        return 0;
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    // The loop ends only after WM_DESTROY, so the window is gone when its class is unregistered.
    UnregisterClass(win16::help::kViewerClass, instance);
    return 0;
}

}  // namespace

void MapTestDrive(bool withHelpProgram) {
    g_drive.Remove();
    // An array, because mkdtemp writes the name it chose over the X characters.
    char pattern[] = "/tmp/afx_drive_XXXXXX";
    if (!mkdtemp(pattern))
        return;
    std::filesystem::path root = pattern;
    g_drive.root = root;
    std::filesystem::create_directories(root / "WINDOWS");
    if (withHelpProgram) {
        // The file only has to exist; the code that runs is QuietHelpMain, reached through the
        // resolver below.
        std::ofstream(root / "WINDOWS" / "WINHELP.EXE") << "MZ";
        // The module may still be registered from an earlier call without a platform reset in
        // between.
        if (!win16::FindModule(win16::help::kViewerModule))
            win16::RegisterModule({win16::help::kViewerModule, {}, &QuietHelpMain});
        win16::SetProgramResolver([](const std::string& path) {
            return path == "C:\\WINDOWS\\WINHELP.EXE" ? std::string(win16::help::kViewerModule) : std::string();
        });
    }
    win16::dos::UnmapAllDrives();
    win16::dos::MapDrive('C', root);
    win16::dos::SetWindowsDirectory("C:\\WINDOWS");
}

}  // namespace afxtest
