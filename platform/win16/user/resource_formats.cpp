// Menu, accelerator and dialog templates and string tables in their Windows 3.1 binary
// formats (the layouts are written out in resource_formats.h).
#include "win16/user/resource_formats.h"

#include <cctype>

namespace win16 {

namespace {

// Reads little-endian fields; once a read runs past the end every later read fails too.
class Reader {
public:
    // The failure flag never returns to true, so a caller may read a run of fields and test Ok
    // once at the end.
    explicit Reader(std::span<const BYTE> data) : m_data(data) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_at >= m_data.size(); }

    // Past the end this gives 0 and stays where it is.
    BYTE Byte() {
        if (m_at + 1 > m_data.size()) {
            m_ok = false;
            return 0;
        }
        return m_data[m_at++];
    }
    // Two separate statements fix the order of the reads, which the operands of one expression
    // would not. Bytes 34 12 give 0x1234.
    WORD Word() {
        BYTE lo = Byte();
        BYTE hi = Byte();
        return WORD(lo | (hi << 8));
    }
    DWORD Dword() {
        WORD lo = Word();
        WORD hi = Word();
        return DWORD(lo) | (DWORD(hi) << 16);
    }
    // The zero byte is consumed but not returned. Without one before the end of the data, the text
    // so far comes back and the reader is marked as failed.
    std::string String() {
        std::string s;
        for (;;) {
            if (m_at >= m_data.size()) {
                m_ok = false;
                return s;
            }
            char c = char(m_data[m_at++]);
            if (c == 0)
                return s;
            s += c;
        }
    }
    // The first byte is only peeked at, since for a string it is already part of the text. FF 05
    // 00 gives the number 5; a lone 00 gives an empty string. At the end of the data String is
    // called and records the failure.
    ResourceName Name() {
        ResourceName name;
        if (m_at < m_data.size() && m_data[m_at] == 0xFF) {
            ++m_at;
            name.isNumber = true;
            name.number = Word();
        } else {
            name.text = String();
        }
        return name;
    }
    // All or nothing: when too few bytes remain, none are consumed. A count of 0 succeeds even at
    // the very end, so only Ok tells an empty result from a failed one.
    std::vector<BYTE> Bytes(std::size_t count) {
        if (m_at + count > m_data.size()) {
            m_ok = false;
            return {};
        }
        std::vector<BYTE> out(m_data.begin() + std::ptrdiff_t(m_at), m_data.begin() + std::ptrdiff_t(m_at + count));
        m_at += count;
        return out;
    }

private:
    std::span<const BYTE> m_data;
    std::size_t m_at = 0;
    bool m_ok = true;
};

void PutWord(std::vector<BYTE>& out, WORD w) {
    out.push_back(BYTE(w & 0xFF));
    out.push_back(BYTE(w >> 8));
}
void PutDword(std::vector<BYTE>& out, DWORD d) {
    PutWord(out, WORD(d & 0xFFFF));
    PutWord(out, WORD(d >> 16));
}
void PutString(std::vector<BYTE>& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}
void PutName(std::vector<BYTE>& out, const ResourceName& name) {
    if (name.isNumber) {
        out.push_back(0xFF);
        PutWord(out, name.number);
    } else {
        PutString(out, name.text);
    }
}

// Menus nest only as deep as a program's popups reasonably do; deeper data is damage.
constexpr int kMaxMenuDepth = 16;

// Reads one level, calling itself for a popup's items, which lie between the popup and its next
// sibling. The top level has depth 0, so depth 16 is still read and depth 17 is refused. A level
// holds at least one item, because its end is known only from an item's flags.
bool ParseMenuLevel(Reader& in, std::vector<MenuItemTemplate>& items, int depth) {
    if (depth > kMaxMenuDepth)
        return false;
    for (;;) {
        MenuItemTemplate item;
        item.flags = in.Word();
        if (!(item.flags & MF_POPUP))
            item.id = in.Word();
        item.text = in.String();
        // Must be tested on every pass: failed reads give flags of 0, which never carry MF_END, so
        // the loop would not end.
        if (!in.Ok())
            return false;
        if (item.flags & MF_POPUP)
            if (!ParseMenuLevel(in, item.items, depth + 1))
                return false;
        // Acted on only after the popup's own items are read: a popup that is last on its level
        // still has them following it.
        bool last = (item.flags & MF_END) != 0;
        items.push_back(std::move(item));
        if (last)
            return true;
    }
}

// Writes depth first, a popup's items straight after its text, which is the order ParseMenuLevel
// expects. MF_END comes from the position in the list, so items can be reordered or added without
// touching their flags.
void BuildMenuLevel(std::vector<BYTE>& out, const std::vector<MenuItemTemplate>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemTemplate& item = items[i];
        WORD flags = WORD(item.flags & ~MF_END);
        if (i + 1 == items.size())
            flags |= MF_END;
        PutWord(out, flags);
        if (!(flags & MF_POPUP))
            PutWord(out, item.id);
        PutString(out, item.text);
        if (flags & MF_POPUP)
            BuildMenuLevel(out, item.items);
    }
}

}  // namespace

std::optional<std::vector<MenuItemTemplate>> ParseMenuTemplate(std::span<const BYTE> data) {
    Reader in(data);
    WORD version = in.Word();
    WORD headerSize = in.Word();
    if (!in.Ok() || version != 0)
        return std::nullopt;
    // Steps over any header bytes before the first item; a size of 0 skips nothing. A size beyond
    // the data fails the reader, which the next test catches.
    in.Bytes(headerSize);
    std::vector<MenuItemTemplate> items;
    if (!in.Ok() || !ParseMenuLevel(in, items, 0))
        return std::nullopt;
    return items;
}

std::vector<BYTE> BuildMenuTemplate(const std::vector<MenuItemTemplate>& items) {
    std::vector<BYTE> out;
    // Version and header size, both 0, so the first item starts at byte 4.
    PutWord(out, 0);
    PutWord(out, 0);
    BuildMenuLevel(out, items);
    return out;
}

// Each entry takes 5 bytes. Reading stops at the end mark, so bytes after it are ignored; empty
// data gives nothing, since the first entry already fails.
std::optional<std::vector<AccelEntry>> ParseAcceleratorTable(std::span<const BYTE> data) {
    Reader in(data);
    std::vector<AccelEntry> entries;
    for (;;) {
        AccelEntry e;
        e.flags = in.Byte();
        e.key = in.Word();
        e.command = in.Word();
        if (!in.Ok())
            return std::nullopt;
        entries.push_back(e);
        if (e.flags & kAccelEnd)
            return entries;
    }
}

// An empty list gives no bytes at all, as there is no entry to carry the end mark.
std::vector<BYTE> BuildAcceleratorTable(const std::vector<AccelEntry>& entries) {
    std::vector<BYTE> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        BYTE flags = BYTE(entries[i].flags & ~kAccelEnd);
        if (i + 1 == entries.size())
            flags |= kAccelEnd;
        out.push_back(flags);
        PutWord(out, entries[i].key);
        PutWord(out, entries[i].command);
    }
    return out;
}

namespace {

// Indexed by class byte minus kDialogClassButton, so the order must match those constants. The
// names must stay in upper case, because DialogClassByte raises only the caller's name before
// comparing.
const char* const kClassNames[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

}  // namespace

// WS_CHILD and WS_VISIBLE are added to whatever style is passed. The text is set as a string, not
// a resource number, and there is no creation data.
DialogItemTemplate BuiltInDialogItem(BYTE classByte, WORD id, DWORD style, int x, int y, int cx,
                                     int cy, const char* text) {
    DialogItemTemplate item;
    item.classByte = classByte;
    item.className = DialogClassName(classByte);
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = INT16(x);
    item.y = INT16(y);
    item.cx = INT16(cx);
    item.cy = INT16(cy);
    item.text.text = text ? text : "";
    return item;
}

const char* DialogClassName(BYTE classByte) {
    // The range test keeps the index inside the table: 0x83 gives index 3, "LISTBOX".
    if (classByte >= kDialogClassButton && classByte <= kDialogClassComboBox)
        return kClassNames[classByte - kDialogClassButton];
    return "";
}

BYTE DialogClassByte(std::string_view className) {
    for (std::size_t i = 0; i < std::size(kClassNames); ++i) {
        std::string_view known = kClassNames[i];
        // Equal lengths are what make className[k] valid in the loop below.
        if (known.size() != className.size())
            continue;
        bool same = true;
        // The cast matters because toupper is undefined for negative values, which a plain char
        // above 0x7F can have.
        for (std::size_t k = 0; k < known.size() && same; ++k)
            same = std::toupper(static_cast<unsigned char>(className[k])) == known[k];
        if (same)
            return BYTE(kDialogClassButton + i);
    }
    return 0;
}

// Fields are read straight through in stored order and success is judged once at the end, so a
// half-filled template never reaches the caller. Bytes after the last item are ignored.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> data) {
    Reader in(data);
    DialogTemplate d;
    d.style = in.Dword();
    BYTE count = in.Byte();
    d.x = INT16(in.Word());
    d.y = INT16(in.Word());
    d.cx = INT16(in.Word());
    d.cy = INT16(in.Word());
    d.menu = in.Name();
    d.className = in.String();
    d.caption = in.String();
    if (d.style & DS_SETFONT) {
        d.pointSize = in.Word();
        d.faceName = in.String();
    }
    // Testing Ok here stops the loop at the first damaged item instead of adding empty ones up to
    // the count.
    for (int i = 0; i < count && in.Ok(); ++i) {
        DialogItemTemplate item;
        item.x = INT16(in.Word());
        item.y = INT16(in.Word());
        item.cx = INT16(in.Word());
        item.cy = INT16(in.Word());
        item.id = in.Word();
        item.style = in.Dword();
        BYTE first = in.Byte();
        // The high bit marks a class byte. Any other non-zero value is the first letter of a class
        // name, and zero is an empty name, leaving both class fields at their defaults.
        if (first & 0x80) {
            item.classByte = first;
            item.className = DialogClassName(first);
        } else if (first != 0) {
            // The first letter has already been consumed, so it is put back in front of the rest:
            // 'E' and "DIT" make "EDIT". That name then yields class byte 0x81, so a predefined
            // class looks the same however it was stored.
            item.className = std::string(1, char(first)) + in.String();
            item.classByte = DialogClassByte(item.className);
        }
        item.text = in.Name();
        // The inner call takes the count byte first; the count does not include itself.
        item.extra = in.Bytes(in.Byte());
        d.items.push_back(std::move(item));
    }
    if (!in.Ok())
        return std::nullopt;
    return d;
}

// Mirrors ParseDialogTemplate field for field, with no padding between items, so a change to the
// order in one needs the same change in the other.
std::vector<BYTE> BuildDialogTemplate(const DialogTemplate& d) {
    std::vector<BYTE> out;
    PutDword(out, d.style);
    out.push_back(BYTE(d.items.size()));
    PutWord(out, WORD(d.x));
    PutWord(out, WORD(d.y));
    PutWord(out, WORD(d.cx));
    PutWord(out, WORD(d.cy));
    PutName(out, d.menu);
    PutString(out, d.className);
    PutString(out, d.caption);
    if (d.style & DS_SETFONT) {
        PutWord(out, d.pointSize);
        PutString(out, d.faceName);
    }
    for (const DialogItemTemplate& item : d.items) {
        PutWord(out, WORD(item.x));
        PutWord(out, WORD(item.y));
        PutWord(out, WORD(item.cx));
        PutWord(out, WORD(item.cy));
        PutWord(out, item.id);
        PutDword(out, item.style);
        // Uses the same high-bit test as the parser. When the bit is set className is not written,
        // so changing only the name of such an item has no effect on the output.
        if (item.classByte & 0x80)
            out.push_back(item.classByte);
        else
            PutString(out, item.className);
        PutName(out, item.text);
        out.push_back(BYTE(item.extra.size()));
        out.insert(out.end(), item.extra.begin(), item.extra.end());
    }
    return out;
}

std::optional<std::string> FindStringResource(const std::vector<Resource>& resources, UINT id) {
    // Blocks hold 16 strings and are numbered from 1: id 35 is in block 35 / 16 + 1 = 3, at slot
    // 35 % 16 = 3.
    const WORD block = WORD(id / 16 + 1);
    for (const Resource& r : resources) {
        // Blocks with a text name are passed over. The first match decides the result, even if a
        // later resource has the same number.
        if (r.type != RT_STRING || !r.name.empty() || r.id != block)
            continue;
        std::size_t at = 0;
        // Slots have no offsets, so the earlier ones must be stepped over by their lengths. Damage
        // before or in the wanted slot gives nothing; damage after it goes unnoticed.
        for (UINT slot = 0; slot < 16; ++slot) {
            if (at >= r.data.size())
                return std::nullopt;
            std::size_t length = r.data[at++];
            if (at + length > r.data.size())
                return std::nullopt;
            if (slot == id % 16) {
                if (length == 0)
                    return std::nullopt;
                return std::string(r.data.begin() + std::ptrdiff_t(at), r.data.begin() + std::ptrdiff_t(at + length));
            }
            at += length;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace win16
