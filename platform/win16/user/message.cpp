// Messages: sending (directly in the same task, through the receiver's task otherwise),
// posting, the queues of GetMessage/PeekMessage, and dispatching.
#include "win16/user/internal.h"

#include "win16/kernel/kernel.h"

#include <algorithm>

namespace win16::user {

namespace {

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd))
        return false;
    if (first == 0 && last == 0)
        return true;
    return m.message >= first && m.message <= last;
}

bool InRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

struct LastMessage {
    DWORD time = 0;
    POINT pt;
};

LastMessage& Last() {
    static LastMessage last;
    return last;
}

// Finds the next message for the task without waiting; removes it if asked (WM_PAINT is
// never removed: it comes back until the window is validated).
bool Peek(Task& task, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    for (auto* queue : {&task.posted, &task.input}) {
        for (auto it = queue->begin(); it != queue->end(); ++it) {
            if (!Matches(*it, filter, first, last))
                continue;
            if (out)
                *out = *it;
            if (remove)
                queue->erase(it);
            return true;
        }
    }
    if (task.quit && InRange(WM_QUIT, first, last)) {
        if (out) {
            *out = MSG();
            out->message = WM_QUIT;
            out->wParam = WPARAM(task.quitCode);
            out->time = GetTickCount();
        }
        if (remove)
            task.quit = false;
        return true;
    }
    if (InRange(WM_PAINT, first, last) || InRange(WM_PAINTICON, first, last)) {
        if (Window* w = FindPaintWindow(task)) {
            if (!filter || w->hwnd == filter || IsChild(filter, w->hwnd)) {
                bool icon = (w->style & WS_MINIMIZE) && w->cls && w->cls->hIcon;
                UINT message = icon ? WM_PAINTICON : WM_PAINT;
                if (InRange(message, first, last)) {
                    if (out) {
                        *out = MSG();
                        out->hwnd = w->hwnd;
                        out->message = message;
                        out->time = GetTickCount();
                    }
                    return true;
                }
            }
        }
    }
    return PeekTimer(task, filter, first, last, remove, out);
}

}  // namespace

bool HasMessage(const Task& task) {
    return Peek(const_cast<Task&>(task), nullptr, HWND(), 0, 0, false);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(hwnd, message, wParam, lParam);
}

void DropPostedFor(HWND hwnd) {
    for (Task* t : AllTasks()) {
        auto drop = [&](std::deque<MSG>& q) {
            q.erase(std::remove_if(q.begin(), q.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                    q.end());
        };
        drop(t->posted);
        drop(t->input);
    }
    Task& host = HostTask();
    std::erase_if(host.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(host.input, [&](const MSG& m) { return m.hwnd == hwnd; });
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Get(hwnd);
    if (!w)
        return 0;
    Trace(TraceEvent::Kind::Send, hwnd, msg, wParam, lParam);
    Task& self = CurrentTask();
    if (w->task == self.number)
        return CallProcedure(w->proc, hwnd, msg, wParam, lParam, true);
    Task* receiver = FindTask(w->task);
    if (!receiver || receiver->state == TaskState::Ended)
        return 0;
    auto message = std::make_shared<SentMessage>();
    message->hwnd = hwnd;
    message->message = msg;
    message->wParam = wParam;
    message->lParam = lParam;
    message->sender = &self;
    receiver->sent.push_back(message);
    int number = receiver->number;
    // The reply is waited for even by a task that is being ended: its receiver may be using
    // the arguments right now.
    if (!WaitUntil([&] { return message->done; }, number, false)) {
        if (Task* still = FindTask(number))
            std::erase(still->sent, message);
        return 0;
    }
    return message->result;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Task* task = nullptr;
    if (!hwnd) {
        task = &CurrentTask();
    } else {
        Window* w = Get(hwnd);
        if (!w)
            return FALSE;
        task = FindTask(w->task);
    }
    if (!task || task->state == TaskState::Ended)
        return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt = Last().pt;
    Trace(TraceEvent::Kind::Post, hwnd, msg, wParam, lParam);
    task->posted.push_back(m);
    return TRUE;
}

BOOL PostAppMessage(HTASK htask, UINT msg, WPARAM wParam, LPARAM lParam) {
    Task* task = FindTask(htask.value());
    if (!task || task->state == TaskState::Ended)
        return FALSE;
    MSG m;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    Trace(TraceEvent::Kind::Post, HWND(), msg, wParam, lParam);
    task->posted.push_back(m);
    return TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    Task& self = CurrentTask();
    // A look at the queue is a yield point: messages sent to us are handled first.
    while (HandleOneSentMessage(self)) {
    }
    MSG local;
    MSG* out = msg ? msg : &local;
    if (!Peek(self, out, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0)) {
        if (!(remove & PM_NOYIELD))
            Yield();
        return FALSE;
    }
    Last().time = out->time;
    Last().pt = out->pt;
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    Task& self = CurrentTask();
    MSG local;
    MSG* out = msg ? msg : &local;
    bool ready = WaitUntil([&] { return Peek(self, nullptr, hwnd, filterMin, filterMax, false); });
    if (!ready) {
        // Ended (or, on the host, nothing can ever come): as if WM_QUIT had arrived.
        *out = MSG();
        out->message = WM_QUIT;
        return FALSE;
    }
    Peek(self, out, hwnd, filterMin, filterMax, true);
    Last().time = out->time;
    Last().pt = out->pt;
    return out->message != WM_QUIT;
}

void WaitMessage() {
    Task& self = CurrentTask();
    WaitUntil([&] { return Peek(self, nullptr, HWND(), 0, 0, false); });
}

namespace {

// The character a key makes with the shift and control states of now (a US-style layout for
// the symbols; Japanese text comes as characters from the host, not as keys).
// The unshifted and shifted characters of a punctuation key (US layout), or null.
const char* OemKeyCharacters(WORD vk) {
    switch (vk) {
    case VK_OEM_1: return ";:";
    case VK_OEM_PLUS: return "=+";
    case VK_OEM_COMMA: return ",<";
    case VK_OEM_MINUS: return "-_";
    case VK_OEM_PERIOD: return ".>";
    case VK_OEM_2: return "/?";
    case VK_OEM_3: return "`~";
    case VK_OEM_4: return "[{";
    case VK_OEM_5: return "\\|";
    case VK_OEM_6: return "]}";
    case VK_OEM_7: return "'\"";
    }
    return nullptr;
}

int CharOfKey(WORD vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return vk - 'A' + 1;
        return (shift != caps) ? vk : vk - 'A' + 'a';
    }
    if (ctrl)
        return -1;
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return '0' + (vk - VK_NUMPAD0);
    if (const char* pair = OemKeyCharacters(vk))
        return shift ? pair[1] : pair[0];
    switch (vk) {
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    }
    return -1;
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
    // A key that makes a character: its WM_CHAR (WM_SYSCHAR with Alt) comes next.
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    int ch = CharOfKey(msg->wParam);
    Window* w = Get(msg->hwnd);
    if (ch < 0 || !w)
        return FALSE;
    Task* task = FindTask(w->task);
    if (!task)
        return FALSE;
    MSG m = *msg;
    m.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    m.wParam = WPARAM(ch);
    Trace(TraceEvent::Kind::Post, m.hwnd, m.message, m.wParam, m.lParam);
    task->input.push_front(m);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg && DispatchTimer(*msg))
        return 0;
    if (!msg || !msg->hwnd)
        return 0;
    Window* w = Get(msg->hwnd);
    if (!w)
        return 0;
    Trace(TraceEvent::Kind::Dispatch, msg->hwnd, msg->message, msg->wParam, msg->lParam);
    HWND hwnd = msg->hwnd;
    LRESULT result = CallProcedure(w->proc, hwnd, msg->message, msg->wParam, msg->lParam, false);
    if (msg->message == WM_PAINT || msg->message == WM_PAINTICON) {
        // A procedure that did not paint gets no second WM_PAINT for the same damage, as
        // on Windows: the frame and the background were its to draw.
        if (Window* after = Get(hwnd); after && (!after->update.IsEmpty() || after->internalPaint ||
                                                 after->ncPaint)) {
            after->internalPaint = false;
            after->ncPaint = false;
            after->erase = false;
            after->update.Clear();
        }
    }
    return result;
}

void PostQuitMessage(int exitCode) {
    Task& self = CurrentTask();
    self.quit = true;
    self.quitCode = exitCode;
}

BOOL InSendMessage() { return CurrentTask().inSend > 0 ? TRUE : FALSE; }

DWORD GetMessagePos() { return MAKELONG(WORD(Last().pt.x), WORD(Last().pt.y)); }
LONG GetMessageTime() { return LONG(Last().time); }
