// The one modal loop of the platform. Every modal state runs in it: dialog boxes, message
// boxes, the open-file dialog, menus, scroll-bar tracking, a combo box's drop-down list. It
// takes the task's messages one at a time and
//   1. ends when `done` says so, when its window is gone (destroyed, also from inside a
//      message sent to it while it waited) or when WM_QUIT comes (posted on again, for the
//      program's own loop, by the caller through ModalResult);
//   2. offers each message to the task's message-filter hooks (CallMsgFilter with
//      `filter`, an MSGF_ code), which may take it;
//   3. gives it to `take`, which may handle it itself (keys of a menu, IsDialogMessage);
//   4. translates and dispatches what is left, as the program's own loop would: timers
//      run, windows paint.
// When the queue is empty it calls `idle` (true: look at the queue again), sends
// WM_ENTERIDLE (wParam `idleCode`, lParam the loop's window) to `idleOwner` if there is one,
// and waits; other tasks run meanwhile, and messages sent to this task are handled.
//
//   ModalLoop loop;
//   loop.hwnd = dropDown;                       // the loop ends with this window
//   loop.filter = MSGF_MENU;                    // what a combo box's list is to hooks
//   loop.done = [&] { return !d->dropped; };
//   loop.take = [&](MSG& m) { return ComboTakes(*d, m); };
//   ModalResult r = RunModalLoop(loop);
//   if (r.quit) PostQuitMessage(r.quitCode);
//
// `done` and `idle`'s answer are asked also while the task waits, by the scheduler: they
// must only look at state, never send or change anything.
#pragma once

#include "win16/user/user.h"

#include <functional>

namespace win16::user {

struct ModalLoop {
    HWND hwnd;               // the loop ends when it names no window
    int filter = MSGF_DIALOGBOX;
    HWND idleOwner;          // gets WM_ENTERIDLE when the queue is empty; 0: nobody
    int idleCode = MSGF_DIALOGBOX;
    std::function<HWND()> idleWindow;  // WM_ENTERIDLE's lParam (a menu's popup); default `hwnd`
    std::function<bool()> done;
    std::function<bool(MSG& msg)> take;
    std::function<bool()> idle;
};

struct ModalResult {
    bool quit = false;   // WM_QUIT came, or the task is being ended
    int quitCode = 0;
};

ModalResult RunModalLoop(const ModalLoop& loop);

}  // namespace win16::user
