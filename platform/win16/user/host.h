// What the host and the tests use of the window manager: running the platform until it is
// idle, resetting it, the system queue's input, the end of the session, the clipboard, a
// trace of messages and a read-only view of the windows. The host includes all of its API
// through win16/host.h.
#pragma once

#include "win16/types.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win16 {

// ---- Running the platform -------------------------------------------------------------

// Runs tasks, round robin by task number, until every task waits for a message (in
// GetMessage or WaitMessage, also inside a modal loop) with nothing to give it, handing out
// the system queue's input one event at a time, each once the last has been taken. Called
// by the host thread only. Deterministic: the same calls give the same order of messages.
//
// The host thread is task 0 and may call the API itself (tests do): its windows are
// handled directly, a SendMessage from it to a task's window runs the tasks until the
// reply comes, and returns 0 if every task goes idle first (the receiver sits in a modal
// loop inside that message). Its posted messages are taken with PeekMessage.
void RunUntilIdle();

// Ends every task, destroys every window, class, atom and property, clears the
// accounting, the virtual clock and the input state, and forgets registered modules, so
// that each test starts clean. Called by the host thread only, never from a task.
void ResetPlatform();

// Ends the Windows session: WM_QUERYENDSESSION to every task's top-level windows; if all
// agree and `cancel` is false, WM_ENDSESSION TRUE and every task ends; otherwise
// WM_ENDSESSION FALSE to those that were asked. Returns whether the session ended.
bool EndSession(bool cancel);
// A program called ExitWindows since the last call: the host then ends the session as
// above (the request is taken, so it is answered once).
bool TakeExitWindowsRequest();

// ---- Input through the system queue ---------------------------------------------------

// Lets `milliseconds` of the clock pass: it moves to each timer's due time in turn, the
// tasks running until idle at each, then to the end (the scenario command `wait`).
void RunClock(DWORD milliseconds);
// Milliseconds from now until the next timer of any task or window falls due (the caret's
// blink included); none when no timer is set. The window front end sleeps that long when
// nothing else happens.
std::optional<DWORD> TimeToNextTimer();
// The next press of a button makes no double click, however soon it comes (a scenario's
// separate clicks, which must not move the clock).
void ForgetLastClick();
inline constexpr DWORD kDoubleClickTime = 500;

void PostKeyEvent(WORD virtualKey, bool down);  // WM_(SYS)KEYDOWN/UP to the focus window
void PostCharEvent(BYTE character);             // WM_CHAR; a double-byte character is two
enum class MouseButton { Left, Right, Middle };
void PostMouseMove(POINT screen);
void PostMouseButton(MouseButton button, bool down, POINT screen);

// ---- The clipboard and the host's -------------------------------------------------------

// Joins the platform's clipboard to the host's (the window front end gives the desktop's
// clipboard; scenarios give none). Texts are code page 932 with CR LF line ends.
struct ClipboardHost {
    // CF_TEXT was set on the clipboard and the clipboard closed: the host offers the text.
    std::function<void(const std::string& text)> offer;
    // Text put on the host's clipboard by someone else since the last call, if any; it
    // replaces what the platform's clipboard holds.
    std::function<std::optional<std::string>()> takeOutside;
};
void SetClipboardHost(ClipboardHost host);

// ---- What the host hears of ------------------------------------------------------------

// The window manager tells the host when its message boxes and dialogs open and when a
// program beeps (a scenario prints a line for each). Texts are code page 932. With no
// handler set, nothing happens. The host sets these through win16/host.h.
struct UserEventHandlers {
    // MessageBox opened its box; style holds the MB_* flags it was given.
    std::function<void(const std::string& caption, const std::string& text, UINT style)> messageBox;
    // A dialog (DialogBox, CreateDialog and their variants) was created and is about to show.
    std::function<void(const std::string& caption)> dialog;
    // MessageBeep was called with that type.
    std::function<void(UINT type)> beep;
};
void SetUserEventHandlers(UserEventHandlers handlers);
const UserEventHandlers& UserEvents();

// ---- Message trace --------------------------------------------------------------------

// Every message the platform sends, posts or dispatches, and every call into a window
// procedure, passes through here (in the task where it happens).
struct TraceEvent {
    enum class Kind {
        Send,      // SendMessage called (before the receiver runs)
        Post,      // PostMessage queued a message
        Dispatch,  // DispatchMessage or the platform delivers a queued message
        Call,      // a window procedure is about to run (after Send, Dispatch, CallWindowProc)
        Return,    // that procedure returned `result`
    };
    Kind kind = Kind::Call;
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    int task = 0;            // the task the event happens in (0 for the host)
    bool sent = false;       // Call: the message came through SendMessage, not a queue
    bool fromDefWindowProc = false;  // DefWindowProc of some window is running
    DWORD procedure = 0;     // Call/Return: the procedure's 32-bit value
    bool passedOn = false;   // Call/Return made by CallWindowProc (a subclass passing it on)
};
using TraceHook = std::function<void(const TraceEvent&)>;
int AddTraceHook(TraceHook hook);  // returns a cookie for RemoveTraceHook
void RemoveTraceHook(int cookie);

// Spy-style name of a message ("WM_CREATE", "WM_USER+5", "0x0123").
std::string MessageName(UINT message);

// ---- Introspection for the state dump -------------------------------------------------

// An item of a menu bar as the state dump shows it: a popup carries its items.
struct MenuItemInfo {
    std::string text;  // code page 932, access-key marks and tab as stored
    int id = 0;        // the command; 0 for popups and separators
    bool grayed = false;    // MF_GRAYED or MF_DISABLED
    bool checked = false;
    bool separator = false;
    bool popup = false;
    std::vector<MenuItemInfo> items;
};

struct WindowInfo {
    HWND hwnd;
    std::string className;
    std::string title;       // code page 932
    int id = 0;
    int task = 0;
    HWND parent;
    HWND owner;
    RECT rect;               // screen coordinates
    RECT client;             // screen coordinates
    bool visible = false;
    bool iconic = false;
    bool enabled = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string wndprocModule;  // the module whose procedure is installed now
    std::vector<std::pair<std::string, WORD>> props;  // by name ("#N" for a nameless atom)
    std::vector<WindowInfo> children;  // in z-order, top first
    std::vector<MenuItemInfo> menu;    // the menu bar of a top-level window, else empty
};
// Top-level windows in z-order from the top, each with its children.
std::vector<WindowInfo> WindowTree();
// One window with its children; an info with a zero hwnd when it names none.
WindowInfo DescribeWindow(HWND hwnd);

struct ClassInfo {
    std::string name;
    std::string module;
    HICON icon;
};
std::vector<ClassInfo> Classes();  // in registration order

struct AtomInfo {
    ATOM atom = 0;
    std::string name;
    int count = 0;
};
std::vector<AtomInfo> Atoms();  // by atom value

}  // namespace win16
