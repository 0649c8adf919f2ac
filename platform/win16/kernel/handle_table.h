// A table of 16-bit handles to platform objects.
//
// Values are handed out by a cursor that walks the whole 16-bit range, so a freed value
// comes back only after some 65,000 later allocations: a stale handle (in a posted message,
// say) names nothing rather than a newcomer. Lookup is a single index.
#pragma once

#include "win16/types.h"

#include <memory>
#include <vector>

namespace win16 {

template <class T>
class HandleTable {
public:
    static constexpr std::size_t kValues = 0x10000;

    // Values below `firstValue` are never handed out (ExtractIcon's result 1 must not be
    // mistaken for an icon, for instance).
    explicit HandleTable(WORD firstValue = 1)
        : m_objects(kValues), m_first(firstValue), m_cursor(WORD(firstValue - 1)) {}
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // 0 when every value is taken.
    WORD Add(std::unique_ptr<T> object) {
        if (m_count == kValues - m_first)
            return 0;
        do {
            m_cursor = WORD(m_cursor + 1);
        } while (m_cursor < m_first || m_objects[m_cursor]);
        m_objects[m_cursor] = std::move(object);
        ++m_count;
        return m_cursor;
    }

    T* Get(WORD value) const { return m_objects[value].get(); }

    std::unique_ptr<T> Remove(WORD value) {
        if (!m_objects[value])
            return nullptr;
        --m_count;
        return std::move(m_objects[value]);
    }

    std::size_t Count() const { return m_count; }

    // Visits live objects in handle order; the visitor may not add or remove.
    template <class F>
    void ForEach(F&& visit) const {
        if (m_count == 0)
            return;
        for (std::size_t v = 1; v < kValues; ++v)
            if (m_objects[v])
                visit(WORD(v), *m_objects[v]);
    }

private:
    std::vector<std::unique_ptr<T>> m_objects;
    std::size_t m_count = 0;
    WORD m_first;
    WORD m_cursor;
};

}  // namespace win16
