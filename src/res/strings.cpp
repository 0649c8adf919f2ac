// Kestrilon's string table, as compiled from kestril.rc.
#include "res/strings.h"

#include "res/resources.h"
#include "win16/user/resource_formats.h"

#include <map>
#include <string>

// Keeps the blocks in the order in which the module lists them.
std::vector<win16::Resource> KestrilonStringResources() {
    std::vector<win16::Resource> strings;
    for (const win16::Resource& r : KestrilonModuleResources())
        if (r.type == RT_STRING)
            strings.push_back(r);
    return strings;
}

const char* KestrilonString(UINT id) {
    // Decoded once; the texts live as long as the program.
    static const std::map<UINT, std::string> table = [] {
        std::map<UINT, std::string> t;
        for (const win16::Resource& r : KestrilonModuleResources())
            if (r.type == RT_STRING)
                for (UINT slot = 0; slot < 16; ++slot) {
                    // Each block holds 16 consecutive numbers and block ids start at 1: block 9,
                    // slot 2 gives (9 - 1) * 16 + 2 = 130, which is IDS_BROWSE_FILTER.
                    UINT id = UINT((r.id - 1) * 16 + slot);
                    // Only the current block is searched. A slot without a text gets no entry, so
                    // the lookup below answers nullptr for it.
                    if (std::optional<std::string> text = win16::FindStringResource({r}, id))
                        t.emplace(id, *text);
                }
        return t;
    }();
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.c_str();
}
