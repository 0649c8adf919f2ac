// Program Manager watched from another program the way Kestrilon watches it: a procedure of
// the watcher's replaces the client's, runs in Program Manager's task with the watcher's
// globals, reports creations by a posted message and destructions by a sent one, and
// closes the watcher when the client is destroyed.
#include "platform/progman/control.h"
#include "scratch_drive.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/instance.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_CHILD_CREATED = WM_USER;
constexpr UINT WM_CHILD_DESTROYED = WM_USER + 1;

// What the watcher saw, in order (read by the test after the tasks are idle).
std::vector<std::string> g_seen;

// WatcherMain fills these before its message loop starts. WatchClientProc needs the watcher's
// handle to report to and the old procedure to pass messages on to; WatcherProc needs the client's
// handle and the old procedure to undo the hook.
win16::Global<HWND> g_hwndWatcher;
win16::Global<HWND> g_hwndClient;
win16::Global<WNDPROC> g_pfnClientProc;

// Called at WM_DESTROY, which a window gets before its children are destroyed, so the groups still
// open are counted.
int GroupsAlive(HWND client) {
    int n = 0;
    for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        n += IsWindow(h) ? 1 : 0;
    return n;
}

std::string TitleOf(HWND hwnd) {
    char text[64] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// Reports first, then hands each message, reported or not, to the client's own procedure. At
// WM_DESTROY the hook has already been taken off by then, but g_pfnClientProc keeps its value, so
// that message still reaches the old procedure.
LRESULT CALLBACK WatchClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        g_seen.push_back("client destroyed with " + std::to_string(GroupsAlive(hwnd)) + " groups");
        SendMessage(g_hwndWatcher, WM_CLOSE, 0, 0);
    } else if (msg == WM_PARENTNOTIFY && wParam == WM_CREATE) {
        // The low word of lParam is the child's handle. Posted, so the title is read only when the
        // watcher's task next runs.
        PostMessage(g_hwndWatcher, WM_CHILD_CREATED, LOWORD(lParam), 0);
    } else if (msg == WM_PARENTNOTIFY && wParam == WM_DESTROY) {
        // Sent, because the child is a window only until this notification is done; a posted
        // report would find it gone.
        SendMessage(g_hwndWatcher, WM_CHILD_DESTROYED, LOWORD(lParam), 0);
    }
    return CallWindowProc(g_pfnClientProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK WatcherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CHILD_CREATED:
        g_seen.push_back("created " + TitleOf(HWND(wParam)));
        return 0;
    case WM_CHILD_DESTROYED:
        g_seen.push_back("destroyed " + TitleOf(HWND(wParam)) +
                         (IsWindow(HWND(wParam)) ? " while it exists" : " after it went"));
        return 0;
    case WM_CLOSE:
        // Program Manager's own procedure goes back before its client is gone.
        SetWindowLong(g_hwndClient, GWL_WNDPROC, g_pfnClientProc.get());
        g_seen.push_back("watcher closed");
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        // Ends the GetMessage loop in WatcherMain, and with it the task.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int PASCAL WatcherMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc;
    wc.lpfnWndProc = WNDPROC(&WatcherProc);
    wc.hInstance = instance;
    wc.lpszClassName = "Watcher";
    RegisterClass(&wc);
    g_hwndWatcher = CreateWindow("Watcher", "Watcher", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(),
                                 HMENU(), instance, nullptr);
    HWND progman = FindWindow("Progman", nullptr);
    for (HWND h = GetWindow(progman, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char name[16];
        if (GetClassName(h, name, sizeof name) && lstrcmp(name, "MDIClient") == 0)
            g_hwndClient = h;
    }
    if (!g_hwndClient.get())
        return 1;
    // The replaced procedure comes back as the result; it is kept for CallWindowProc and for the
    // restore at WM_CLOSE.
    g_pfnClientProc = WNDPROC(SetWindowLong(g_hwndClient, GWL_WNDPROC, WNDPROC(&WatchClientProc)));
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    return 0;
}

TEST(ProgmanWatched, AWatcherSeesEveryGroupComeAndGoAndClosesBeforeTheClientGoes) {
    win16::ResetPlatform();
    harness::ScratchDrive drive("progman-watch");
    std::vector<std::string> ended;
    win16::SetTaskEndedHandler(
        [&](int, const std::string& module) { ended.push_back(module); });
    ASSERT_TRUE(progman::RegisterModule());
    win16::ModuleDesc watcher;
    watcher.name = "WATCHER";
    watcher.winMain = &WatcherMain;
    ASSERT_TRUE(win16::RegisterModule(watcher));
    g_seen.clear();

    ASSERT_NE(progman::Start(), 0);
    // WatcherMain looks for the client once and gives up with 1 if there is none, so Program
    // Manager must be idle with its windows made before the watcher starts.
    win16::RunUntilIdle();
    ASSERT_NE(win16::StartProgram("WATCHER", "C:\\WATCHER.EXE", SW_SHOWNORMAL), 0);
    win16::RunUntilIdle();
    ASSERT_TRUE(progman::NewGroup("New", false));
    ASSERT_TRUE(progman::CloseGroup("New"));
    ASSERT_TRUE(progman::Exit());

    EXPECT_EQ(g_seen, (std::vector<std::string>{
                          "created New", "destroyed New while it exists",
                          "client destroyed with 4 groups", "watcher closed"}));
    // Which task ends first is not checked, so the names are sorted.
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<std::string>{"PROGMAN", "WATCHER"}));
    // The handler holds a reference to the local `ended`, so it is removed before the test
    // returns.
    win16::SetTaskEndedHandler(nullptr);
    win16::ResetPlatform();
}

}  // namespace
