// Maps from platform handles to the framework objects that stand for them, one set per
// program instance (see state.h).
//
// A permanent object is one the program made and attached (a CWnd that created its
// window, a CBrush that made its brush). FromHandle of any other handle makes a temporary
// object that lives until the program is next idle (CWinApp::OnIdle) or until
// AfxDeleteTempMaps; the same temporary object is returned for the same handle until then.
// Deleting a temporary object never destroys the platform object.
#pragma once

#include "win16/types.h"

#include <map>
#include <memory>
#include <vector>

namespace afx {

template <class T, class H>
class HandleMap {
public:
    // `clear` empties a temporary object's handle before it is deleted, so that its
    // destructor leaves the platform object alone.
    using MakeTemp = T* (*)(H handle);
    using ClearTemp = void (*)(T* object);

    HandleMap(MakeTemp make, ClearTemp clear) : m_make(make), m_clear(clear) {}
    ~HandleMap() { DeleteTemp(); }
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    T* FromHandle(H h) {
        if (!h)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        auto it = m_temporary.find(h.value());
        if (it != m_temporary.end())
            return it->second;
        T* temp = m_make(h);
        if (temp)
            m_temporary[h.value()] = temp;
        return temp;
    }

    T* LookupPermanent(H h) const {
        auto it = m_permanent.find(h.value());
        return it == m_permanent.end() ? nullptr : it->second;
    }
    T* LookupTemporary(H h) const {
        auto it = m_temporary.find(h.value());
        return it == m_temporary.end() ? nullptr : it->second;
    }

    void SetPermanent(H h, T* object) { m_permanent[h.value()] = object; }
    // Forgets the handle's permanent object, if it is that one.
    void RemovePermanent(H h, const T* object) {
        auto it = m_permanent.find(h.value());
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }

    void DeleteTemp() {
        auto temps = std::move(m_temporary);
        m_temporary.clear();
        for (auto& [handle, object] : temps) {
            m_clear(object);
            delete object;
        }
    }

    std::vector<H> PermanentHandles() const {
        std::vector<H> handles;
        for (const auto& [handle, object] : m_permanent)
            handles.push_back(H(handle));
        return handles;
    }
    std::size_t PermanentCount() const { return m_permanent.size(); }
    std::size_t TemporaryCount() const { return m_temporary.size(); }

private:
    MakeTemp m_make;
    ClearTemp m_clear;
    std::map<WORD, T*> m_permanent;
    std::map<WORD, T*> m_temporary;
};

}  // namespace afx
