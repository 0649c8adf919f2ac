// Group files: reading (every offset checked against the group data before it is used),
// writing, and the icons they carry. The layout is described in group_file.h.
#include "platform/progman/group_file.h"

#include "win16/gdi/icon_object.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/shell/byte_reader.h"
#include "win16/shell/pixel_map.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace progman {

namespace {

using win16::shell::ByteReader;

// Turns the bytes of a group file into a GroupFile and back, and converts its icon bits from and
// to platform icons. Reading goes through Parser: Check settles the bounds m_dataEnd and
// m_tableEnd, ReadAll then takes header, items and tags, and the group is handed out if no step
// reported an error. Writing goes through Encode, which reserves header, offset table and item
// records, fills them in as the data behind them is laid down, and sets the checksum last.
// RowBytes and WordSum serve both directions, so changing either alters what is accepted as well
// as what is written.
constexpr std::uint8_t kIdentifier[4] = {'P', 'M', 'C', 'C'};
constexpr std::size_t kHeaderSize = 34;    // up to the item offsets
constexpr std::size_t kItemSize = 24;
constexpr std::size_t kShapeSize = 12;     // the icon's resource header
constexpr std::size_t kTagHeaderSize = 6;

constexpr WORD kTagFirst = 0x8000;
constexpr WORD kTagDirectory = 0x8101;
constexpr WORD kTagHotkey = 0x8102;
constexpr WORD kTagMinimized = 0x8103;
constexpr WORD kTagLast = 0xFFFF;
constexpr WORD kNoItem = 0xFFFF;

// Rows are rounded up to 16-bit units: 33 pixels at 1 bit give 48 / 16 = 3 words or 6 bytes, 32
// pixels at 4 bits give 143 / 16 = 8 words or 16 bytes.
std::size_t RowBytes(int width, int bits) { return std::size_t((width * bits + 15) / 16 * 2); }

// The words of bytes [0, end) summed; an odd last byte counts as a word's low byte.
WORD WordSum(std::span<const std::uint8_t> bytes, std::size_t end) {
    // Wrap-around of the unsigned sum does no harm, as the low 16 bits stay right. `end` must not
    // exceed bytes.size(). The bytes 01 02 03 sum to 0x0201 + 0x0003 = 0x0204.
    unsigned sum = 0;
    for (std::size_t at = 0; at < end; at += 2)
        sum += bytes[at] | (at + 1 < end ? bytes[at + 1] << 8 : 0);
    return WORD(sum);
}

// Restores the sign of a stored coordinate: 0xFFFF comes back as -1, which is how the "not placed
// yet" position survives a round trip.
INT16 I16(const ByteReader& r, std::size_t at) { return INT16(r.U16(at)); }

// Reads the parts of one file; `dataEnd` is cbGroup, `tableEnd` the end of the item offsets.
class Parser {
public:
    // m_bytes and m_r are views of the caller's memory, which must outlive the Parser. Texts and
    // bitmaps are copied into m_group, so the result does not depend on it.
    explicit Parser(std::span<const std::uint8_t> bytes) : m_bytes(bytes), m_r(bytes) {}

    // m_group fills up piece by piece and may be half done when an error turns up, so it is moved
    // out only after both stages return None. Meant for one call per Parser, since the move
    // empties m_group.
    GroupFileRead Run() {
        GroupFileRead out;
        out.error = Check();
        if (out.error == GroupFileError::None)
            out.error = ReadAll();
        if (out.error == GroupFileError::None)
            out.group = std::move(m_group);
        return out;
    }

private:
    // The header's claims against the file, before anything in it is used.
    GroupFileError Check() {
        std::size_t size = m_bytes.size();
        // The identifier is tested before the length, so a foreign file is reported as
        // NotGroupFile however short it is.
        if (size >= 4 && std::memcmp(m_bytes.data(), kIdentifier, 4) != 0)
            return GroupFileError::NotGroupFile;
        // A file shorter than the identifier that matches as far as it goes, such as the two bytes
        // "PM", passes here and is reported as CutShort below.
        if (size < 4 && std::memcmp(m_bytes.data(), kIdentifier, size) != 0)
            return GroupFileError::NotGroupFile;
        if (size < kHeaderSize)
            return GroupFileError::CutShort;
        // cbGroup is bounded from both sides: it may not run past the file, nor end before the
        // fixed header does. Later range checks measure against m_dataEnd and rely on this.
        m_dataEnd = m_r.U16(6);
        if (m_dataEnd > size)
            return GroupFileError::CutShort;
        if (m_dataEnd < kHeaderSize)
            return GroupFileError::BadOffset;
        // Files of Windows 3.1 sum to 0 over the whole file; older ones, which have no tags,
        // over their group data. A file of either kind passes.
        if (WordSum(m_bytes, size) != 0 && WordSum(m_bytes, m_dataEnd) != 0)
            return GroupFileError::BadChecksum;
        m_slots = m_r.U16(32);
        // Computed in size_t so that a large count cannot wrap: 3 slots end at 40, while 65535
        // slots would end at 131104, beyond any cbGroup, and are refused.
        m_tableEnd = kHeaderSize + 2 * std::size_t(m_slots);
        if (m_tableEnd > m_dataEnd)
            return GroupFileError::BadCount;
        return GroupFileError::None;
    }

    // A zero-terminated text wholly inside the group data, after the item offsets.
    bool Text(std::size_t at, std::string& out) const {
        // An offset of 0 lies below m_tableEnd and is refused, so even an empty text needs an
        // offset that points at a zero byte.
        if (at < m_tableEnd || at >= m_dataEnd)
            return false;
        // The search stops at m_dataEnd; a text whose terminator would first turn up in the tag
        // data is refused.
        const void* end = std::memchr(m_bytes.data() + at, 0, m_dataEnd - at);
        if (!end)
            return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + at),
                   static_cast<const std::uint8_t*>(end) - (m_bytes.data() + at));
        return true;
    }
    // [at, at + length) inside the group data, after the item offsets.
    bool Inside(std::size_t at, std::size_t length) const {
        // Compares the length with the room left instead of adding, so no sum can wrap. The test
        // `at <= m_dataEnd` has to come before the subtraction. An empty range right at m_dataEnd
        // passes.
        return at >= m_tableEnd && at <= m_dataEnd && length <= m_dataEnd - at;
    }

    GroupFileError ReadAll() {
        m_group.showCommand = m_r.U16(8);
        m_group.normal = RECT{I16(m_r, 10), I16(m_r, 12), I16(m_r, 14), I16(m_r, 16)};
        m_group.minimized = POINT{I16(m_r, 18), I16(m_r, 20)};
        if (!Text(m_r.U16(22), m_group.title))
            return GroupFileError::BadOffset;
        m_group.logPixelsX = m_r.U16(24);
        m_group.logPixelsY = m_r.U16(26);
        m_group.bitsPixel = m_r.U8(28);
        m_group.planes = m_r.U8(29);
        // Tags name items by slot, but m_group.items has no entry for an empty slot, so this table
        // translates. Slot offsets {50, 0, 90} give {0, -1, 1}, and a tag for slot 2 reaches
        // items[1].
        m_itemOfSlot.assign(m_slots, -1);
        for (std::size_t slot = 0; slot < m_slots; ++slot) {
            std::size_t at = m_r.U16(kHeaderSize + 2 * slot);
            if (at == 0)
                continue;
            GroupFileError error = ReadItem(at);
            if (error != GroupFileError::None)
                return error;
            // ReadItem has just appended the item, so the last index belongs to this slot.
            m_itemOfSlot[slot] = int(m_group.items.size()) - 1;
        }
        return ReadTags();
    }

    GroupFileError ReadItem(std::size_t at) {
        // One check of the whole 24-byte record covers the fixed-offset reads that follow.
        if (!Inside(at, kItemSize))
            return GroupFileError::BadOffset;
        GroupFileItem item;
        item.position = POINT{I16(m_r, at), I16(m_r, at + 2)};
        item.iconIndex = m_r.U16(at + 4);
        std::size_t shapeSize = m_r.U16(at + 6), andSize = m_r.U16(at + 8), xorSize = m_r.U16(at + 10);
        std::size_t shape = m_r.U16(at + 12), andAt = m_r.U16(at + 14), xorAt = m_r.U16(at + 16);
        if (!Text(m_r.U16(at + 18), item.title) || !Text(m_r.U16(at + 20), item.command) ||
            !Text(m_r.U16(at + 22), item.iconPath))
            return GroupFileError::BadOffset;
        // With all three sizes 0 the item carries no bitmaps and the offsets are not looked at. As
        // soon as one size is set, all three ranges must lie in the group data, even those of
        // length 0.
        if (shapeSize || andSize || xorSize) {
            if (!Inside(shape, shapeSize) || !Inside(andAt, andSize) || !Inside(xorAt, xorSize))
                return GroupFileError::BadOffset;
            item.icon = ReadIcon(shape, shapeSize, andAt, andSize, xorAt, xorSize);
        }
        m_group.items.push_back(std::move(item));
        return GroupFileError::None;
    }

    // Bitmaps whose sizes disagree with their header are not used: the icon is then read
    // from its file, as Windows does for bits of another display.
    GroupIcon ReadIcon(std::size_t shape, std::size_t shapeSize, std::size_t andAt,
                       std::size_t andSize, std::size_t xorAt, std::size_t xorSize) const {
        GroupIcon icon;
        // Inside() has vouched for shapeSize bytes and no more, so a header shorter than 12 bytes
        // must be turned away before its fields are read.
        if (shapeSize < kShapeSize)
            return icon;
        int width = I16(m_r, shape + 4), height = I16(m_r, shape + 6);
        std::size_t rowBytes = m_r.U16(shape + 8);
        BYTE planes = m_r.U8(shape + 10), bits = m_r.U8(shape + 11);
        // rowBytes describes a row of one plane. For 32 x 32 at 1 plane and 4 bits the header must
        // say 16, with xorSize 16 * 32 = 512 and andSize 4 * 32 = 128.
        if (width < 1 || height < 1 || width > 256 || height > 256 || planes < 1 || bits < 1 ||
            planes * bits > 32 || rowBytes != RowBytes(width, bits) ||
            xorSize != rowBytes * planes * std::size_t(height) ||
            andSize != RowBytes(width, 1) * std::size_t(height))
            return icon;
        // Set only after all the tests, so that a refused icon keeps its zero width and Empty()
        // tells the caller.
        icon.width = width;
        icon.height = height;
        icon.planes = planes;
        icon.bitsPixel = bits;
        icon.andBits.assign(m_bytes.begin() + std::ptrdiff_t(andAt),
                            m_bytes.begin() + std::ptrdiff_t(andAt + andSize));
        icon.xorBits.assign(m_bytes.begin() + std::ptrdiff_t(xorAt),
                            m_bytes.begin() + std::ptrdiff_t(xorAt + xorSize));
        return icon;
    }

    // Every record is at least its 6-byte header, so the walk ends within size / 6 steps.
    GroupFileError ReadTags() {
        std::size_t at = m_dataEnd, size = m_bytes.size();
        if (at == size)
            return GroupFileError::None;  // written before Windows 3.1: no tags
        bool first = true;
        while (true) {
            // Running out of bytes before the closing record is an error: once tag data has begun,
            // it must be closed.
            if (!m_r.Has(at, kTagHeaderSize))
                return GroupFileError::CutShort;
            WORD id = m_r.U16(at), slot = m_r.U16(at + 2);
            std::size_t length = m_r.U16(at + 4);
            // The closing record counts only after the opening one; coming first, it falls through
            // to the checks below and is refused. Its own length field is not looked at.
            if (id == kTagLast && !first)
                return GroupFileError::None;  // anything after it is not ours to read
            // The length includes the 6-byte header. A smaller value would wrap the subtraction
            // below, and a length of 0 would leave `at` standing still for good.
            if (length < kTagHeaderSize)
                return GroupFileError::BadTags;
            if (!m_r.Has(at, length))
                return GroupFileError::CutShort;
            std::span<const std::uint8_t> data = m_r.Sub(at + kTagHeaderSize, length - kTagHeaderSize);
            // The first record must be the opening one, 10 bytes long with its header. Later
            // records that name no item, a slot out of range or an empty slot are passed over
            // without an error.
            if (first) {
                if (id != kTagFirst || data.size() != 4 || std::memcmp(data.data(), kIdentifier, 4) != 0)
                    return GroupFileError::BadTags;
                first = false;
            } else if (slot != kNoItem && slot < m_slots && m_itemOfSlot[slot] >= 0) {
                Apply(m_group.items[std::size_t(m_itemOfSlot[slot])], id, data);
            }
            at += length;
        }
    }

    // A second record of the same kind for an item replaces what the first one set.
    static void Apply(GroupFileItem& item, WORD id, std::span<const std::uint8_t> data) {
        switch (id) {
        case kTagDirectory: {
            // Without a zero byte the text runs to the end of the record. Encode counts on this
            // for a directory that fills its record.
            const void* end = std::memchr(data.data(), 0, data.size());
            std::size_t n = end ? std::size_t(static_cast<const std::uint8_t*>(end) - data.data()) : data.size();
            item.directory.assign(reinterpret_cast<const char*>(data.data()), n);
            break;
        }
        case kTagHotkey:
            // A record too short for a key leaves the hotkey at 0; bytes after the second are
            // ignored.
            if (data.size() >= 2)
                item.hotkey = WORD(data[0] | (data[1] << 8));
            break;
        case kTagMinimized:
            item.minimized = true;
            break;
        default:
            break;
        }
    }

    std::span<const std::uint8_t> m_bytes;
    ByteReader m_r;
    std::size_t m_dataEnd = 0;
    std::size_t m_slots = 0;
    std::size_t m_tableEnd = 0;
    std::vector<int> m_itemOfSlot;
    GroupFile m_group;
};

// ---- Writing ------------------------------------------------------------------------------

class Writer {
public:
    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    std::size_t Here() const { return m_bytes.size(); }
    // Keeps the low byte, as U16 keeps the low two, without complaint; callers check the range
    // where it matters.
    void U8(std::size_t value) { m_bytes.push_back(std::uint8_t(value)); }
    void U16(std::size_t value) {
        m_bytes.push_back(std::uint8_t(value));
        m_bytes.push_back(std::uint8_t(value >> 8));
    }
    // Overwrites bytes that are already there, so `at + 1` must lie below Here(). Encode therefore
    // writes zeros first wherever it fills in a value later.
    void PutU16(std::size_t at, std::size_t value) {
        m_bytes[at] = std::uint8_t(value);
        m_bytes[at + 1] = std::uint8_t(value >> 8);
    }
    void Bytes(std::span<const std::uint8_t> data) { m_bytes.insert(m_bytes.end(), data.begin(), data.end()); }
    // A text up to its first zero byte (the file cannot hold one inside a text), terminated.
    void Text(const std::string& text) {
        std::size_t n = text.find('\0');
        m_bytes.insert(m_bytes.end(), text.begin(), n == std::string::npos ? text.end() : text.begin() + std::ptrdiff_t(n));
        m_bytes.push_back(0);
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

std::span<const std::uint8_t> AsBytes(const std::vector<BYTE>& v) { return {v.data(), v.size()}; }

// Gives nothing when the group does not fit the format. Without icons the size fields of each
// record stay 0, which ReadItem takes as an item that carries no bitmaps.
std::optional<std::vector<std::uint8_t>> Encode(const GroupFile& group, bool withIcons) {
    const std::size_t count = group.items.size();
    if (count > 0xFFFF)
        return std::nullopt;
    Writer w;
    w.Bytes(kIdentifier);
    w.U16(0);  // checksum, set last
    w.U16(0);  // cbGroup, set below
    w.U16(WORD(group.showCommand));
    for (INT16 v : {group.normal.left, group.normal.top, group.normal.right, group.normal.bottom})
        w.U16(WORD(v));
    w.U16(WORD(group.minimized.x));
    w.U16(WORD(group.minimized.y));
    // The title is written after the items' texts, so the place of its offset is kept here and
    // filled in near the end.
    const std::size_t nameOffset = w.Here();
    w.U16(0);
    w.U16(group.logPixelsX);
    w.U16(group.logPixelsY);
    w.U8(group.bitsPixel);
    w.U8(group.planes);
    w.U16(0);
    w.U16(count);
    const std::size_t table = w.Here();
    for (std::size_t i = 0; i < count; ++i)
        w.U16(0);
    std::vector<std::size_t> records(count);
    // All records come before the first bitmap or text, zero-filled, so fields that are skipped
    // below read back as 0.
    for (std::size_t i = 0; i < count; ++i) {
        records[i] = w.Here();
        for (std::size_t k = 0; k < kItemSize; ++k)
            w.U8(0);
    }
    // Bitmaps, then texts, each item's in turn. Offsets beyond 64 KB cannot be written.
    auto put = [&](std::size_t at, std::size_t value) {
        // A skipped offset cannot reach a finished file: positions only grow, so once one passes
        // 0xFFFF, dataEnd does too and the check after the title gives up.
        if (value <= 0xFFFF)
            w.PutU16(at, value);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const GroupFileItem& item = group.items[i];
        const std::size_t rec = records[i];
        // Item i always takes slot i, without empty slots, which is why the tags below can use i
        // as their slot number.
        put(table + 2 * i, rec);
        put(rec, WORD(item.position.x));
        put(rec + 2, WORD(item.position.y));
        put(rec + 4, item.iconIndex);
        const GroupIcon& icon = item.icon;
        if (withIcons && !icon.Empty()) {
            put(rec + 6, kShapeSize);
            put(rec + 8, icon.andBits.size());
            put(rec + 10, icon.xorBits.size());
            put(rec + 12, w.Here());
            // Two zero words for the hot spot, then width and height. With the row size, planes
            // and bits after them this is the 12-byte header whose fields ReadIcon reads at +4,
            // +6, +8, +10 and +11.
            for (std::size_t v : {0, 0, icon.width, icon.height})
                w.U16(v);
            w.U16(RowBytes(icon.width, icon.bitsPixel));
            w.U8(icon.planes);
            w.U8(icon.bitsPixel);
            put(rec + 14, w.Here());
            w.Bytes(AsBytes(icon.andBits));
            put(rec + 16, w.Here());
            w.Bytes(AsBytes(icon.xorBits));
        }
        put(rec + 18, w.Here());
        w.Text(item.title);
        put(rec + 20, w.Here());
        w.Text(item.command);
        put(rec + 22, w.Here());
        w.Text(item.iconPath);
    }
    put(nameOffset, w.Here());
    w.Text(group.title);
    const std::size_t dataEnd = w.Here();
    if (dataEnd > 0xFFFF)
        return std::nullopt;
    // Set before the first tag is appended, because cbGroup marks where the tags begin.
    w.PutU16(6, dataEnd);

    // The size field counts the record's own header, so the opening record says 6 + 4 = 10. Data
    // may be at most 65529 bytes, or the field would wrap.
    auto tag = [&](WORD id, std::size_t slot, std::span<const std::uint8_t> data) {
        w.U16(id);
        w.U16(slot);
        w.U16(kTagHeaderSize + data.size());
        w.Bytes(data);
    };
    tag(kTagFirst, kNoItem, kIdentifier);
    for (std::size_t i = 0; i < count; ++i) {
        const GroupFileItem& item = group.items[i];
        if (!item.directory.empty()) {
            // A record holds at most 0xFFFF bytes; the reader takes a text without its
            // terminator when the record ends first, so the longest goes without one.
            constexpr std::size_t kLongest = 0xFFFF - kTagHeaderSize;
            // find() gives npos, the largest size_t, when there is no zero byte, so the minimum
            // then falls to the length or the limit.
            std::size_t n = std::min({item.directory.find('\0'), item.directory.size(), kLongest});
            std::vector<std::uint8_t> text(item.directory.begin(), item.directory.begin() + std::ptrdiff_t(n));
            // A text of 65528 bytes still gets its terminator and fills the record to exactly
            // 0xFFFF bytes.
            if (n < kLongest)
                text.push_back(0);
            tag(kTagDirectory, i, text);
        }
        if (item.hotkey) {
            const std::uint8_t key[2] = {std::uint8_t(item.hotkey), std::uint8_t(item.hotkey >> 8)};
            tag(kTagHotkey, i, key);
        }
        if (item.minimized)
            tag(kTagMinimized, i, {});
    }
    w.U16(kTagLast);
    w.U16(kNoItem);
    w.U16(0);
    std::vector<std::uint8_t>& bytes = w.bytes();
    if (bytes.size() > kMaxGroupFileSize)
        return std::nullopt;  // the reader would refuse it
    // The checksum field still holds 0 here, so it receives what the sum lacks to 0x10000: a sum
    // of 0x1234 gives 0xEDCC, a sum of 0 gives 0. Any byte changed after this would spoil it.
    w.PutU16(4, WORD(0x10000 - WordSum(bytes, bytes.size())));
    return std::move(bytes);
}

}  // namespace

const char* GroupFileErrorName(GroupFileError error) {
    // Without a default case a compiler can warn when a new enumerator is left out; "?" answers
    // values outside the enum.
    switch (error) {
    case GroupFileError::None: return "none";
    case GroupFileError::Missing: return "missing";
    case GroupFileError::TooLarge: return "too large";
    case GroupFileError::NotGroupFile: return "not a group file";
    case GroupFileError::CutShort: return "cut short";
    case GroupFileError::BadChecksum: return "bad checksum";
    case GroupFileError::BadCount: return "bad count";
    case GroupFileError::BadOffset: return "bad offset";
    case GroupFileError::BadTags: return "bad tags";
    }
    return "?";
}

GroupFileRead ParseGroupFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxGroupFileSize)
        return GroupFileRead{std::nullopt, GroupFileError::TooLarge};
    return Parser(bytes).Run();
}

std::optional<std::vector<std::uint8_t>> EncodeGroupFile(const GroupFile& group) {
    // The second attempt matters when the bitmaps push the group data past 64 KB. Other causes,
    // such as too many items, fail it as well.
    if (auto bytes = Encode(group, true))
        return bytes;
    return Encode(group, false);
}

GroupFileRead ReadGroupFile(const std::string& dosPath) {
    std::optional<std::filesystem::path> host = win16::dos::Resolve(dosPath);
    std::string bytes;
    struct stat st;
    // A path that does not resolve is treated like a failed read and ends up as Missing. The size
    // limit is passed along so that an oversized file is cut off while reading and reported as
    // TooLarge.
    win16::dos::HostRead result =
        host ? win16::dos::ReadHostFile(*host, kMaxGroupFileSize, bytes, st) : win16::dos::HostRead::Failed;
    if (result == win16::dos::HostRead::Failed)
        return GroupFileRead{std::nullopt, GroupFileError::Missing};
    if (result == win16::dos::HostRead::Cut)
        return GroupFileRead{std::nullopt, GroupFileError::TooLarge};
    return ParseGroupFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool WriteGroupFile(const std::string& dosPath, const GroupFile& group) {
    std::optional<std::vector<std::uint8_t>> bytes = EncodeGroupFile(group);
    std::optional<std::filesystem::path> host = win16::dos::ResolveForWrite(dosPath);
    // Encoding comes before the replacement, so a group that cannot be encoded does not touch the
    // existing file.
    if (!bytes || !host)
        return false;
    return win16::dos::ReplaceHostFile(
        *host, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// ---- Icons --------------------------------------------------------------------------------

GroupIcon GroupIconFromImage(const win16::IconImage& image) {
    GroupIcon icon;
    const int w = image.width, h = image.height;
    const std::size_t pixels = std::size_t(w) * std::size_t(h);
    // Both arrays must hold exactly one entry per pixel, since the loops below index them without
    // further checks. Otherwise the result is an empty icon.
    if (w < 1 || h < 1 || w > 256 || h > 256 || image.color.size() != pixels || image.mask.size() != pixels)
        return icon;
    icon.width = w;
    icon.height = h;
    icon.planes = 1;
    icon.bitsPixel = 4;
    const std::size_t andRow = RowBytes(w, 1), xorRow = RowBytes(w, 4);
    icon.andBits.assign(andRow * std::size_t(h), 0);
    icon.xorBits.assign(xorRow * std::size_t(h), 0);
    const auto& palette = win16::shell::StandardPalette();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            std::uint32_t argb = image.color[i];
            // A set mask entry makes the pixel background but keeps its colour for the XOR image;
            // the alpha case below drops the colour too.
            bool clear = image.mask[i] != 0;
            // A blended pixel that is mostly see-through counts as the background.
            if (image.hasAlpha && (argb >> 24) < 0x80) {
                clear = true;
                argb = 0;
            }
            // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1 of the
            // row.
            if (clear)
                icon.andBits[std::size_t(y) * andRow + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
            int best = 0;
            // -1 stands for "nothing compared yet". The strict comparison below lets the lower
            // palette index win a tie.
            long bestDistance = -1;
            for (int c = 0; c < 16; ++c) {
                long dr = long((argb >> 16) & 0xFF) - long((palette[std::size_t(c)] >> 16) & 0xFF);
                long dg = long((argb >> 8) & 0xFF) - long((palette[std::size_t(c)] >> 8) & 0xFF);
                long db = long(argb & 0xFF) - long(palette[std::size_t(c)] & 0xFF);
                long d = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || d < bestDistance) {
                    best = c;
                    bestDistance = d;
                }
            }
            // Two pixels share a byte, the even one in the high half: colour 12 at x = 4 adds 0xC0
            // to byte 2, at x = 5 it adds 0x0C. The OR relies on the bits having started at zero.
            icon.xorBits[std::size_t(y) * xorRow + std::size_t(x / 2)] |= std::uint8_t(x % 2 ? best : best << 4);
        }
    }
    return icon;
}

HICON CreateIconFromGroupIcon(HINSTANCE instance, const GroupIcon& icon) {
    // ReadIcon also keeps icons of several planes; those get a null handle here. The sizes are
    // compared again because CreateIcon takes bare pointers and cannot notice a buffer that is too
    // short.
    if (icon.Empty() || icon.planes != 1 ||
        icon.andBits.size() != RowBytes(icon.width, 1) * std::size_t(icon.height) ||
        icon.xorBits.size() != RowBytes(icon.width, icon.bitsPixel) * std::size_t(icon.height))
        return HICON();
    return CreateIcon(instance, icon.width, icon.height, icon.planes, icon.bitsPixel,
                      icon.andBits.data(), icon.xorBits.data());
}

}  // namespace progman
