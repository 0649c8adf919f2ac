// Instance data: what a program's data segment was on Windows 3.1.
//
// Every running instance of a program has its own copy of the program's globals and of its
// application object. A program declares such a global as `Global<int> g_nCount;` and uses
// it as it would use a plain one (`g_nCount += 1`). The platform selects the instance data
// whenever it runs a task and whenever it calls a window procedure or callback, which runs
// with the data of the instance that installed it, even inside another program's task.
#pragma once

#include "win16/types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace win16 {

class InstanceData {
public:
    InstanceData(HINSTANCE instance, std::string module);
    ~InstanceData();  // destroys the globals in reverse order of their construction
    InstanceData(const InstanceData&) = delete;
    InstanceData& operator=(const InstanceData&) = delete;

    HINSTANCE Instance() const { return m_hInstance; }
    const std::string& Module() const { return m_module; }

    void* Find(std::size_t slot) const;
    void* Emplace(std::size_t slot, void* object, void (*destroy)(void*));

private:
    HINSTANCE m_hInstance;
    std::string m_module;
    std::vector<void*> m_slots;
    struct Constructed {
        std::size_t slot;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<Constructed> m_constructed;
};

// The data of the instance whose code runs now; the host's own data outside any program.
InstanceData& CurrentInstanceData();
// Selects data (null: the host's) and returns what was selected: the kernel keeps each
// task's selection while another task runs.
InstanceData* SwapSelectedInstanceData(InstanceData* data);
InstanceData& HostInstanceData();

// Selects an instance's data for the lifetime of the guard.
class ScopedInstanceData {
public:
    explicit ScopedInstanceData(InstanceData& data);
    ~ScopedInstanceData();
    ScopedInstanceData(const ScopedInstanceData&) = delete;
    ScopedInstanceData& operator=(const ScopedInstanceData&) = delete;

private:
    InstanceData* m_previous;
};

std::size_t AllocateInstanceSlot();

// A program global with one copy per instance, made on the instance's first use from the
// initial value given here.
template <class T>
class Global {
public:
    Global() : m_make([] { return new T(); }) {}
    template <class U>
    Global(U initial) : m_make([initial] { return new T(initial); }) {}
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    T& get() const {
        InstanceData& data = CurrentInstanceData();
        if (void* object = data.Find(m_slot))
            return *static_cast<T*>(object);
        T* object = m_make();
        data.Emplace(m_slot, object, [](void* p) { delete static_cast<T*>(p); });
        return *object;
    }
    operator T&() const { return get(); }
    T* operator->() const { return &get(); }
    // So that `if (g_hWnd)` reads as it would for a plain global (a plain int tests
    // through T& already).
    template <class U = T, std::enable_if_t<std::is_class_v<U>, int> = 0>
    explicit operator bool() const { return static_cast<bool>(get()); }

    template <class U>
    Global& operator=(U&& value) { get() = std::forward<U>(value); return *this; }
    template <class U>
    Global& operator+=(U&& value) { get() += std::forward<U>(value); return *this; }
    template <class U>
    Global& operator-=(U&& value) { get() -= std::forward<U>(value); return *this; }
    Global& operator++() { ++get(); return *this; }
    Global& operator--() { --get(); return *this; }

private:
    std::size_t m_slot = AllocateInstanceSlot();
    std::function<T*()> m_make;
};

}  // namespace win16
