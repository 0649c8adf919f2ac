#include "afx/cmdtarget.h"

#include <cstddef>
#include <cstdint>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static constexpr AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static constexpr AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// Every window message walks the whole chain of maps of its class before it reaches
// DefWindowProc, so the answer for (most derived map, message) is remembered. The maps
// are constant tables, so an answer never goes stale; the key holds the most derived map,
// so classes that share a base never see each other's answers. A collision just replaces
// the slot. One for all tasks, since the answers are the same for every one.
struct MapCacheSlot {
    const AFX_MSGMAP* map = nullptr;  // null: empty slot
    UINT message = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;  // null: no map takes the message
};

constexpr std::size_t kMapCacheSlots = 1024;
thread_local MapCacheSlot t_mapCache[kMapCacheSlots];

std::size_t MapCacheIndex(const AFX_MSGMAP* map, UINT message) {
    std::uint32_t h = std::uint32_t(reinterpret_cast<std::uintptr_t>(map) >> 3) * 0x9E3779B1u;
    h ^= std::uint32_t(message) * 0x85EBCA6Bu;
    h ^= h >> 15;
    return h & (kMapCacheSlots - 1);
}

const AFX_MSGMAP_ENTRY* SearchMaps(const AFX_MSGMAP* first, UINT nMessage, UINT nCode, UINT nID) {
    for (const AFX_MSGMAP* map = first; map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != 0; ++e) {
            if (e->nMessage != nMessage)
                continue;
            if (nMessage != WM_COMMAND)
                return e;
            if (e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    const AFX_MSGMAP* first = GetMessageMap();
    // Commands depend on code and id as well, and take their route in order: not cached.
    if (nMessage == WM_COMMAND)
        return SearchMaps(first, nMessage, nCode, nID);
    MapCacheSlot& slot = t_mapCache[MapCacheIndex(first, nMessage)];
    if (slot.map == first && slot.message == nMessage)
        return slot.entry;
    const AFX_MSGMAP_ENTRY* e = SearchMaps(first, nMessage, nCode, nID);
    slot = {first, nMessage, e};
    return e;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, UINT(nCode), nID);
    if (!e)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pfn = e->pfn;
        return TRUE;
    }
    // Command handlers take no parameters; the id is in the map entry.
    e->pfn(this, WPARAM(nID), 0);
    return TRUE;
}
