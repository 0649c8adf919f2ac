/*
 * Encodes icon pixels as DIB or PNG data and builds whole .ico, NE and PE files around them in
 * memory. EncodeImage makes the image blocks; WriteIcoFile packs them directly, while
 * MakeIconResources turns them into resources for WriteNeFile or WritePeFile, whose files hold
 * resources and no code. WriteFileBytes is the step that touches the disk. The functions share no
 * state: a writer grows a byte vector, remembers positions in it as indices, and patches offsets
 * in once the data they point to has been placed.
 */
#include "win16/shell/icon_writer.h"

#include "win16/shell/pixel_map.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

namespace win16::shell {

namespace {

// Writes the low 16 bits of v, low byte first, and drops anything above them. It overwrites in
// place and never grows the vector, so at + 1 must already lie inside it.
void Put16(std::vector<BYTE>& out, std::size_t at, std::uint32_t v) {
    out[at] = BYTE(v);
    out[at + 1] = BYTE(v >> 8);
}
void Put32(std::vector<BYTE>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}
// Grows first and then writes through Put16. Growing may move the buffer, which is why callers
// keep indices into these vectors and not pointers.
void Add16(std::vector<BYTE>& out, std::uint32_t v) {
    out.resize(out.size() + 2);
    Put16(out, out.size() - 2, v);
}
void Add32(std::vector<BYTE>& out, std::uint32_t v) {
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, v);
}
// Written out by hand: GCC 12 at -O2 warns wrongly about vector::insert at the end here.
void Append(std::vector<BYTE>& out, const std::vector<BYTE>& bytes) {
    std::size_t at = out.size();
    out.resize(at + bytes.size());
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (!bytes.empty())
        std::memcpy(out.data() + at, bytes.data(), bytes.size());
}
// Pads with zeros up to the next multiple of unit, counted from the start of the vector: with unit
// 16, 0x53 bytes become 0x60, and 0x60 stay as they are.
void Align(std::vector<BYTE>& out, std::size_t unit) {
    out.resize((out.size() + unit - 1) / unit * unit);
}

// Squared distance of two 0xRRGGBB colours; the top byte is ignored. The largest result, 3 * 255 *
// 255 = 195075, fits an int easily.
int Distance(std::uint32_t a, std::uint32_t b) {
    int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// A linear search, run once per pixel by EncodeImage. The comparison is strict, so among equally
// near entries the lowest index wins. The palette must not be empty, as the result is used as an
// index in any case.
std::size_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t rgb) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < palette.size(); ++i)
        if (Distance(palette[i], rgb) < Distance(palette[best], rgb))
            best = i;
    return best;
}

// Gives an empty vector when libpng fails. The mask goes into the alpha channel: a masked pixel
// gets alpha 0, others keep their own alpha, or 0xFF when the image has none. Pixels with alpha 0
// lose their colour too, as DecodePng would drop it on reading. The mask must be as long as the
// colours.
std::vector<BYTE> EncodePng(const IconImage& image) {
    std::vector<BYTE> rgba(std::size_t(image.width) * image.height * 4);
    for (std::size_t i = 0; i < image.color.size(); ++i) {
        std::uint32_t c = image.color[i];
        BYTE alpha = image.mask[i] ? 0 : image.hasAlpha ? BYTE(c >> 24) : 0xFF;
        rgba[4 * i] = alpha ? BYTE(c >> 16) : 0;
        rgba[4 * i + 1] = alpha ? BYTE(c >> 8) : 0;
        rgba[4 * i + 2] = alpha ? BYTE(c) : 0;
        rgba[4 * i + 3] = alpha;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only reports the size needed; the second call writes the data.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return {};
    std::vector<BYTE> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    // The second call sets size to the bytes really written, so the buffer is cut to that.
    out.resize(size);
    return out;
}

}  // namespace

// For a DIB it writes a 40-byte header, the palette, the XOR rows and the AND rows, the layout
// ReadDibLayout expects. A PNG that could not be encoded comes back with its width, height and
// depth set but with empty data.
EncodedImage EncodeImage(const IconImage& image, ImageFormat format) {
    EncodedImage out;
    out.width = image.width;
    out.height = image.height;
    if (format == ImageFormat::Png) {
        out.bitCount = 32;
        out.data = EncodePng(image);
        return out;
    }
    // Apart from Png, a format's numeric value is its bits per pixel.
    const int bits = int(format);
    out.bitCount = bits;
    std::vector<std::uint32_t> palette;
    if (bits == 1) {
        palette = {0x000000, 0xFFFFFF};
    } else if (bits == 4 || bits == 8) {
        // An 8-bit image starts from the standard colours and adds its own in pixel order, masked
        // pixels included, until there are 256 entries. Colours that come later are drawn with the
        // nearest entry.
        palette.assign(StandardPalette().begin(), StandardPalette().end());
        if (bits == 8)
            for (std::uint32_t c : image.color)
                if (palette.size() < 256 &&
                    std::find(palette.begin(), palette.end(), c & 0xFFFFFF) == palette.end())
                    palette.push_back(c & 0xFFFFFF);
    }
    const std::uint32_t w = std::uint32_t(image.width), h = std::uint32_t(image.height);
    // Rows are padded to whole 32-bit units: 17 pixels at 4 bits are 68 bits, so (68 + 31) / 32 *
    // 4 = 12 bytes.
    const std::uint32_t xorStride = (w * bits + 31) / 32 * 4;
    const std::uint32_t andStride = (w + 31) / 32 * 4;
    std::vector<BYTE>& d = out.data;
    // A 32 x 32 image at 32 bits takes 40 + (128 + 4) * 32 = 4264 bytes. The zero fill matters:
    // the pixel loop only ors bits in for the mask and the palette indices, and header fields not
    // set below, such as the compression, must read 0.
    d.assign(40 + palette.size() * 4 + (xorStride + andStride) * h, 0);
    Put32(d, 0, 40);
    Put32(d, 4, w);
    // An icon's DIB header counts the XOR and AND rows together, so a reader halves this height.
    Put32(d, 8, 2 * h);
    Put16(d, 12, 1);
    Put16(d, 14, std::uint32_t(bits));
    Put32(d, 20, (xorStride + andStride) * h);
    for (std::size_t i = 0; i < palette.size(); ++i)
        Put32(d, 40 + 4 * i, palette[i]);  // B, G, R, 0 in the file: 0x00RRGGBB little-endian
    // This palette may have fewer than 256 entries. A count of 0 means a full palette, and a
    // reader would then look for the XOR rows too far on. At 1 and 4 bits the field stays 0, for 2
    // and 16 entries.
    if (bits == 8)
        Put32(d, 32, std::uint32_t(palette.size()));
    const std::size_t xorAt = 40 + palette.size() * 4, andAt = xorAt + std::size_t(xorStride) * h;
    for (std::uint32_t y = 0; y < h; ++y) {
        // Rows are stored from the bottom: y = 0 goes into the last row of both the image and the
        // mask.
        std::size_t row = xorAt + std::size_t(h - 1 - y) * xorStride;
        std::size_t maskRow = andAt + std::size_t(h - 1 - y) * andStride;
        for (std::uint32_t x = 0; x < w; ++x) {
            std::size_t i = std::size_t(y) * w + x;
            std::uint32_t c = image.color[i];
            // A set bit means transparent, with the leftmost pixel in the highest bit: x = 10 sets
            // 0x20 in the second byte of the row.
            if (image.mask[i])
                d[maskRow + x / 8] |= BYTE(0x80 >> (x % 8));
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                std::uint32_t index = std::uint32_t(Nearest(palette, c & 0xFFFFFF));
                std::uint32_t bit = x * bits;
                // The leftmost pixel takes the high bits of its byte. At 4 bits, x = 2 starts at
                // bit 8 and is shifted left by 4, and x = 3 starts at bit 12 and is not shifted,
                // so the two share byte 1.
                d[row + bit / 8] |= BYTE(index << (8 - bits - bit % 8));
                break;
            }
            case 24:
                d[row + 3 * x] = BYTE(c);
                d[row + 3 * x + 1] = BYTE(c >> 8);
                d[row + 3 * x + 2] = BYTE(c >> 16);
                break;
            case 32:
                // With alpha, a masked pixel is fully transparent; without, alpha stays 0.
                Put32(d, row + 4 * x, !image.hasAlpha ? (c & 0xFFFFFF) : image.mask[i] ? 0 : c);
                break;
            }
        }
    }
    return out;
}

// The first 12 bytes of an image's entry, alike in an .ico directory and in a group icon
// resource: width, height, colour count, reserved, planes, bits per pixel, size. The .ico
// entry goes on with the image's offset, the group entry with its RT_ICON id.
static void PutDirectoryEntry(std::vector<BYTE>& out, std::size_t e, const EncodedImage& img) {
    // The field is one byte, and 0 stands for 256.
    out[e] = BYTE(img.width >= 256 ? 0 : img.width);
    out[e + 1] = BYTE(img.height >= 256 ? 0 : img.height);
    // 16 for a 4-bit image; from 8 bits on the count does not fit the byte and is 0.
    out[e + 2] = BYTE(img.bitCount < 8 ? 1 << img.bitCount : 0);
    Put16(out, e + 4, 1);
    Put16(out, e + 6, std::uint32_t(img.bitCount));
    Put32(out, e + 8, std::uint32_t(img.data.size()));
}

// The whole directory is reserved first, so the vector's size before each Append is that image's
// file offset. With two images the directory takes 6 + 2 * 16 = 38 bytes: the first image lies at
// 38, the second right behind it.
std::vector<BYTE> WriteIcoFile(const std::vector<EncodedImage>& images) {
    std::vector<BYTE> out(6 + 16 * images.size(), 0);
    Put16(out, 2, 1);
    Put16(out, 4, std::uint32_t(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const EncodedImage& img = images[i];
        std::size_t e = 6 + 16 * i;
        PutDirectoryEntry(out, e, img);
        Put32(out, e + 12, std::uint32_t(out.size()));
        Append(out, img.data);
    }
    return out;
}

// Entries are 14 bytes here, not 16, because a 2-byte id takes the place of the 4-byte offset. Ids
// are matched to images by position; an image without one gets 0.
std::vector<BYTE> GroupIconData(const std::vector<EncodedImage>& images, const std::vector<WORD>& ids) {
    std::vector<BYTE> out(6 + 14 * images.size(), 0);
    Put16(out, 2, 1);
    Put16(out, 4, std::uint32_t(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const EncodedImage& img = images[i];
        std::size_t e = 6 + 14 * i;
        PutDirectoryEntry(out, e, img);
        Put16(out, e + 12, i < ids.size() ? ids[i] : 0);
    }
    return out;
}

// Icon ids run on across the groups: from 1, groups of two and three images get 1, 2 and 3, 4, 5.
// The counter is a WORD and wraps after 0xFFFF, so the first id must leave room for all images.
// Groups come before icons in the result, which also sets the order of types in an NE file.
std::vector<Resource> MakeIconResources(const std::vector<IconGroupSource>& groups, WORD firstIconId) {
    std::vector<Resource> out;
    std::vector<Resource> icons;
    WORD next = firstIconId;
    for (const IconGroupSource& g : groups) {
        std::vector<WORD> ids;
        for (const EncodedImage& img : g.images) {
            ids.push_back(next);
            icons.push_back({RT_ICON, next, "", img.data});
            ++next;
        }
        out.push_back({RT_GROUP_ICON, g.id, g.name, GroupIconData(g.images, ids)});
    }
    out.insert(out.end(), icons.begin(), icons.end());
    return out;
}

// The resource table is built apart with zero offsets, because its size decides where the data
// starts. It is then copied into the file and patched there as each resource is placed.
std::vector<BYTE> WriteNeFile(const std::vector<Resource>& resources, const NeOptions& options) {
    // Types in order of first appearance, resources of a type in list order.
    std::vector<WORD> types;
    for (const Resource& r : resources)
        if (std::find(types.begin(), types.end(), r.type) == types.end())
            types.push_back(r.type);

    constexpr std::size_t kNe = 0x40;
    std::vector<BYTE> table;  // the resource table, offsets patched once the data is placed
    // Room for the alignment shift, which is known only once the sizes are added up.
    table.resize(2);
    // Where each resource's entry lies in the table, with a pointer into the caller's list.
    std::vector<std::pair<std::size_t, const Resource*>> slots;
    std::vector<std::pair<std::size_t, std::string>> namedSlots;
    for (WORD type : types) {
        std::size_t count = 0;
        for (const Resource& r : resources)
            count += r.type == type;
        // The high bit marks a numeric type, and below a numeric id; without it the field is the
        // offset of a name.
        Add16(table, 0x8000 | type);
        Add16(table, std::uint32_t(count));
        Add32(table, 0);
        for (const Resource& r : resources) {
            if (r.type != type)
                continue;
            slots.push_back({table.size(), &r});
            Add16(table, 0);       // offset
            Add16(table, 0);       // length
            Add16(table, r.flags);  // load options
            if (r.name.empty())
                Add16(table, 0x8000 | r.id);
            else {
                namedSlots.push_back({table.size(), r.name});
                Add16(table, 0);
            }
            Add32(table, 0);
        }
    }
    // A type of 0 ends the list of types; the names follow it.
    Add16(table, 0);
    for (auto& [at, name] : namedSlots) {
        // Name offsets count from the start of the table, so they stay right when it is copied
        // into the file. One byte holds the length, hence the cut at 255.
        Put16(table, at, std::uint32_t(table.size()));
        table.push_back(BYTE(std::min<std::size_t>(name.size(), 255)));
        table.insert(table.end(), name.begin(), name.begin() + std::min<std::size_t>(name.size(), 255));
    }
    table.push_back(0);

    std::vector<BYTE> resident;
    std::string module = options.module.substr(0, 255);
    resident.push_back(BYTE(module.size()));
    resident.insert(resident.end(), module.begin(), module.end());
    // The module's name is followed by ordinal 0, and a zero length byte ends the list.
    Add16(resident, 0);
    resident.push_back(0);

    std::vector<BYTE> out(kNe + 0x40, 0);
    out[0] = 'M';
    out[1] = 'Z';
    // A relocation table offset of 0x40 is the customary sign that the field at 0x3C leads to a
    // newer header.
    Put16(out, 0x18, 0x40);
    Put32(out, 0x3C, kNe);
    const std::size_t tableAt = out.size();
    Append(out, table);
    const std::size_t residentAt = out.size();
    Append(out, resident);
    const std::size_t importsAt = out.size();
    out.push_back(0);  // imported names: none
    const std::size_t entryAt = out.size();
    out.push_back(0);  // entry table: none
    out.push_back(0);
    const std::size_t nonResidentAt = out.size();
    std::string description = options.description.substr(0, 255);
    out.push_back(BYTE(description.size()));
    out.insert(out.end(), description.begin(), description.end());
    Add16(out, 0);
    out.push_back(0);

    // The smallest alignment shift at which every offset and length fits 16 bits.
    std::size_t total = out.size();
    for (const Resource& r : resources)
        total += r.data.size() + 16;
    // Offsets and lengths are stored in units of 1 << shift. 16-byte units do while the estimated
    // total stays below 65534 * 16 = 1048544 bytes; beyond that the unit doubles, up to 32 KB.
    unsigned shift = 4;
    while ((total >> shift) + 1 >= 0xFFFF && shift < 15)
        ++shift;
    const std::size_t unit = std::size_t(1) << shift;
    Put16(out, tableAt, shift);
    for (auto& [at, r] : slots) {
        Align(out, unit);
        std::size_t offset = out.size();
        Append(out, r->data);
        Put16(out, tableAt + at, std::uint32_t(offset >> shift));
        // The length is rounded up to whole units, so a reader sees some padding after the data:
        // 744 bytes at shift 4 are stored as 47 units, 752 bytes.
        Put16(out, tableAt + at + 2, std::uint32_t((r->data.size() + unit - 1) >> shift));
    }
    // The last resource's rounded length must lie inside the file as well.
    Align(out, unit);

    out[kNe] = 'N';
    out[kNe + 1] = 'E';
    out[kNe + 2] = 5;  // linker version
    out[kNe + 3] = 10;
    Put16(out, kNe + 0x04, std::uint32_t(entryAt - kNe));
    Put16(out, kNe + 0x06, 2);
    // Bit 0x8000 marks a library.
    Put16(out, kNe + 0x0C, options.library ? 0x8301 : 0x0302);
    // The length byte, the text, its 2-byte ordinal and the closing zero.
    Put16(out, kNe + 0x20, std::uint32_t(description.size() + 4));
    Put16(out, kNe + 0x22, 0x40);  // segment table: empty, right after the header
    Put16(out, kNe + 0x24, std::uint32_t(tableAt - kNe));
    Put16(out, kNe + 0x26, std::uint32_t(residentAt - kNe));
    Put16(out, kNe + 0x28, std::uint32_t(importsAt - kNe));  // module references: none
    Put16(out, kNe + 0x2A, std::uint32_t(importsAt - kNe));
    // Unlike the offsets above, which count from the NE header, this one counts from the start of
    // the file.
    Put32(out, kNe + 0x2C, std::uint32_t(nonResidentAt));
    Put16(out, kNe + 0x32, shift);
    Put16(out, kNe + 0x34, std::uint32_t(slots.size()));
    out[kNe + 0x36] = 2;  // Windows
    Put16(out, kNe + 0x3E, 0x030A);
    return out;
}

std::vector<BYTE> WritePeFile(const std::vector<Resource>& resources, bool library) {
    struct Name {
        bool named;
        std::string text;
        WORD id;
        // Directory entries must be sorted, names before ids and each kind ascending; the map's
        // order supplies this. The id of a named resource is not compared.
        bool operator<(const Name& o) const {
            if (named != o.named)
                return named;  // names first
            return named ? text < o.text : id < o.id;
        }
    };
    std::map<WORD, std::map<Name, const Resource*>> tree;
    for (const Resource& r : resources)
        tree[r.type].emplace(Name{!r.name.empty(), r.name, r.id}, &r);

    constexpr std::uint32_t kSectionRva = 0x1000;
    constexpr std::uint16_t kLanguage = 0x0411;  // Japanese
    // Layout: root table, type tables, language tables, data entries, name strings, data.
    std::size_t names = 0;
    for (auto& [type, byName] : tree)
        names += byName.size();
    const std::size_t rootSize = 16 + 8 * tree.size();
    const std::size_t typeTables = 16 * tree.size() + 8 * names;
    const std::size_t langTables = (16 + 8) * names;
    const std::size_t dataEntries = 16 * names;
    // All tables are sized before anything is written, so offsets can be given out in one pass.
    // Two types with three resources in all take 32 + 56 + 72 + 48 = 208 bytes.
    std::vector<BYTE> rsrc(rootSize + typeTables + langTables + dataEntries, 0);
    std::size_t typeAt = rootSize, langAt = rootSize + typeTables,
                entryAt = rootSize + typeTables + langTables;
    std::vector<std::pair<std::size_t, const Resource*>> leaves;
    std::vector<std::pair<std::size_t, std::string>> strings;

    Put16(rsrc, 14, std::uint32_t(tree.size()));
    std::size_t rootEntry = 16;
    for (auto& [type, byName] : tree) {
        Put32(rsrc, rootEntry, type);
        // The high bit says that the offset leads to another table. The language entry below lacks
        // it and so leads to a data entry.
        Put32(rsrc, rootEntry + 4, 0x80000000u | std::uint32_t(typeAt));
        rootEntry += 8;
        std::size_t namedCount = 0;
        for (auto& [name, r] : byName)
            namedCount += name.named;
        Put16(rsrc, typeAt + 12, std::uint32_t(namedCount));
        Put16(rsrc, typeAt + 14, std::uint32_t(byName.size() - namedCount));
        std::size_t nameEntry = typeAt + 16;
        for (auto& [name, r] : byName) {
            if (name.named)
                strings.push_back({nameEntry, name.text});
            else
                Put32(rsrc, nameEntry, name.id);
            Put32(rsrc, nameEntry + 4, 0x80000000u | std::uint32_t(langAt));
            nameEntry += 8;
            Put16(rsrc, langAt + 14, 1);
            Put32(rsrc, langAt + 16, kLanguage);
            Put32(rsrc, langAt + 20, std::uint32_t(entryAt));
            langAt += 24;
            leaves.push_back({entryAt, r});
            entryAt += 16;
        }
        typeAt = nameEntry;
    }
    for (auto& [at, text] : strings) {
        // Here the high bit marks a name, given as the offset of a counted string from the start
        // of the section.
        Put32(rsrc, at, 0x80000000u | std::uint32_t(rsrc.size()));
        Add16(rsrc, std::uint32_t(text.size()));
        // Each byte becomes one 16-bit unit. The cast to BYTE keeps a negative char from being
        // sign-extended: 0x83 must not turn into 0xFF83.
        for (char c : text)
            Add16(rsrc, BYTE(c));
    }
    for (auto& [at, r] : leaves) {
        Align(rsrc, 8);
        // Data entries hold addresses relative to the image base, so the section's own address is
        // added, unlike the offsets in the tables.
        Put32(rsrc, at, kSectionRva + std::uint32_t(rsrc.size()));
        Put32(rsrc, at + 4, std::uint32_t(r->data.size()));
        Append(rsrc, r->data);
    }

    constexpr std::size_t kPe = 0x40, kHeaders = 0x200, kFileAlign = 0x200, kSectionAlign = 0x1000;
    // The section is rounded up separately for file and memory: 0x1234 bytes take 0x1400 in the
    // file and 0x2000 in memory, which makes the image size 0x3000.
    const std::size_t rawSize = (rsrc.size() + kFileAlign - 1) / kFileAlign * kFileAlign;
    const std::size_t virtualSize =
        (std::max<std::size_t>(rsrc.size(), 1) + kSectionAlign - 1) / kSectionAlign * kSectionAlign;
    std::vector<BYTE> out(kHeaders, 0);
    out[0] = 'M';
    out[1] = 'Z';
    Put16(out, 0x18, 0x40);
    Put32(out, 0x3C, kPe);
    Put32(out, kPe, 0x00004550);
    const std::size_t coff = kPe + 4;
    Put16(out, coff, 0x014C);      // i386
    Put16(out, coff + 2, 1);       // one section
    // 96 bytes of fixed fields and 16 data directories of 8 bytes each; the section header starts
    // right after them.
    Put16(out, coff + 16, 0xE0);   // optional header size
    Put16(out, coff + 18, library ? 0x2102 : 0x0102);
    const std::size_t opt = coff + 20;
    Put16(out, opt, 0x10B);
    Put32(out, opt + 8, std::uint32_t(rawSize));  // initialised data
    Put32(out, opt + 20, kSectionRva);            // base of code
    Put32(out, opt + 24, kSectionRva);            // base of data
    Put32(out, opt + 28, 0x10000000);             // image base
    Put32(out, opt + 32, kSectionAlign);
    Put32(out, opt + 36, kFileAlign);
    Put16(out, opt + 40, 4);                      // operating system version 4.0
    Put16(out, opt + 48, 4);                      // subsystem version 4.0
    Put32(out, opt + 56, std::uint32_t(kSectionRva + virtualSize));
    Put32(out, opt + 60, kHeaders);
    Put16(out, opt + 68, 2);                      // GUI
    Put32(out, opt + 72, 0x100000);
    Put32(out, opt + 76, 0x1000);
    Put32(out, opt + 80, 0x100000);
    Put32(out, opt + 84, 0x1000);
    Put32(out, opt + 92, 16);
    Put32(out, opt + 96 + 2 * 8, kSectionRva);    // resource directory
    Put32(out, opt + 96 + 2 * 8 + 4, std::uint32_t(rsrc.size()));
    const std::size_t section = opt + 0xE0;
    std::memcpy(&out[section], ".rsrc", 5);
    Put32(out, section + 8, std::uint32_t(rsrc.size()));
    Put32(out, section + 12, kSectionRva);
    Put32(out, section + 16, std::uint32_t(rawSize));
    Put32(out, section + 20, kHeaders);
    Put32(out, section + 36, 0x40000040);         // initialised data, readable
    // The headers fill exactly kHeaders bytes, so the section lands at the file offset its header
    // gives.
    Append(out, rsrc);
    out.resize(kHeaders + rawSize, 0);
    return out;
}

// An existing file is emptied on opening, so a failure can leave it empty or partly written. The
// error text is optional and is set only on failure.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // One check covers opening, writing and closing, since a stream keeps its error state. It must
    // come after close, which flushes what is still buffered.
    if (!out) {
        if (error)
            *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace win16::shell
