// The window manager's own structures, shared by the files of user/ (not by programs).
#pragma once

#include "win16/gdi/region.h"
#include "win16/gdi/theme.h"
#include "win16/user/nonclient.h"
#include "win16/kernel/handle_table.h"
#include "win16/kernel/task.h"
#include "win16/kernel/host.h"
#include "win16/user/host.h"
#include "win16/user/user.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win16::user {

struct WindowClass {
    std::string name;  // as registered; looked up without regard to case
    UINT style = 0;
    WNDPROC proc;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    std::string menuName;
    std::string module;  // "SYSTEM" for the platform's own classes
    bool global = false;
    ATOM atom = 0;
    std::vector<BYTE> extra;
    int windows = 0;     // windows of this class alive now
    long order = 0;      // registration order, for the state dump
};

struct Property {
    ATOM atom = 0;        // the property's name is this atom
    bool ownAtom = false; // added by SetProp for a string name (deleted with the property)
    HANDLE data;
    std::string setter;   // module counted for it
};

struct Window {
    HWND hwnd;
    WindowClass* cls = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    WNDPROC proc;
    Window* parent = nullptr;  // the desktop for top-level windows
    HWND owner;
    std::vector<Window*> children;  // z-order, top first
    WORD id = 0;                    // child id; the menu handle of a top-level window
    HINSTANCE hInstance;
    int task = 0;
    std::string creator;  // module counted for the window
    RECT rect;            // window rectangle, parent's client coordinates
    RECT client;          // client rectangle, parent's client coordinates
    std::vector<Property> props;
    std::vector<BYTE> extra;

    // Painting.
    Region update;        // client coordinates
    bool erase = false;   // WM_ERASEBKGND owed at the next BeginPaint
    bool ncPaint = false; // WM_NCPAINT owed
    bool internalPaint = false;
    bool redraw = true;   // WM_SETREDRAW
    bool destroying = false;
    bool sizeSent = false;
    bool ncActive = false;  // caption drawn active (WM_NCACTIVATE)
    // Whether the window stood on the screen as an icon (with its title under it) when its
    // position was last applied; ShowWindow changes the style before it moves the window.
    bool placedIconic = false;
    bool hiddenByOwner = false;  // hidden by ShowOwnedPopups / its owner's minimising

    // Scroll bars (shown while the style has WS_VSCROLL / WS_HSCROLL).
    theme::ScrollBarState vscroll;
    theme::ScrollBarState hscroll;

    // Placement.
    RECT normal;          // restored rectangle, parent's client coordinates
    POINT iconPos{-1, -1};
    POINT maxPos{-1, -1};
    bool restoreToMaximized = false;
    HWND lastActivePopup;
    // The built-in class's descriptor (window_state.h), freed with the window.
    std::shared_ptr<void> state;
    const void* stateTag = nullptr;
    bool reserved = false;  // holds a value that must never name a window (HWND_BOTTOM...)
};

// Flags of WINDOWPOS that the window manager adds for WM_WINDOWPOSCHANGED's default.
inline constexpr UINT kSwpNoClientSize = 0x0800;
inline constexpr UINT kSwpNoClientMove = 0x1000;

// The band under a minimised window that its title may take: two lines of the system font.
inline constexpr int kIconTitleHeight = 36;

// ---- windows (win.cpp) ----------------------------------------------------------------
Window* Get(HWND hwnd);  // null when the handle names no window (also for the desktop)
Window* Desktop();
HWND DesktopHandle();
bool IsDesktop(const Window* w);
bool IsChildWindow(const Window* w);  // WS_CHILD with a real parent
Window* TopLevelOf(Window* w);
RECT ToScreen(const Window* parent, RECT r);  // from the parent's client coordinates
POINT ClientOrigin(const Window* w);          // screen position of the client's (0, 0)
RECT WindowRectScreen(const Window* w);
RECT ClientRectScreen(const Window* w);
bool ReallyVisible(const Window* w);          // visible with every ancestor
// All live windows (for the state dump and the end of a task).
std::vector<HWND> AllWindows();
void LinkWindow(Window* w, Window* parent, HWND insertAfter);
void UnlinkWindow(Window* w);
void ResetWindows();
void FreeWindowSilently(Window* w);           // no messages (end of session, reset)
WindowClass* ClassOf(HWND hwnd);
std::vector<WindowClass*> AllClasses();
void ResetClasses();
void ResetHooks();  // hook.cpp: every message-filter hook goes (the platform's reset)
void RegisterSystemClasses();  // those of the platform (registered under SYSTEM)
const Property* FindProperty(const Window* w, ATOM atom);

// ---- procedures and the trace (wndproc.cpp) -------------------------------------------
// The one way into a program's procedure: selects the data of the instance that installed
// it and feeds the trace.
LRESULT CallProcedure(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      bool sent, bool passedOn = false);
std::string ProcedureModule(WNDPROC proc);
void ForgetProceduresOf(const InstanceData* data);
// Drops the remembered owners of window instances (the set of tasks changed behind us).
void ForgetInstanceOwners();
void TraceToHooks(TraceEvent::Kind kind, HWND hwnd, UINT message, WPARAM wParam,
                  LPARAM lParam, LRESULT result, bool sent, DWORD procedure, bool passedOn);
// Number of trace hooks installed; every message passes here, so the event is built only
// when someone listens.
extern std::size_t g_traceHooks;
inline void Trace(TraceEvent::Kind kind, HWND hwnd, UINT message, WPARAM wParam,
                  LPARAM lParam, LRESULT result = 0, bool sent = false, DWORD procedure = 0,
                  bool passedOn = false) {
    if (g_traceHooks != 0)
        TraceToHooks(kind, hwnd, message, wParam, lParam, result, sent, procedure, passedOn);
}
void ResetProcedures();

// ---- messages (message.cpp) -----------------------------------------------------------
// Sends through the window's current procedure, as SendMessage does.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void DropPostedFor(HWND hwnd);
// Whether the task's queue has anything for it now (looks only; safe in a wait's test).
bool HasMessage(const Task& task);
bool HasPaintFor(const Task& task);

// ---- painting (painting.cpp) ----------------------------------------------------------
// `allChildren`: the children are damaged too even when the window clips them (a window
// that is shown, moved or sized repaints whole).
void InvalidateWindow(Window* w, const RECT* clientRect, bool erase, bool frame, bool allChildren = false);
// What lay under a window that moved or went: within its parent, or on the desktop.
// Only what lies below `below` (the window that moved or went, still in its sibling list)
// is damaged; the windows above it were not covered by it.
void InvalidateScreenArea(const RECT& screen, Window* within = nullptr, const Window* below = nullptr);
// The band under an icon where its title goes, with what lies beneath it.
void InvalidateIconTitle(Window* w);
// A screen rectangle of a window (its frame, client area and children there) for repainting.
void InvalidateWindowAt(Window* w, const RECT& screen);
Window* FindPaintWindow(const Task& task);
void DrawNonClient(Window* w);

// ---- scroll bars (scroll.cpp) ---------------------------------------------------------
// A press on a window's scroll bar (HTVSCROLL, HTHSCROLL): follows the mouse until the
// button comes up, sending WM_VSCROLL / WM_HSCROLL to the window.
void TrackScrollBar(HWND hwnd, bool vertical, POINT screen);

// ---- positions, activation and focus (winpos.cpp) -------------------------------------
HWND ActiveWindow();
HWND FocusWindow();
void SetActiveInternal(HWND hwnd, bool mouse);
void ActivateOtherThan(HWND hwnd);
void WindowGone(HWND hwnd);  // forget it as active, focus, capture
void ResetWinpos();
RECT ComputeClient(Window* w, const RECT& rect);  // WM_NCCALCSIZE, parent coordinates
nonclient::FrameInfo FrameOf(const Window* w);
bool DefaultPlacement(bool child, int& x, int& y, int& cx, int& cy);
void MinMaximizeAtCreation(Window* w, DWORD initialStyle);

// ---- moving and sizing (track_move_size.cpp) ----------------------------------------
// WM_SYSCOMMAND's SC_MOVE and SC_SIZE: the low four bits name what the mouse pressed
// (HTCAPTION for a move, the edge for a size less nine), 0 from the keyboard. Returns once
// the move is accepted (the window is moved then) or cancelled.
void TrackMoveSize(HWND hwnd, WPARAM command, POINT pressed);
// Whether the system menu's Move (Size) applies to the window now.
bool CanMoveOrSize(const Window* w, bool sizing);
// WM_GETMINMAXINFO with the platform's defaults filled in first.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);

// ---- the task list (task_list.cpp) --------------------------------------------------
// SC_TASKLIST: the task list dialog, modal in the calling task; activates it when it is open.
void ShowTaskList();

// ---- timers (timer.cpp) --------------------------------------------------------------
// A timer of the platform's own on a window: WM_SYSTIMER (wParam the id), whose dispatch
// runs `action` (none: a modal loop takes the message itself).
using SystemTimerAction = void (*)();
void SetSystemTimer(HWND hwnd, UINT id, UINT elapse, SystemTimerAction action);
void KillSystemTimer(HWND hwnd, UINT id);
// The next timer message for the task when one is due (Peek's last step).
bool PeekTimer(const Task& task, HWND filter, UINT first, UINT last, bool remove, MSG* out);
// True when DispatchMessage is done with a timer message (a callback ran, or a system
// timer's action); false when it goes to the window's procedure.
bool DispatchTimer(const MSG& msg);
void TimersWindowGone(HWND hwnd);
void TimersTaskEnding(const Task& task);
void ResetTimers();
// The earliest due time in (after, until], if any timer has one.
std::optional<DWORD> NextTimerDue(DWORD after, DWORD until);

// ---- the caret (caret.cpp) -----------------------------------------------------------
void CaretWindowGone(HWND hwnd);  // the caret goes with its window
void ResetCaret();

// ---- the clipboard (clipboard.cpp) ----------------------------------------------------
void ClipboardWindowGone(HWND hwnd);  // no longer its owner or its opener
void ResetClipboard();               // its data are freed

// ---- atoms and input ------------------------------------------------------------------
ATOM AddAtomRef(const std::string& name, const std::string& module);
ATOM FindAtom(const std::string& name);
bool DeleteAtomRef(ATOM atom, const std::string& module);
std::string AtomName(ATOM atom);
void ResetAtoms();
void ResetInput();

}  // namespace win16::user

namespace win16 {

// The window manager's part when the kernel ends a task or delivers a message sent across
// tasks (registered as the kernel's task hooks in win.cpp), and in the host's loop (run.cpp).
void UserTaskEnding(Task& task);                      // destroy its windows, release what it holds
void UserDiscardTaskWindows(Task& task);              // the session ended: windows go without messages
LRESULT UserDeliverSent(const SentMessage& message);  // runs in the receiver's task
bool UserDeliverInput();                              // next system-queue event to a task's queue
void UserResetState();                                // windows, classes, atoms, input: all gone

}  // namespace win16
