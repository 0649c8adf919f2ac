// Kestrilon's compiled resources, looked up by type and number, and texts as the tests
// write them (UTF-8 with the control bytes) turned into the program's code page 932.
#pragma once

#include "res/resources.h"
#include "win16/kernel/codepage.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace res_test {

inline const win16::Resource* Find(WORD type, WORD id) {
    for (const win16::Resource& r : KestrilonModuleResources())
        if (r.type == type && r.name.empty() && r.id == id)
            return &r;
    return nullptr;
}

inline std::span<const BYTE> Data(WORD type, WORD id) {
    const win16::Resource* r = Find(type, id);
    EXPECT_NE(r, nullptr) << "type " << type << " id " << id;
    return r ? std::span<const BYTE>(r->data) : std::span<const BYTE>();
}

inline std::string Cp932(const char* utf8) {
    std::string out;
    EXPECT_TRUE(win16::cp932::FromUtf8(utf8, out)) << utf8;
    return out;
}

}  // namespace res_test
