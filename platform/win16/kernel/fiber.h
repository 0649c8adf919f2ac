// Fibers: the contexts that the tasks run in, every one on the host thread. Windows 3.1
// tasks give up control only at known points, so a task switch can be a plain switch of
// stacks: the callee-saved registers and the stack pointer of one context are saved and
// another's loaded (Boost.Context's fcontext, a few nanoseconds), with no thread, lock or
// system call in between. The sanitizers are told of every switch, so that AddressSanitizer
// knows which stack is in use.
#pragma once

#include <cstddef>

namespace win16 {

class Fiber {
public:
    // The context that already runs: the host thread's own.
    Fiber();
    // A new context with a stack of its own; the first switch to it calls entry(arg), which
    // must end with SwitchAway, never return.
    Fiber(void (*entry)(void*), void* arg, std::size_t stackSize);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // From `from`, which runs now, to `to`; returns when another switch comes back to `from`.
    static void Switch(Fiber& from, Fiber& to);
    // The same for a context that has ended: it never runs again, and its stack may be freed
    // once `to` runs.
    [[noreturn]] static void SwitchAway(Fiber& from, Fiber& to);

private:
    struct Hop;
    static void Start(void* transfer);
    static void Arrive(const Hop& hop, void* context);
    static void Jump(Fiber& from, Fiber& to, bool ending);

    void* m_context = nullptr;  // where the context stopped; null before its first run
    void (*m_entry)(void*) = nullptr;
    void* m_arg = nullptr;
    void* m_mapping = nullptr;  // the stack with its guard page below it
    std::size_t m_mappingSize = 0;
    // What AddressSanitizer keeps of a context while another runs.
    void* m_fakeStack = nullptr;
    const void* m_stackBottom = nullptr;
    std::size_t m_stackSize = 0;
};

}  // namespace win16
