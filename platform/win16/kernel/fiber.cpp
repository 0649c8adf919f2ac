#include "win16/kernel/fiber.h"

#include <boost/context/detail/fcontext.hpp>

#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define WIN16_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIN16_FIBER_ASAN 1
#endif
#endif

#ifdef WIN16_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace win16 {

namespace ctx = boost::context::detail;

// Passed with every switch: who left and who arrives. It lives on the stack of the context
// that left, which stays as it is until that context runs again.
struct Fiber::Hop {
    Fiber* from;
    Fiber* to;
};

Fiber::Fiber() = default;

Fiber::Fiber(void (*entry)(void*), void* arg, std::size_t stackSize) : m_entry(entry), m_arg(arg) {
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    stackSize = (stackSize + page - 1) / page * page;
    m_mappingSize = stackSize + page;
    // Reserved, not committed: only the pages a task touches take memory.
    void* mapping = ::mmap(nullptr, m_mappingSize, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    m_mapping = mapping;
    // A task that overflows its stack faults on the guard page instead of writing below it.
    ::mprotect(m_mapping, page, PROT_NONE);
    m_stackBottom = static_cast<char*>(m_mapping) + page;
    m_stackSize = stackSize;
}

Fiber::~Fiber() {
    if (!m_mapping)
        return;
#ifdef WIN16_FIBER_ASAN
    // Frames that were live when the context last left stay poisoned in the shadow memory,
    // which a later mapping at the same place would inherit.
    ASAN_UNPOISON_MEMORY_REGION(m_stackBottom, m_stackSize);
#endif
    ::munmap(m_mapping, m_mappingSize);
}

void Fiber::Arrive(const Hop& hop, void* context) {
    hop.from->m_context = context;
#ifdef WIN16_FIBER_ASAN
    __sanitizer_finish_switch_fiber(hop.to->m_fakeStack, &hop.from->m_stackBottom, &hop.from->m_stackSize);
#endif
}

void Fiber::Start(void* transfer) {
    const ctx::transfer_t& t = *static_cast<const ctx::transfer_t*>(transfer);
    const Hop hop = *static_cast<const Hop*>(t.data);
    Arrive(hop, t.fctx);
    hop.to->m_entry(hop.to->m_arg);
    std::abort();  // an entry ends with SwitchAway
}

void Fiber::Jump(Fiber& from, Fiber& to, bool ending) {
    if (!to.m_context) {
        to.m_context = ctx::make_fcontext(static_cast<char*>(const_cast<void*>(to.m_stackBottom)) + to.m_stackSize,
                                          to.m_stackSize, [](ctx::transfer_t t) { Start(&t); });
    }
    Hop hop{&from, &to};
#ifdef WIN16_FIBER_ASAN
    __sanitizer_start_switch_fiber(ending ? nullptr : &from.m_fakeStack, to.m_stackBottom, to.m_stackSize);
#else
    (void)ending;
#endif
    ctx::transfer_t back = ctx::jump_fcontext(to.m_context, &hop);
    // Here again: someone switched back to `from`.
    Arrive(*static_cast<const Hop*>(back.data), back.fctx);
}

void Fiber::Switch(Fiber& from, Fiber& to) { Jump(from, to, false); }

void Fiber::SwitchAway(Fiber& from, Fiber& to) {
    Jump(from, to, true);
    std::abort();  // an ended context is never switched back to
}

}  // namespace win16
