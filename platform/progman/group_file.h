// Program Manager's group files (.GRP) in the binary layout of Windows 3.1, so that a
// group file copied from a real installation opens here and ours open there.
//
// The layout (all numbers little-endian, offsets from the start of the file):
//
//   0  "PMCC"                4  checksum: the words of the file sum to 0 (mod 2^16)
//   6  cbGroup: bytes up to the tag data        8  nCmdShow of the group window
//  10  rcNormal (4 x int16) 18  ptMin (2 x int16), where the icon of the minimised group sits
//  22  offset of the title  24  logical pixels x, y (2 x WORD)
//  28  bits per pixel, planes (2 x BYTE) of the icon bitmaps   30  reserved (0)
//  32  cItems               34  cItems WORDs: offset of each item, 0 for an empty slot
//
// An item (24 bytes): position (2 x int16), icon index, the sizes of the icon's resource
// header, AND mask and XOR image, their offsets, then the offsets of the title, the command
// line and the icon's file. The resource header is a cursor shape (hot spot, width, height,
// bytes per XOR row, planes, bits per pixel: 12 bytes); both bitmaps run from the top row,
// each row padded to a WORD, as device bitmaps of the display the group was saved on.
//
// At cbGroup the tag data begins (files older than Windows 3.1 end there): records of
// {WORD id, WORD item slot, WORD size of the record, bytes}, opened by id 0x8000 holding
// "PMCC" and closed by id 0xFFFF. Id 0x8101 holds an item's working directory, 0x8102 its
// shortcut key (a WORD: virtual key in the low byte, HOTKEYF_ flags in the high one), and
// 0x8103, without bytes, marks an item that runs minimised. Unknown ids are skipped.
//
// Reading is strict about bounds and checks everything before it trusts anything: a file
// that fails any check yields no group at all, only the reason (GroupFileError).
#pragma once

#include "win16/win16.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win16 {
struct IconImage;
}

namespace progman {

// An item's icon as a group file keeps it: device bitmap bits of one display format.
struct GroupIcon {
    int width = 0;
    int height = 0;
    BYTE planes = 0;
    BYTE bitsPixel = 0;
    std::vector<BYTE> andBits;  // 1 bit per pixel, rows padded to a WORD
    std::vector<BYTE> xorBits;  // planes x bitsPixel, rows padded to a WORD

    bool Empty() const { return width == 0 || height == 0; }
    bool operator==(const GroupIcon&) const = default;
};

struct GroupFileItem {
    std::string title;      // code page 932, as every text here
    std::string command;    // command line
    std::string directory;  // working directory, empty for none
    WORD hotkey = 0;        // 0 for none
    bool minimized = false; // run minimised
    std::string iconPath;   // empty: the icon comes from the command's program
    WORD iconIndex = 0;
    POINT position{0, 0};   // in the group window's client area
    GroupIcon icon;         // empty when the file holds none (the icon is read from iconPath)

    bool operator==(const GroupFileItem&) const = default;
};

struct GroupFile {
    std::string title;
    int showCommand = SW_SHOWNORMAL;
    RECT normal{0, 0, 0, 0};  // in Program Manager's client area
    POINT minimized{-1, -1};  // -1, -1: not placed yet
    WORD logPixelsX = 96;
    WORD logPixelsY = 96;
    BYTE bitsPixel = 4;       // of the icons below (4: the 16 standard colours)
    BYTE planes = 1;
    std::vector<GroupFileItem> items;

    bool operator==(const GroupFile&) const = default;
};

enum class GroupFileError {
    None,
    Missing,       // no such file, or no regular file
    TooLarge,      // larger than any group file can be
    NotGroupFile,  // no "PMCC" at its start
    CutShort,      // ends before what its header or tags say it holds
    BadChecksum,   // its words do not sum to 0
    BadCount,      // more items than its header has room for
    BadOffset,     // a title, item, text or bitmap outside the group data
    BadTags,       // a tag record that is malformed
};
const char* GroupFileErrorName(GroupFileError error);

// The largest file read. The group data ends within 64 KB (cbGroup is a WORD) and a real
// file's tags add a few dozen bytes per item, so a real group file is a few KB; 1 MB is far
// beyond any of them and keeps a hostile file from being read whole into memory.
inline constexpr std::size_t kMaxGroupFileSize = 0x100000;

struct GroupFileRead {
    std::optional<GroupFile> group;
    GroupFileError error = GroupFileError::None;
};

// The group in the bytes, or the first fault found. Work and memory are linear in the
// size of the bytes.
GroupFileRead ParseGroupFile(std::span<const std::uint8_t> bytes);
// The bytes of the file, checksum set; nothing when the group data does not fit in 64 KB
// even without the icon bitmaps (which are left out first, since the reader can make each
// icon again from its file).
std::optional<std::vector<std::uint8_t>> EncodeGroupFile(const GroupFile& group);

// A group file on the DOS drives, by DOS path. Reading never changes the file.
GroupFileRead ReadGroupFile(const std::string& dosPath);
// Replaces the file whole or leaves it as it was (a temporary file renamed over it, as the
// profile files are written). False when the group cannot be encoded or written.
bool WriteGroupFile(const std::string& dosPath, const GroupFile& group);

// Icons between a group file and the platform. An image becomes 4 bits per pixel (the
// nearest of the 16 standard colours), as a 16-colour display stores it.
GroupIcon GroupIconFromImage(const win16::IconImage& image);
// A new icon held by the calling module, or 0 when the bits are of a format the platform
// cannot draw.
HICON CreateIconFromGroupIcon(HINSTANCE instance, const GroupIcon& icon);

}  // namespace progman
