// A group file laid out by hand, byte by byte from the documented layout (not by our
// writer), and the damaged copies of it that the reader must refuse.
#pragma once

#include "platform/progman/group_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace progman::test {

// Where the hand-built file's group data ends (cbGroup) and its tags begin.
inline constexpr std::size_t kHandBuiltGroupEnd = 122;

// Sets the checksum so that the file's words sum to 0 again after a change.
inline void Reseal(std::vector<std::uint8_t>& bytes) {
    bytes[4] = bytes[5] = 0;
    unsigned sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 2)
        sum += bytes[at] | (at + 1 < bytes.size() ? bytes[at + 1] << 8 : 0);
    WORD check = WORD(0x10000 - (sum & 0xFFFF));
    bytes[4] = std::uint8_t(check);
    bytes[5] = std::uint8_t(check >> 8);
}

inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned value) {
    b[at] = std::uint8_t(value);
    b[at + 1] = std::uint8_t(value >> 8);
}

// The group "Tools", shown minimised, with two item slots: slot 0 empty, slot 1 the item
// メモ帳 with an 8 x 2 icon of 1 bit per pixel, then tags for slot 1 (directory, hotkey,
// run minimised), one tag of an id the reader does not know, one for the empty slot, and
// the end tag.
inline std::vector<std::uint8_t> HandBuiltGroupFile() {
    std::vector<std::uint8_t> b(182, 0);
    auto text = [&](std::size_t at, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i)
            b[at + i] = std::uint8_t(s[i]);
        b[at + s.size()] = 0;
    };
    text(0, "PMCC");        // 0: identifier (its terminator is overwritten by the checksum)
    Put16(b, 6, 122);       // cbGroup
    Put16(b, 8, 2);         // nCmdShow: SW_SHOWMINIMIZED
    Put16(b, 10, 10);       // rcNormal
    Put16(b, 12, 20);
    Put16(b, 14, 310);
    Put16(b, 16, 220);
    Put16(b, 18, 0xFFFB);   // ptMin: (-5, 400)
    Put16(b, 20, 400);
    Put16(b, 22, 116);      // pName
    Put16(b, 24, 96);       // logical pixels x, y
    Put16(b, 26, 72);
    b[28] = 4;              // bits per pixel
    b[29] = 1;              // planes
    Put16(b, 30, 0);        // reserved
    Put16(b, 32, 2);        // cItems
    Put16(b, 34, 0);        // slot 0: empty
    Put16(b, 36, 38);       // slot 1: the item at 38
    // 38: the item
    Put16(b, 38, 16);       // position (16, -3)
    Put16(b, 40, 0xFFFD);
    Put16(b, 42, 2);        // icon index
    Put16(b, 44, 12);       // sizes: resource header, AND mask, XOR image
    Put16(b, 46, 4);
    Put16(b, 48, 4);
    Put16(b, 50, 62);       // offsets: resource header, AND mask, XOR image
    Put16(b, 52, 74);
    Put16(b, 54, 78);
    Put16(b, 56, 82);       // title
    Put16(b, 58, 89);       // command line
    Put16(b, 60, 101);      // icon path
    // 62: the resource header: hot spot (0, 0), 8 x 2, 2 bytes a row, 1 plane, 1 bit
    Put16(b, 66, 8);
    Put16(b, 68, 2);
    Put16(b, 70, 2);
    b[72] = 1;
    b[73] = 1;
    // 74: AND mask, two rows of a WORD; 78: XOR image
    b[74] = 0xF0; b[76] = 0x0F;
    b[80] = 0xAA;
    text(82, "\x83\x81\x83\x82\x92\xa0");  // 82..88
    text(89, "C:\\EDIT.EXE");               // 89..100
    text(101, "C:\\ICONS\\E.ICO");          // 101..115
    text(116, "Tools");                     // 116..121
    // 122: tags
    auto tag = [&](std::size_t at, unsigned id, unsigned slot, unsigned size) {
        Put16(b, at, id);
        Put16(b, at + 2, slot);
        Put16(b, at + 4, size);
    };
    tag(122, 0x8000, 0xFFFF, 10);
    text(128, "PMCC");  // 128..131 (its terminator is the next tag's first byte, rewritten)
    tag(132, 0x8101, 1, 14);
    text(138, "C:\\WORK");  // 138..145
    tag(146, 0x8102, 1, 8);
    Put16(b, 152, 0x0645);
    tag(154, 0x8103, 1, 6);
    tag(160, 0x8104, 1, 8);
    Put16(b, 166, 0x1234);
    tag(168, 0x8101, 0, 8);
    text(174, "X");
    tag(176, 0xFFFF, 0xFFFF, 0);
    Reseal(b);
    return b;
}

struct Damage {
    std::string name;
    std::vector<std::uint8_t> bytes;
    GroupFileError error;
};

// Each a copy of the hand-built file with one fault; "resealed" ones get a checksum that
// fits again, so that the fault itself is what the reader meets.
inline std::vector<Damage> DamagedGroupFiles() {
    const std::vector<std::uint8_t> good = HandBuiltGroupFile();
    std::vector<Damage> out;
    auto add = [&](std::string name, GroupFileError error, auto change, bool reseal) {
        std::vector<std::uint8_t> b = good;
        change(b);
        if (reseal)
            Reseal(b);
        out.push_back({std::move(name), std::move(b), error});
    };
    using E = GroupFileError;
    add("empty file", E::CutShort, [](auto& b) { b.clear(); }, false);
    add("cut inside the header", E::CutShort, [](auto& b) { b.resize(20); }, false);
    add("cut inside the group data", E::CutShort, [](auto& b) { b.resize(100); }, false);
    add("cut inside the tags", E::CutShort, [](auto& b) { b.resize(150); }, true);
    add("cut before the end tag", E::CutShort, [](auto& b) { b.resize(176); }, true);
    add("not a group file", E::NotGroupFile, [](auto& b) { b[3] = 'D'; }, true);
    add("a text changed", E::BadChecksum, [](auto& b) { b[83] ^= 1; }, false);
    add("a tag changed", E::BadChecksum, [](auto& b) { b[139] ^= 0x20; }, false);
    add("checksum changed", E::BadChecksum, [](auto& b) { b[4] ^= 0x80; }, false);
    add("more items than the header holds", E::BadCount, [](auto& b) { Put16(b, 32, 60); }, true);
    add("item count 0xFFFF", E::BadCount, [](auto& b) { Put16(b, 32, 0xFFFF); }, true);
    add("group data shorter than a header", E::BadOffset, [](auto& b) { Put16(b, 6, 20); }, true);
    add("group data longer than the file", E::CutShort, [](auto& b) { Put16(b, 6, 4000); }, true);
    add("title outside the file", E::BadOffset, [](auto& b) { Put16(b, 22, 5000); }, true);
    add("title in the tags", E::BadOffset, [](auto& b) { Put16(b, 22, 128); }, true);
    add("title not terminated", E::BadOffset, [](auto& b) { b[121] = 'x'; }, true);
    add("item outside the group data", E::BadOffset, [](auto& b) { Put16(b, 36, 110); }, true);
    add("item inside the header", E::BadOffset, [](auto& b) { Put16(b, 36, 2); }, true);
    add("command outside the file", E::BadOffset, [](auto& b) { Put16(b, 58, 0xFFFF); }, true);
    add("icon path offset 0", E::BadOffset, [](auto& b) { Put16(b, 60, 0); }, true);
    add("XOR image past the group data", E::BadOffset, [](auto& b) { Put16(b, 54, 120); }, true);
    add("AND mask larger than the file", E::BadOffset, [](auto& b) { Put16(b, 46, 0xFFF0); }, true);
    add("first tag not PMCC", E::BadTags, [](auto& b) { Put16(b, 122, 0x8001); }, true);
    add("tag shorter than its header", E::BadTags, [](auto& b) { Put16(b, 150, 3); }, true);
    add("tag longer than the file", E::CutShort, [](auto& b) { Put16(b, 150, 0x7000); }, true);
    return out;
}

}  // namespace progman::test
