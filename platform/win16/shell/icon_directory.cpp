// The icon directories of .ico files, NE files (resource table) and PE files (resource
// directory). Resources that point outside the file are left out.
#include "win16/kernel/module.h"
#include "win16/shell/byte_reader.h"
#include "win16/shell/file_source.h"
#include "win16/shell/icon_reader.h"

#include <algorithm>
#include <vector>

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

// RT_ICON resources by id; the first of two with one id is the one kept. A sorted table
// rather than a hash map: a library has thousands of them, and one allocation beats one each.
class ImagesById {
public:
    void Add(WORD id, ImageRef ref) { m_items.push_back({id, ref}); }
    void Seal() {
        auto byId = [](const Item& a, const Item& b) { return a.id < b.id; };
        // PE directories list them by id already.
        if (!std::is_sorted(m_items.begin(), m_items.end(), byId))
            std::stable_sort(m_items.begin(), m_items.end(), byId);
        m_items.erase(std::unique(m_items.begin(), m_items.end(),
                                  [](const Item& a, const Item& b) { return a.id == b.id; }),
                      m_items.end());
        // Ids are mostly 1, 2, 3...: then a table by id answers without a search.
        m_byId.clear();
        if (!m_items.empty() && m_items.back().id < 4 * m_items.size() + 64) {
            m_byId.assign(std::size_t(m_items.back().id) + 1, 0);
            for (std::size_t i = 0; i < m_items.size(); ++i)
                m_byId[m_items[i].id] = std::uint32_t(i + 1);
        }
    }
    const ImageRef* Find(WORD id) const {
        if (!m_byId.empty()) {
            std::uint32_t at = id < m_byId.size() ? m_byId[id] : 0;
            return at ? &m_items[at - 1].ref : nullptr;
        }
        auto it = std::lower_bound(m_items.begin(), m_items.end(), id,
                                   [](const Item& item, WORD wanted) { return item.id < wanted; });
        return it != m_items.end() && it->id == id ? &it->ref : nullptr;
    }

private:
    struct Item {
        WORD id;
        ImageRef ref;
    };
    std::vector<Item> m_items;
    std::vector<std::uint32_t> m_byId;  // index + 1 into m_items, 0: none
};

// Turns group resources into icons, looking their images up by RT_ICON id.
//
// Groups may share their data and images, so a small file could name a great many images
// (every group pointing at one long group directory). A real image takes at least a bitmap
// header of the file's own, so more references than the file has 16-byte pieces mean a
// damaged file: the groups past that point are left out.
void AddGroups(const SourceReader& r, const std::vector<ImageRef>& groups,
               ImagesById& images, IconDirectory& dir) {
    images.Seal();
    std::size_t budget = r.size() / 16;
    for (const ImageRef& group : groups) {
        std::optional<std::vector<WORD>> ids = ParseGroupIcon(r.Sub(group.offset, group.size));
        if (!ids)
            continue;
        IconRef icon;
        icon.images.reserve(ids->size());
        for (WORD id : *ids)
            if (const ImageRef* ref = images.Find(id))
                icon.images.push_back(*ref);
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
    ImagesById images;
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
                images.Add(WORD(id & 0x7FFF), *ref);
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
        m_sectionsApart = SectionsApart();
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
        m_seen.Clear();
        std::vector<Entry> types, names, languages;
        Entries(0, types);
        for (const Entry& t : types) {
            if (t.named || t.id != type || !t.directory)
                continue;
            Entries(t.target, names);
            for (const Entry& n : names) {
                if (!n.directory)
                    continue;
                Entries(n.target, languages);
                for (const Entry& lang : languages) {
                    if (lang.directory)
                        continue;
                    if (std::optional<ImageRef> data = Leaf(lang.target))
                        out.push_back({n.named ? 0xFFFFFFFF : n.id, *data});
                    break;  // the first language is the one taken
                }
            }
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
        // Resources lie in one section: the one that held the last is tried first.
        if (m_sectionsApart && m_lastSection < m_sections.size()) {
            const Section& s = m_sections[m_lastSection];
            if (rva >= s.va && rva - s.va < s.vsize)
                return MapIn(s, rva, length);
        }
        for (std::size_t i = 0; i < m_sections.size(); ++i) {
            const Section& s = m_sections[i];
            if (rva < s.va || rva - s.va >= s.vsize)
                continue;
            m_lastSection = i;
            return MapIn(s, rva, length);
        }
        return std::nullopt;
    }

    std::optional<ImageRef> MapIn(const Section& s, std::uint32_t rva, std::uint32_t length) const {
        std::uint64_t into = rva - s.va;
        if (into + length > s.rawSize)
            return std::nullopt;
        std::uint64_t offset = std::uint64_t(s.raw) + into;
        if (!m_r.Has(offset, length))
            return std::nullopt;
        return ImageRef{std::uint32_t(offset), length};
    }

    // Whether no two sections share an address: then the one holding an address is the
    // only one, and the first of the table is no different from the last one used.
    bool SectionsApart() const {
        std::vector<Section> byAddress = m_sections;
        std::sort(byAddress.begin(), byAddress.end(),
                  [](const Section& a, const Section& b) { return a.va < b.va; });
        for (std::size_t i = 1; i < byAddress.size(); ++i)
            if (std::uint64_t(byAddress[i - 1].va) + byAddress[i - 1].vsize > byAddress[i].va)
                return false;
        return true;
    }

    // The entries of the table at that offset. A table met a second time in one walk (a
    // loop, or two entries sharing one table) gives none, so every table is read at most
    // once and a walk is linear in the directory's size.
    void Entries(std::uint32_t offset, std::vector<Entry>& out) {
        out.clear();
        if (!m_seen.Insert(offset))
            return;
        std::uint64_t at = std::uint64_t(m_base) + offset;
        ByteReader header(m_r.Sub(at, 16));
        if (header.size() != 16)
            return;
        // The entries there are of those it counts, read in one piece.
        std::uint64_t first = at + 16;
        std::uint64_t count = std::uint32_t(header.U16(12)) + header.U16(14);
        count = std::min(count, (m_r.size() - first) / 8);
        ByteReader entries(m_r.Sub(first, 8 * count));
        count = entries.size() / 8;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t name = entries.U32(8u * i);
            std::uint32_t target = entries.U32(8u * i + 4);
            out.push_back({(name & 0x80000000u) != 0, name & 0xFFFF, (target & 0x80000000u) != 0,
                           target & 0x7FFFFFFFu});
        }
    }

    std::optional<ImageRef> Leaf(std::uint32_t offset) const {
        ByteReader leaf(m_r.Sub(std::uint64_t(m_base) + offset, 16));
        if (leaf.size() != 16)
            return std::nullopt;
        return Map(leaf.U32(0), leaf.U32(4));
    }

    // Table offsets met in one walk. Open addressing: a library's walk meets thousands.
    class OffsetSet {
    public:
        void Clear() {
            m_slots.assign(64, kEmpty);
            m_count = 0;
        }
        // Whether the offset is new.
        bool Insert(std::uint32_t offset) {
            if (2 * (m_count + 1) > m_slots.size())
                Grow();
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t i = Hash(offset) & mask;; i = (i + 1) & mask) {
                if (m_slots[i] == offset)
                    return false;
                if (m_slots[i] == kEmpty) {
                    m_slots[i] = offset;
                    ++m_count;
                    return true;
                }
            }
        }

    private:
        static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;  // table offsets have 31 bits
        static std::size_t Hash(std::uint32_t v) {
            return std::size_t((std::uint64_t(v) * 0x9E3779B97F4A7C15ull) >> 32);
        }
        void Grow() {
            std::vector<std::uint32_t> old = std::move(m_slots);
            m_slots.assign(std::max<std::size_t>(64, 2 * old.size()), kEmpty);
            m_count = 0;
            for (std::uint32_t v : old)
                if (v != kEmpty)
                    Insert(v);
        }
        std::vector<std::uint32_t> m_slots;
        std::size_t m_count = 0;
    };

    const SourceReader& m_r;
    std::vector<Section> m_sections;
    OffsetSet m_seen;
    std::uint32_t m_base = 0;
    bool m_valid = false;
    bool m_sectionsApart = false;
    mutable std::size_t m_lastSection = 0;
};

IconDirectory ParsePe(const SourceReader& r, std::uint32_t pe) {
    IconDirectory dir;
    dir.kind = FileKind::Pe;
    PeResources resources(r, pe);
    ImagesById images;
    for (const auto& [id, ref] : resources.OfType(RT_ICON))
        if (id <= 0xFFFF)
            images.Add(WORD(id), ref);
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
    ids.reserve(std::min<std::size_t>(count, (data.size() - 6) / 14));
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
