/*
 * Carries a host function into a program's task through a window message. RunInTaskBody leaves its
 * address in g_body and sends WM_USER; BodyProc calls it on the program's side and answers 1.
 * StartTaskBody must have succeeded first, for the window is found by its class.
 */
#include "task_body.h"

#include "win16/host.h"
#include "win16/win16.h"

namespace harness {

namespace {

constexpr char kClass[] = "TaskBody";
const std::function<void()>* g_body = nullptr;  // the body of the running RunInTaskBody

LRESULT CALLBACK BodyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
        if (g_body)
            (*g_body)();
        return 1;
    }
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int PASCAL BodyMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc;
    wc.lpfnWndProc = BodyProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    CreateWindow(kClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), instance, nullptr);
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0))
        DispatchMessage(&m);
    return 0;
}

}  // namespace

bool StartTaskBody() {
    win16::RegisterModule({"TASKBODY", {}, BodyMain});
    if (win16::StartProgram("TASKBODY", "C:\\TASKBODY.EXE", SW_SHOWNORMAL) == 0)
        return false;
    win16::RunUntilIdle();
    return bool(FindWindow(kClass, nullptr));
}

bool RunInTaskBody(const std::function<void()>& body) {
    HWND window = FindWindow(kClass, nullptr);
    if (!window)
        return false;
    g_body = &body;
    LRESULT ran = SendMessage(window, WM_USER, 0, 0);
    // SendMessage comes back only after the body has run, so the pointer can be dropped here.
    g_body = nullptr;
    // A message that reaches no window gives 0, so only BodyProc's 1 counts as run.
    return ran == 1;
}

}  // namespace harness
