#include "win16/kernel/instance.h"

#include <atomic>

namespace win16 {

namespace {
// The running task's selection; the kernel swaps it at every task switch.
InstanceData* g_current = nullptr;
std::atomic<std::size_t> g_nextSlot{0};
}  // namespace

InstanceData::InstanceData(HINSTANCE instance, std::string module)
    : m_hInstance(instance), m_module(std::move(module)) {}

InstanceData::~InstanceData() {
    // Globals may refer to each other (the application object to its windows' objects):
    // the last made goes first, as static destruction does.
    ScopedInstanceData select(*this);
    while (!m_constructed.empty()) {
        Constructed last = m_constructed.back();
        m_constructed.pop_back();
        m_slots[last.slot] = nullptr;
        last.destroy(last.object);
    }
}

void* InstanceData::Find(std::size_t slot) const {
    return slot < m_slots.size() ? m_slots[slot] : nullptr;
}

void* InstanceData::Emplace(std::size_t slot, void* object, void (*destroy)(void*)) {
    if (slot >= m_slots.size())
        m_slots.resize(slot + 1, nullptr);
    m_slots[slot] = object;
    m_constructed.push_back({slot, object, destroy});
    return object;
}

InstanceData& HostInstanceData() {
    static InstanceData host(HINSTANCE(), "SYSTEM");
    return host;
}

InstanceData& CurrentInstanceData() {
    return g_current ? *g_current : HostInstanceData();
}

InstanceData* SwapSelectedInstanceData(InstanceData* data) {
    InstanceData* previous = g_current;
    g_current = data;
    return previous;
}

ScopedInstanceData::ScopedInstanceData(InstanceData& data) : m_previous(g_current) {
    g_current = &data;
}

ScopedInstanceData::~ScopedInstanceData() { g_current = m_previous; }

std::size_t AllocateInstanceSlot() { return g_nextSlot++; }

}  // namespace win16
