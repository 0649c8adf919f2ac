/*
 * Pumps the current task's messages for one modal state until that state ends or the task must
 * quit. The order inside a pass matters: the end and a killed task are tested before a message is
 * taken, and hooks and `take` come before ordinary dispatch. `quit` is set just when the task is
 * killed, the wait fails or WM_QUIT arrives.
 */
#include "win16/user/modal_loop.h"

#include "win16/user/internal.h"

namespace win16::user {

ModalResult RunModalLoop(const ModalLoop& loop) {
    Task& self = CurrentTask();
    auto ended = [&] { return !Get(loop.hwnd) || (loop.done && loop.done()); };
    ModalResult result;
    for (;;) {
        if (ended())
            return result;
        if (self.killed) {
            result.quit = true;
            return result;
        }
        MSG msg;
        if (!PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (loop.idle && loop.idle())
                continue;
            if (loop.idleOwner) {
                HWND named = loop.idleWindow ? loop.idleWindow() : loop.hwnd;
                SendMessage(loop.idleOwner, WM_ENTERIDLE, WPARAM(loop.idleCode),
                            MAKELPARAM(named.value(), 0));
            }
            // The owner's WM_ENTERIDLE handler may just have closed the window or satisfied
            // `done`.
            if (ended())
                return result;
            // Waiting yields to the other tasks; the wait also ends when a message sent to
            // us meanwhile ended the loop.
            if (!WaitUntil([&] { return ended() || HasMessage(self); })) {
                result.quit = true;
                return result;
            }
            continue;
        }
        if (msg.message == WM_QUIT) {
            result.quit = true;
            // The cast keeps the sign: a wParam of 0xFFFF gives -1.
            result.quitCode = int(INT16(msg.wParam));
            return result;
        }
        if (CallMsgFilter(&msg, loop.filter))
            continue;
        if (loop.take && loop.take(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace win16::user
