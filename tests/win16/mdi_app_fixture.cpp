/*
 * Runs a small MDI program as a task of its own and gives tests the means to drive it and look at
 * it. SetUp registers AppMain as a module, starts it and lets it run until idle, then looks up the
 * windows it made. Input helpers post mouse and key events and run the task until idle again, so
 * the program has reacted by the time they return. The two sides share globals: AppMain stores the
 * MDI client's handle, which the window procedures and the query helpers use, so no helper that
 * asks the client works before SetUp.
 */
#include "mdi_app_fixture.h"

#include "win16/gdi/screen.h"
#include "win16/host.h"

namespace mdiapp {

LRESULT g_childMouseActivate = 0;
std::vector<WPARAM> g_frameCommands;

namespace {

HWND g_client;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Ids from 0xF000 up are the SC_ system commands: SC_RESTORE (0xF120) is not recorded,
    // kCmdFileNew (100) is. Recorded or not, the message still goes on to DefFrameProc.
    if (msg == WM_COMMAND && wParam < 0xF000)
        g_frameCommands.push_back(wParam);
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefFrameProc(hwnd, g_client, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A nonzero answer ends here, so DefMDIChildProc never passes the question on to the parents.
    if (msg == WM_MOUSEACTIVATE && g_childMouseActivate)
        return g_childMouseActivate;
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK OtherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND NewChild(HINSTANCE instance, const char* title, int x, int y) {
    MDICREATESTRUCT mcs;
    mcs.szClass = "MdiAppChild";
    mcs.szTitle = title;
    mcs.hOwner = instance;
    mcs.x = x;
    mcs.y = y;
    mcs.cx = 240;
    mcs.cy = 160;
    return HWND(WORD(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
}

int PASCAL AppMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    WNDCLASS wc;
    wc.lpfnWndProc = WNDPROC(&FrameProc);
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(WORD(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = "MdiAppFrame";
    RegisterClass(&wc);
    // The same structure serves all three classes, so a field not set again carries over from the
    // class before.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WNDPROC(&ChildProc);
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    wc.hIcon = LoadIcon(HINSTANCE(), IDI_APPLICATION);
    wc.lpszClassName = "MdiAppChild";
    RegisterClass(&wc);
    wc.style = 0;
    wc.hIcon = HICON();
    wc.lpfnWndProc = WNDPROC(&OtherProc);
    wc.lpszClassName = "MdiAppOther";
    RegisterClass(&wc);

    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kCmdFileNew, "\x1EN" "ew");
    // The literal is split because F is a hex digit and would otherwise be read as part of the
    // \x1E escape.
    AppendMenu(bar, MF_POPUP, UINT(file.value()), "\x1E" "File");
    HMENU window = CreatePopupMenu();
    AppendMenu(window, MF_STRING, kCmdWindowTile, "\x1ETile");
    AppendMenu(bar, MF_POPUP, UINT(window.value()), "\x1EWindow");
    HWND frame = CreateWindow("MdiAppFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 600,
                              420, HWND(), bar, instance, nullptr);
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = window;
    // The client numbers children from here in order of creation: A gets 500, B 501 and C 502, the
    // ids SetUp looks them up by.
    ccs.idFirstChild = kFirstChild;
    RECT rc;
    GetClientRect(frame, &rc);
    g_client = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, rc.right,
                            rc.bottom, frame, HMENU(WORD(1)), instance, &ccs);
    CreateWindow("MdiAppOther", "Other", WS_OVERLAPPEDWINDOW, 420, 300, 200, 150, HWND(), HMENU(), instance,
                 nullptr);
    ShowWindow(frame, cmdShow);
    NewChild(instance, "A", 0, 0);
    NewChild(instance, "B", 120, 80);
    NewChild(instance, "C", 300, 20);

    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
        // Must come first: it takes keys such as Ctrl+F6, and a message it has handled must not be
        // dispatched as well.
        if (!TranslateMDISysAccel(g_client, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    return 0;
}

}  // namespace

void MdiApp::SetUp() {
    PlatformTest::SetUp();
    win16::SetScreenSize(640, 480);
    // These globals outlive a test, so each one starts by clearing what the last left.
    g_childMouseActivate = 0;
    g_frameCommands.clear();
    win16::ModuleDesc desc{"MDIAPP", {}, AppMain};
    ASSERT_TRUE(win16::RegisterModule(desc));
    ASSERT_NE(win16::StartProgram("MDIAPP", "C:\\MDIAPP.EXE", SW_SHOWNORMAL), 0);
    win16::RunUntilIdle();
    m_frame = FindWindow("MdiAppFrame", nullptr);
    m_other = FindWindow("MdiAppOther", nullptr);
    m_client = g_client;
    m_a = GetDlgItem(m_client, kFirstChild);
    m_b = GetDlgItem(m_client, kFirstChild + 1);
    m_c = GetDlgItem(m_client, kFirstChild + 2);
    ASSERT_TRUE(m_frame && m_other && m_a && m_b && m_c);
    ASSERT_EQ(ActiveChild(), m_c);
    ASSERT_EQ(GetActiveWindow(), m_frame);
}

POINT MdiApp::InClient(HWND hwnd, int x, int y) {
    POINT p{INT16(x), INT16(y)};
    ClientToScreen(hwnd, &p);
    return p;
}

POINT MdiApp::OnCaption(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{INT16((r.left + r.right) / 2), INT16(r.top + GetSystemMetrics(SM_CYFRAME) + 4)};
}

POINT MdiApp::OnIcon(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{INT16(r.left + 18), INT16(r.top + 18)};
}

void MdiApp::Click(POINT p) {
    // Keeps two calls in quick succession at one point from counting as a double click.
    win16::ForgetLastClick();
    win16::PostMouseButton(win16::MouseButton::Left, true, p);
    win16::PostMouseButton(win16::MouseButton::Left, false, p);
    win16::RunUntilIdle();
}

void MdiApp::DoubleClick(POINT p) {
    // Forgotten once, before the loop: the first press cannot pair with an earlier click, but the
    // second pairs with the first.
    win16::ForgetLastClick();
    for (int i = 0; i < 2; ++i) {
        win16::PostMouseButton(win16::MouseButton::Left, true, p);
        win16::PostMouseButton(win16::MouseButton::Left, false, p);
    }
    win16::RunUntilIdle();
}

void MdiApp::Key(WORD vk, WORD modifier) {
    if (modifier)
        win16::PostKeyEvent(modifier, true);
    win16::PostKeyEvent(vk, true);
    win16::PostKeyEvent(vk, false);
    if (modifier)
        win16::PostKeyEvent(modifier, false);
    win16::RunUntilIdle();
}

// The low word is the child; the high word is 1 when it is maximised and must be cut off.
HWND MdiApp::ActiveChild() { return HWND(LOWORD(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0))); }

HWND MdiApp::TopChild() { return GetWindow(g_client, GW_CHILD); }

std::string MdiApp::Name(HWND hwnd) const {
    if (hwnd == m_a) return "A";
    if (hwnd == m_b) return "B";
    if (hwnd == m_c) return "C";
    if (hwnd == m_frame) return "frame";
    if (hwnd == m_client) return "client";
    if (hwnd == m_other) return "other";
    return hwnd ? "#" + std::to_string(hwnd.value()) : "0";
}

}  // namespace mdiapp
