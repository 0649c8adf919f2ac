// One program watching another's windows, the way a utility hooks a shell: its procedure
// on the other's client window hears of children coming and going, and when the client
// window is destroyed it closes its own main window, which gives the client its procedure
// back, all before the owner's procedure sees WM_DESTROY.
#include "msg_recorder.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/instance.h"
#include "win16/win16.h"

#include <string>
#include <vector>

namespace {

using namespace msgtest;

std::vector<std::string> s_events;  // what both programs saw, in order

enum : UINT {
    kNewChild = WM_USER,   // shell: create a child of the client (lParam: id)
    kKillChild,            // shell: destroy the child with that id
    kAttach,               // watcher: hook the window in wParam
    kChildCreated,         // watcher's main window, posted: wParam is the child
    kChildDestroyed,       // watcher's main window, sent: wParam is the child
};

// ---- the shell ----

WNDPROC s_clientOwnProc;
HWND s_client;

LRESULT ShellClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        bool ownProc = WNDPROC(GetWindowLong(hwnd, GWL_WNDPROC)) == s_clientOwnProc;
        bool childrenLeft = GetWindow(hwnd, GW_CHILD) != HWND();
        s_events.push_back(std::string("shell client destroyed") + (ownProc ? ", own procedure" : ", hooked") +
                           (childrenLeft ? ", children left" : ""));
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT ShellMainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kNewChild:
        CreateWindow("ShellChild", "child", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, s_client, HMENU(WORD(lParam)),
                     HINSTANCE(WORD(GetWindowWord(hwnd, GWW_HINSTANCE))), nullptr);
        return 0;
    case kKillChild:
        DestroyWindow(GetDlgItem(s_client, int(lParam)));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int ShellMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc;
    wc.hInstance = instance;
    wc.lpfnWndProc = ShellMainProc;
    wc.lpszClassName = "Shell";
    RegisterClass(&wc);
    wc.lpfnWndProc = ShellClientProc;
    wc.lpszClassName = "ShellClient";
    RegisterClass(&wc);
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ShellChild";
    RegisterClass(&wc);
    s_clientOwnProc = WNDPROC(ShellClientProc);
    HWND main = CreateWindow("Shell", "shell", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND(), HMENU(),
                             instance, nullptr);
    s_client = CreateWindow("ShellClient", "", WS_CHILD | WS_VISIBLE, 0, 0, 280, 150, main, HMENU(1), instance,
                            nullptr);
    for (WORD id = 10; id < 12; ++id)
        SendMessage(main, kNewChild, 0, id);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0))
        DispatchMessage(&m);
    return 0;
}

// ---- the watcher ----

win16::Global<WNDPROC> g_pfnClientProc;
win16::Global<HWND> g_hWndMain;
win16::Global<HWND> g_hWndHooked;
win16::Global<ATOM> g_atom;

LRESULT WatchClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY)
        SendMessage(g_hWndMain, WM_CLOSE, 0, 0);
    if (msg == WM_PARENTNOTIFY && wParam == WM_CREATE)
        PostMessage(g_hWndMain, kChildCreated, LOWORD(lParam), 0);
    if (msg == WM_PARENTNOTIFY && wParam == WM_DESTROY)
        SendMessage(g_hWndMain, kChildDestroyed, LOWORD(lParam), 0);
    return CallWindowProc(g_pfnClientProc, hwnd, msg, wParam, lParam);
}

BOOL CALLBACK Mark(HWND child, LPARAM) {
    SetProp(child, MAKEINTATOM(g_atom), HANDLE(WORD(1)));
    return TRUE;
}

BOOL CALLBACK Unmark(HWND child, LPARAM) {
    RemoveProp(child, MAKEINTATOM(g_atom));
    return TRUE;
}

LRESULT WatchMainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kAttach:
        g_hWndHooked = HWND(wParam);
        g_atom = GlobalAddAtom("Watch:Mark");
        g_pfnClientProc = (WNDPROC)SetWindowLong(HWND(wParam), GWL_WNDPROC, WatchClientProc);
        EnumChildWindows(HWND(wParam), Mark, 0);
        return 0;
    case kChildCreated:
        s_events.push_back(std::string("watcher: created, ") + (IsWindow(HWND(wParam)) ? "alive" : "gone"));
        if (IsWindow(HWND(wParam)))
            SetProp(HWND(wParam), MAKEINTATOM(g_atom), HANDLE(WORD(1)));
        return 0;
    case kChildDestroyed:
        s_events.push_back(std::string("watcher: destroyed, ") + (IsWindow(HWND(wParam)) ? "alive" : "gone"));
        RemoveProp(HWND(wParam), MAKEINTATOM(g_atom));
        return 0;
    case WM_DESTROY:
        if (HWND(g_hWndHooked)) {
            EnumChildWindows(g_hWndHooked, Unmark, 0);
            SetWindowLong(g_hWndHooked, GWL_WNDPROC, g_pfnClientProc);
            GlobalDeleteAtom(g_atom);
        }
        s_events.push_back("watcher main destroyed");
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WatchMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc;
    wc.hInstance = instance;
    wc.lpfnWndProc = WatchMainProc;
    wc.lpszClassName = "Watch";
    RegisterClass(&wc);
    g_hWndMain = CreateWindow("Watch", "watch", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 320, 0, 200, 100, HWND(), HMENU(),
                              instance, nullptr);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0))
        DispatchMessage(&m);
    return 0;
}

class Foreign : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        s_events.clear();
        ASSERT_TRUE(win16::RegisterModule({"SHELL", {}, ShellMain}));
        ASSERT_TRUE(win16::RegisterModule({"WATCH", {}, WatchMain}));
        win16::StartProgram("SHELL", "C:\\SHELL.EXE", SW_SHOWNORMAL);
        win16::StartProgram("WATCH", "C:\\WATCH.EXE", SW_SHOWNORMAL);
        win16::RunUntilIdle();
        m_shell = FindWindow("Shell", nullptr);
        m_watch = FindWindow("Watch", nullptr);
        ASSERT_TRUE(m_shell && m_watch && s_client);
        PostMessage(m_watch, kAttach, s_client.value(), 0);
        win16::RunUntilIdle();
    }
    HWND m_shell, m_watch;
};

TEST_F(Foreign, TheWatcherHearsOfChildrenAndUnhooksBeforeTheOwnerSeesTheEnd) {
    EXPECT_EQ(win16::DescribeWindow(s_client).wndprocModule, "WATCH");
    EXPECT_EQ(win16::HeldBy("WATCH", win16::Held::Property), 2);
    PostMessage(m_shell, kKillChild, 0, 10);
    PostMessage(m_shell, kNewChild, 0, 12);
    win16::RunUntilIdle();
    EXPECT_EQ(win16::HeldBy("WATCH", win16::Held::Property), 2);
    PostMessage(m_shell, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    const std::vector<std::string> expected = {
        "watcher: destroyed, alive",  // sent while the child still exists
        "watcher: created, alive",    // posted, handled after the creation
        "watcher main destroyed",     // the client's WM_DESTROY closed the watcher first
        "shell client destroyed, own procedure, children left",
    };
    EXPECT_EQ(s_events, expected);
    EXPECT_TRUE(win16::Tasks().empty());
    EXPECT_TRUE(win16::Atoms().empty());
    for (const char* module : {"SHELL", "WATCH"})
        for (win16::Held kind : {win16::Held::Window, win16::Held::Property, win16::Held::Atom})
            EXPECT_EQ(win16::HeldBy(module, kind), 0) << module << " " << win16::HeldName(kind);
}

TEST_F(Foreign, AChildGoneBeforeThePostedNoticeIsHandledIsSeenAsGone) {
    // Both happen before the watcher runs: the destroy notice is sent (handled at once), the
    // creation notice was posted and comes later with a handle that names nothing.
    PostMessage(m_shell, kNewChild, 0, 20);
    PostMessage(m_shell, kKillChild, 0, 20);
    win16::RunUntilIdle();
    const std::vector<std::string> expected = {"watcher: destroyed, alive", "watcher: created, gone"};
    EXPECT_EQ(s_events, expected);
}

}  // namespace
