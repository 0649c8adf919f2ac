// Kestrilon's compiled resources, looked up by type and number, and texts as the tests
// write them (UTF-8 with the control bytes) turned into the program's code page 932.
#pragma once

#include "res/resources.h"
#include "win16/kernel/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace res_test {

// Gives the tests two views of the same resources: the list compiled into the program, searched by
// Find and Data, and the list NeResources rebuilds from the bytes of an executable. Both use
// win16::Resource, so they can be compared field by field. The helpers return values and so report
// problems with EXPECT, then hand back something empty or partial. Find skips resources that have
// a name, and its pointer is good only as long as the list it searched.
inline const win16::Resource* Find(WORD type, WORD id) {
    for (const win16::Resource& r : KestrilonModuleResources())
        if (r.type == type && r.name.empty() && r.id == id)
            return &r;
    return nullptr;
}

// The span borrows the resource's bytes without copying them. A missing resource fails the test
// and yields an empty span.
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

inline std::filesystem::path BuildDir() {
    const char* dir = std::getenv("KESTRILON_BUILD_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// A file that cannot be opened gives an empty vector, which NeResources turns into an empty list.
inline std::vector<BYTE> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// The resources of an NE file's resource table, read as Windows 3.1 reads them.
inline std::vector<win16::Resource> NeResources(const std::vector<BYTE>& file) {
    // Low byte first: 4E 45 reads as 0x454E. Reading past the end fails the test and returns 0,
    // which also ends the type loop below.
    auto word = [&](std::size_t at) -> WORD {
        EXPECT_LT(at + 1, file.size());
        return at + 1 < file.size() ? WORD(file[at] | (file[at + 1] << 8)) : 0;
    };
    std::vector<win16::Resource> out;
    // The words at 0x3C and 0x3E need a header of at least 0x40 bytes.
    if (file.size() < 0x40)
        return out;
    std::size_t ne = std::size_t(word(0x3C)) | (std::size_t(word(0x3E)) << 16);
    EXPECT_EQ(word(ne), 'N' | ('E' << 8));
    // The word at 0x24 counts from the NE header, while name offsets count from the table, so both
    // bases are kept.
    const std::size_t table = ne + word(ne + 0x24);
    std::size_t at = table;
    const unsigned shift = word(at);
    at += 2;
    // A block is 8 bytes of heading followed by count entries of 12 bytes; a zero type ends the
    // table.
    while (WORD type = word(at)) {
        WORD count = word(at + 2);
        at += 8;
        for (WORD i = 0; i < count; ++i, at += 12) {
            win16::Resource r;
            EXPECT_TRUE(type & 0x8000);
            r.type = WORD(type & 0x7FFF);
            // A set high bit marks a number: 0x8064 is id 100. Otherwise the word is the offset of
            // a name.
            if (WORD id = word(at + 6); id & 0x8000) {
                r.id = WORD(id & 0x7FFF);
            } else if (table + id < file.size()) {
                // A name: a count byte and the letters, at that offset in the table.
                std::size_t length = std::min<std::size_t>(file[table + id], file.size() - table - id - 1);
                r.name.assign(file.begin() + std::ptrdiff_t(table + id + 1),
                              file.begin() + std::ptrdiff_t(table + id + 1 + length));
            }
            r.flags = word(at + 4);
            // Offset and length are in units of 1 << shift: with a shift of 9, a length of 3 is
            // 1536 bytes.
            std::size_t offset = std::size_t(word(at)) << shift;
            std::size_t length = std::size_t(word(at + 2)) << shift;
            EXPECT_LE(offset + length, file.size());
            // An entry that runs past the end of the file keeps empty data but is still listed, so
            // the number of entries stays right.
            if (offset + length <= file.size())
                r.data.assign(file.begin() + std::ptrdiff_t(offset), file.begin() + std::ptrdiff_t(offset + length));
            out.push_back(std::move(r));
        }
    }
    return out;
}

}  // namespace res_test
