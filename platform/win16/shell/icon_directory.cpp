// The icon directories of .ico files, NE files (resource table) and PE files (resource
// directory). Resources that point outside the file are left out.
#include "win16/kernel/module.h"
#include "win16/shell/byte_reader.h"
#include "win16/shell/file_source.h"
#include "win16/shell/icon_reader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace win16::shell {

namespace {

// A resource's data, clipped to the file: NE lengths are rounded up to the alignment unit,
// so the last resource of a file may claim bytes past its end.
std::optional<ImageRef> Clip(const SourceReader& r, std::uint64_t offset, std::uint64_t length) {
    if (offset >= r.size() || length == 0)
        return std::nullopt;
    std::uint64_t available = r.size() - offset;
    return ImageRef{std::uint32_t(offset), std::uint32_t(length < available ? length : available)};
}

IconDirectory ParseIco(const SourceReader& r) {
    IconDirectory dir;
    std::uint16_t count = r.U16(4);
    if (count == 0 || !r.Has(6, 16u * count))
        return dir;
    IconRef icon;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t entry = 6 + 16u * i;
        std::uint32_t size = r.U32(entry + 8);
        std::uint32_t offset = r.U32(entry + 12);
        if (std::optional<ImageRef> ref = Clip(r, offset, size))
            icon.images.push_back(*ref);
    }
    if (icon.images.empty())
        return dir;
    dir.kind = FileKind::Ico;
    dir.icons.push_back(std::move(icon));
    return dir;
}

// Turns group resources into icons, looking their images up by RT_ICON id.
//
// Groups may share their data and images, so a small file could name a great many images
// (every group pointing at one long group directory). A real image takes at least a bitmap
// header of the file's own, so more references than the file has 16-byte pieces mean a
// damaged file: the groups past that point are left out.
void AddGroups(const SourceReader& r, const std::vector<ImageRef>& groups,
               const std::unordered_map<WORD, ImageRef>& images, IconDirectory& dir) {
    std::size_t budget = r.size() / 16;
    for (const ImageRef& group : groups) {
        std::optional<std::vector<WORD>> ids = ParseGroupIcon(r.Sub(group.offset, group.size));
        if (!ids)
            continue;
        IconRef icon;
        for (WORD id : *ids)
            if (auto it = images.find(id); it != images.end())
                icon.images.push_back(it->second);
        if (icon.images.size() > budget)
            break;
        budget -= icon.images.size();
        if (!icon.images.empty())
            dir.icons.push_back(std::move(icon));
    }
}

IconDirectory ParseNe(const SourceReader& r, std::uint32_t ne) {
    IconDirectory dir;
    dir.kind = FileKind::Ne;
    std::uint32_t table = ne + r.U16(ne + 0x24);
    std::uint32_t residentNames = ne + r.U16(ne + 0x26);
    if (table == residentNames || !r.Has(table, 2))
        return dir;  // no resources
    std::uint16_t shift = r.U16(table);
    if (shift > 24)
        return dir;
    std::vector<ImageRef> groups;
    std::unordered_map<WORD, ImageRef> images;
    std::uint64_t at = table + 2;
    // TYPEINFO records up to a zero type; a truncated table keeps what came before the cut.
    while (r.Has(at, 2)) {
        std::uint16_t type = r.U16(at);
        if (type == 0 || !r.Has(at, 8))
            break;
        std::uint16_t count = r.U16(at + 2);
        std::uint64_t names = at + 8;
        if (!r.Has(names, 12u * count))
            break;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint64_t info = names + 12u * i;
            std::uint64_t offset = std::uint64_t(r.U16(info)) << shift;
            std::uint64_t length = std::uint64_t(r.U16(info + 2)) << shift;
            std::uint16_t id = r.U16(info + 6);
            std::optional<ImageRef> ref = Clip(r, offset, length);
            if (!ref)
                continue;
            if (type == (0x8000 | RT_GROUP_ICON))
                groups.push_back(*ref);
            else if (type == (0x8000 | RT_ICON) && (id & 0x8000))
                images.emplace(WORD(id & 0x7FFF), *ref);
        }
        at = names + 12u * count;
    }
    AddGroups(r, groups, images, dir);
    return dir;
}

// The PE resource directory: type, name and language levels, each a table of entries
// that point to a deeper table or to a data entry.
class PeResources {
public:
    PeResources(const SourceReader& r, std::uint32_t pe) : m_r(r) {
        std::uint16_t sections = r.U16(pe + 6);
        std::uint16_t optionalSize = r.U16(pe + 20);
        std::uint64_t opt = pe + 24;
        std::uint16_t magic = r.U16(opt);
        std::uint64_t dirs;
        std::uint32_t dirCount;
        if (magic == 0x10B) {
            dirCount = r.U32(opt + 92);
            dirs = opt + 96;
        } else if (magic == 0x20B) {
            dirCount = r.U32(opt + 108);
            dirs = opt + 112;
        } else {
            return;
        }
        std::uint64_t table = opt + optionalSize;
        for (std::uint32_t i = 0; i < sections && r.Has(table + 40u * i, 40); ++i) {
            std::uint64_t s = table + 40u * i;
            m_sections.push_back({r.U32(s + 12), std::max(r.U32(s + 8), r.U32(s + 16)),
                                  r.U32(s + 20), r.U32(s + 16)});
        }
        if (dirCount <= 2 || !r.Has(dirs + 16, 8))
            return;
        std::uint32_t rva = r.U32(dirs + 16);
        std::uint32_t size = r.U32(dirs + 20);
        if (std::optional<ImageRef> base = Map(rva, 16)) {
            m_base = base->offset;
            m_valid = size != 0;
        }
    }

    // Data of every resource of one type, in directory order.
    std::vector<std::pair<std::uint32_t, ImageRef>> OfType(WORD type) {
        std::vector<std::pair<std::uint32_t, ImageRef>> out;
        if (!m_valid)
            return out;
        m_seen.clear();
        for (const Entry& t : Entries(0))
            if (!t.named && t.id == type && t.directory)
                for (const Entry& n : Entries(t.target))
                    if (n.directory)
                        for (const Entry& lang : Entries(n.target))
                            if (!lang.directory) {
                                if (std::optional<ImageRef> data = Leaf(lang.target))
                                    out.push_back({n.named ? 0xFFFFFFFF : n.id, *data});
                                break;  // the first language is the one taken
                            }
        return out;
    }

private:
    struct Section {
        std::uint32_t va, vsize, raw, rawSize;
    };
    struct Entry {
        bool named = false;
        std::uint32_t id = 0;
        bool directory = false;
        std::uint32_t target = 0;  // offset from the directory's start
    };

    std::optional<ImageRef> Map(std::uint32_t rva, std::uint32_t length) const {
        for (const Section& s : m_sections) {
            if (rva < s.va || rva - s.va >= s.vsize)
                continue;
            std::uint64_t into = rva - s.va;
            if (into + length > s.rawSize)
                return std::nullopt;
            std::uint64_t offset = std::uint64_t(s.raw) + into;
            if (!m_r.Has(offset, length))
                return std::nullopt;
            return ImageRef{std::uint32_t(offset), length};
        }
        return std::nullopt;
    }

    // The entries of the table at that offset. A table met a second time in one walk (a
    // loop, or two entries sharing one table) gives none, so every table is read at most
    // once and a walk is linear in the directory's size.
    std::vector<Entry> Entries(std::uint32_t offset) {
        std::vector<Entry> out;
        if (!m_seen.insert(offset).second)
            return out;
        std::uint64_t at = std::uint64_t(m_base) + offset;
        if (!m_r.Has(at, 16))
            return out;
        std::uint32_t count = std::uint32_t(m_r.U16(at + 12)) + m_r.U16(at + 14);
        std::uint64_t first = at + 16;
        for (std::uint32_t i = 0; i < count && m_r.Has(first + 8u * i, 8); ++i) {
            std::uint32_t name = m_r.U32(first + 8u * i);
            std::uint32_t target = m_r.U32(first + 8u * i + 4);
            out.push_back({(name & 0x80000000u) != 0, name & 0xFFFF, (target & 0x80000000u) != 0,
                           target & 0x7FFFFFFFu});
        }
        return out;
    }

    std::optional<ImageRef> Leaf(std::uint32_t offset) const {
        std::uint64_t at = std::uint64_t(m_base) + offset;
        if (!m_r.Has(at, 16))
            return std::nullopt;
        return Map(m_r.U32(at), m_r.U32(at + 4));
    }

    const SourceReader& m_r;
    std::vector<Section> m_sections;
    std::unordered_set<std::uint32_t> m_seen;
    std::uint32_t m_base = 0;
    bool m_valid = false;
};

IconDirectory ParsePe(const SourceReader& r, std::uint32_t pe) {
    IconDirectory dir;
    dir.kind = FileKind::Pe;
    PeResources resources(r, pe);
    std::unordered_map<WORD, ImageRef> images;
    for (const auto& [id, ref] : resources.OfType(RT_ICON))
        if (id <= 0xFFFF)
            images.emplace(WORD(id), ref);
    std::vector<ImageRef> groups;
    for (const auto& [id, ref] : resources.OfType(RT_GROUP_ICON))
        groups.push_back(ref);
    AddGroups(r, groups, images, dir);
    return dir;
}

}  // namespace

std::optional<std::vector<WORD>> ParseGroupIcon(Bytes data) {
    ByteReader r(data);
    if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1)
        return std::nullopt;
    std::uint16_t count = r.U16(4);
    std::vector<WORD> ids;
    // A count larger than the data holds reads the entries that are there.
    for (std::uint32_t i = 0; i < count && r.Has(6 + 14u * i, 14); ++i)
        ids.push_back(r.U16(6 + 14u * i + 12));
    return ids;
}

IconDirectory ParseIconDirectory(Bytes file) {
    MemorySource source(file);
    return ParseIconDirectory(source);
}

IconDirectory ParseIconDirectory(ByteSource& file) {
    SourceReader r(file);
    if (r.Has(0, 6) && r.U16(0) == 0 && r.U16(2) == 1)
        return ParseIco(r);
    if (!r.Has(0, 64) || r.U8(0) != 'M' || r.U8(1) != 'Z')
        return {};
    std::uint32_t header = r.U32(0x3C);
    if (r.Has(header, 64) && r.U8(header) == 'N' && r.U8(header + 1) == 'E')
        return ParseNe(r, header);
    if (r.Has(header, 24) && r.U32(header) == 0x00004550)  // "PE\0\0"
        return ParsePe(r, header);
    return {};  // a DOS program
}

}  // namespace win16::shell
