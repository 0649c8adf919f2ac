/*
 * Turns character codes into fixed-cell bitmap glyphs, rendered through FreeType from a pair of
 * fonts: a half-width one for single bytes and a full-width one for Shift-JIS pairs. Paths are
 * resolved to two files, each file is checked when opened, and the pair is installed together or
 * not at all. One shared font object, guarded by a mutex, searches the standard folders on first
 * use unless a path was loaded before. Glyphs are rendered on demand, cached by code and never
 * freed while the program runs, so references handed out outlive a change of font. Without a
 * usable pair, hollow boxes stand for the characters.
 */
#include "win16/gdi/font.h"

#include "win16/gdi/gdi.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace win16::gdi {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFullName = "shnmk16";
constexpr const char* kHalfName = "shnm8x16r";
constexpr const char* kFullRegistry = "JISX0208";
constexpr const char* kHalfRegistry = "JISX0201";
const char* const kFontDirs[] = {"/usr/share/fonts/X11/misc", "/usr/local/share/fonts/X11/misc",
                                 "/usr/share/fonts/misc"};

// A file beside others: NAME.pcf.gz or NAME.pcf in a folder.
fs::path FindIn(const fs::path& dir, const char* name) {
    for (const char* ext : {".pcf.gz", ".pcf"}) {
        fs::path p = dir / (std::string(name) + ext);
        // The error_code form does not throw, so a missing or unreadable folder simply counts as
        // not found.
        std::error_code ec;
        if (fs::is_regular_file(p, ec))
            return p;
    }
    return {};
}

struct FontFiles {
    fs::path full, half;
};

// A directory holds both files; a file is the full-width font, the half-width one found
// beside it ("k16" in its name becomes "8x16r", else the standard half-width name).
FontFiles Resolve(const std::string& path) {
    FontFiles files;
    if (path.empty()) {
        for (const char* dir : kFontDirs) {
            files.full = FindIn(dir, kFullName);
            files.half = FindIn(dir, kHalfName);
            // Both files must come from the same folder. A folder with just one is passed over,
            // and the empty result below keeps a lone leftover from being returned.
            if (!files.full.empty() && !files.half.empty())
                return files;
        }
        return {};
    }
    std::error_code ec;
    fs::path p(path);
    if (fs::is_directory(p, ec))
        return FontFiles{FindIn(p, kFullName), FindIn(p, kHalfName)};
    // The name is taken as given, without a check; Open later rejects a file that is missing or
    // has the wrong character set.
    files.full = p;
    std::string name = p.filename().string();
    // For example, shnmk16.pcf.gz leads to shnm8x16r.pcf.gz in the same folder, with the extension
    // kept.
    if (std::size_t at = name.find("k16"); at != std::string::npos) {
        fs::path beside = p.parent_path() / name.replace(at, 3, "8x16r");
        if (fs::is_regular_file(beside, ec))
            files.half = beside;
    }
    if (files.half.empty())
        files.half = FindIn(p.parent_path(), kHalfName);
    return files;
}

// The same when the file given is the half-width one: the full-width file beside it.
FontFiles ResolveFromHalf(const fs::path& p) {
    FontFiles files;
    files.half = p;
    std::error_code ec;
    std::string name = p.filename().string();
    if (std::size_t at = name.find("8x16r"); at != std::string::npos) {
        fs::path beside = p.parent_path() / name.replace(at, 5, "k16");
        if (fs::is_regular_file(beside, ec))
            files.full = beside;
    }
    if (files.full.empty())
        files.full = FindIn(p.parent_path(), kFullName);
    return files;
}

struct FtFace {
    FT_Face face = nullptr;
    ~FtFace() {
        if (face)
            FT_Done_Face(face);
    }
};

FT_Library Library() {
    // Initialised once, and null if FreeType fails to start. It is never shut down, so the faces
    // held by the static font object can still be closed at exit.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            return FT_Library(nullptr);
        return l;
    }();
    return library;
}

// Opens a 16-pixel bitmap font of the given character set (its registry, "JISX0208" or
// "JISX0201") with its native encoding and its one strike selected.
std::unique_ptr<FtFace> Open(const fs::path& file, const char* registry) {
    if (file.empty() || !Library())
        return nullptr;
    auto face = std::make_unique<FtFace>();
    if (FT_New_Face(Library(), file.c_str(), 0, &face->face) != 0) {
        // Cleared so that the destructor does not try to close a face that was never opened.
        face->face = nullptr;
        return nullptr;
    }
    if (face->face->num_charmaps < 1 || face->face->num_fixed_sizes < 1 ||
        face->face->available_sizes[0].height != kCharHeight)
        return nullptr;
    const char* encoding = nullptr;
    const char* reg = nullptr;
    // Only the start of the registry is compared, so a name with a suffix such as a year after
    // JISX0208 is accepted too.
    if (FT_Get_BDF_Charset_ID(face->face, &encoding, &reg) != 0 || !reg ||
        std::strncmp(reg, registry, std::strlen(registry)) != 0)
        return nullptr;
    // With the font's own charmap selected, lookups take JIS codes, not Unicode; this is why Get
    // converts before it renders.
    FT_Set_Charmap(face->face, face->face->charmaps[0]);
    FT_Select_Size(face->face, 0);
    return face;
}

Glyph Box(int width) {
    // A hollow box inside the cell for a character the font lacks.
    Glyph g;
    // Bit 15 of a row is the leftmost pixel. For width 8 the top and bottom rows are 0x7E00 and
    // the rows between are 0x4200, leaving a one-pixel margin at each side.
    g.width = width;
    std::uint16_t full = 0;
    for (int x = 1; x <= width - 2; ++x)
        full = std::uint16_t(full | (0x8000u >> x));
    const std::uint16_t sides = std::uint16_t((0x8000u >> 1) | (0x8000u >> (width - 2)));
    for (int y = 2; y <= 13; ++y)
        g.rows[y] = (y == 2 || y == 13) ? full : sides;
    return g;
}

class SystemFont {
public:
    bool Load(const std::string& path) {
        FontFiles files = Resolve(path);
        auto full = Open(files.full, kFullRegistry), half = Open(files.half, kHalfRegistry);
        std::error_code ec;
        // A half-width file fails the full-width registry check above, so the path is tried again
        // in the other role.
        if (!full && fs::is_regular_file(path, ec)) {
            files = ResolveFromHalf(path);
            full = Open(files.full, kFullRegistry);
            half = Open(files.half, kHalfRegistry);
        }
        if (!full || !half)
            return false;
        // The files are opened before the lock is taken, and a failed load returns earlier,
        // leaving the current font and its caches untouched.
        std::lock_guard lock(m_mutex);
        Use(std::move(full), std::move(half), files);
        m_searched = true;
        return true;
    }

    const Glyph& Get(unsigned code) {
        std::lock_guard lock(m_mutex);
        EnsureLoaded();
        if (code < 0x100) {
            if (!m_single[code])
                m_single[code] = Make(m_half.get(), code, kHalfWidth);
            return *m_single[code];
        }
        unsigned jis = ShiftJisToJis(static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code));
        if (!jis) {
            static const Glyph box = Box(kFullWidth);
            return box;
        }
        // The table has 94 by 94 cells, and a nonzero result has both bytes in 0x21 to 0x7E, so
        // the slot stays in range. 0x2422 gives 3 * 94 + 1 = 283.
        std::size_t slot = std::size_t((jis >> 8) - 0x21) * 94 + ((jis & 0xFF) - 0x21);
        if (!m_double[slot])
            m_double[slot] = Make(m_full.get(), jis, kFullWidth);
        return *m_double[slot];
    }

    int Ascent() {
        std::lock_guard lock(m_mutex);
        EnsureLoaded();
        return m_ascent;
    }

    std::string Description() {
        std::lock_guard lock(m_mutex);
        EnsureLoaded();
        return m_full ? m_files.full.string() + " + " + m_files.half.string() : std::string();
    }

    void ForgetForSearch() {
        std::lock_guard lock(m_mutex);
        // Only the flag is cleared; the old faces stay until the next call that needs the font
        // runs the search.
        m_searched = false;
    }

private:
    // The caller must already hold m_mutex. The flag is set before the search, so a failure is
    // reported once and not retried for every character.
    void EnsureLoaded() {
        if (m_searched)
            return;
        m_searched = true;
        FontFiles files = Resolve("");
        auto full = Open(files.full, kFullRegistry), half = Open(files.half, kHalfRegistry);
        if (!full || !half) {
            std::fprintf(stderr, "win16: the system font (%s, %s) was not found; text is drawn as boxes\n",
                         kFullName, kHalfName);
            Use(nullptr, nullptr, {});
            return;
        }
        Use(std::move(full), std::move(half), files);
    }

    // Glyphs already handed out stay alive (m_store keeps them); only the caches forget.
    void Use(std::unique_ptr<FtFace> full, std::unique_ptr<FtFace> half, const FontFiles& files) {
        m_full = std::move(full);
        m_half = std::move(half);
        m_files = files;
        // FreeType gives the ascender in 1/64 pixel units, so 896 becomes 14. Render uses it as
        // the baseline row, so a value outside the cell is replaced.
        m_ascent = m_half ? int(m_half->face->size->metrics.ascender >> 6) : 14;
        if (m_ascent <= 0 || m_ascent > kCharHeight)
            m_ascent = 14;
        m_single.fill(nullptr);
        m_double.assign(94 * 94, nullptr);
    }

    const Glyph* Make(FtFace* face, unsigned code, int width) {
        // The store owns each glyph through its own pointer, so growth of the vector does not move
        // glyphs that callers refer to.
        m_store.push_back(std::make_unique<Glyph>(Render(face, code, width)));
        return m_store.back().get();
    }

    Glyph Render(FtFace* face, unsigned code, int width) const {
        if (!face)
            return Box(width);
        FT_UInt index = FT_Get_Char_Index(face->face, code);
        // Index 0 is FreeType's missing glyph. It gets the box, which Make caches like any other
        // glyph, so the lookup is not repeated.
        if (index == 0 || FT_Load_Glyph(face->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return Box(width);
        const FT_GlyphSlot slot = face->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph g;
        g.width = width;
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            // Places the bitmap on the baseline: with an ascent of 14 and bitmap_top 12, its first
            // row lands in cell row 2. Pixels outside the cell are dropped.
            int cy = m_ascent - slot->bitmap_top + int(y);
            if (cy < 0 || cy >= kCharHeight)
                continue;
            const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
            for (unsigned x = 0; x < bitmap.width; ++x) {
                int cx = slot->bitmap_left + int(x);
                if (cx < 0 || cx >= width)
                    continue;
                bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                                                  : row[x] >= 128;
                if (on)
                    g.rows[cy] = std::uint16_t(g.rows[cy] | (0x8000u >> cx));
            }
        }
        return g;
    }

    std::mutex m_mutex;
    bool m_searched = false;
    std::unique_ptr<FtFace> m_full, m_half;
    FontFiles m_files;
    int m_ascent = 14;
    std::array<const Glyph*, 256> m_single{};
    std::vector<const Glyph*> m_double = std::vector<const Glyph*>(94 * 94, nullptr);
    std::vector<std::unique_ptr<Glyph>> m_store;
};

SystemFont& Font() {
    static SystemFont font;
    return font;
}

}  // namespace

// Returns the JIS code, or 0 for an invalid pair. Each lead byte covers two JIS rows of 94. For
// 0x82 0xA0, row is 1 and j1 starts at 0x23; the trail is in the upper half, so the result is
// 0x2422.
unsigned ShiftJisToJis(unsigned char lead, unsigned char trail) {
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF)))
        return 0;
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
        return 0;
    // Lead bytes jump from 0x9F to 0xE0; taking off 0x40 closes the gap, so 0xE0 follows directly.
    unsigned row = (lead >= 0xE0 ? lead - 0x40u : lead) - 0x81u;  // pairs of JIS rows
    unsigned j1 = row * 2 + 0x21, j2;
    if (trail >= 0x9F) {
        j1 += 1;
        j2 = trail - 0x7Eu;
    } else {
        // 0x7F is not a trail byte, so those above it are shifted by one more: 0x7E gives 0x5F and
        // 0x80 gives 0x60.
        j2 = trail - (trail >= 0x80 ? 0x20u : 0x1Fu);
    }
    if (j1 > 0x7E)
        return 0;
    return (j1 << 8) | j2;
}

const Glyph& GlyphFor(unsigned code) { return Font().Get(code); }
int FontAscent() { return Font().Ascent(); }
std::string SystemFontDescription() { return Font().Description(); }

int TextWidth(std::string_view text) {
    int width = 0;
    // Width depends only on the byte count of each character, so measuring neither loads the font
    // nor takes its lock.
    ForEachChar(text, [&](unsigned code, int bytes) { width += bytes == 2 ? kFullWidth : kHalfWidth; });
    return width;
}

}  // namespace win16::gdi

bool win16::SetSystemFontPath(const std::string& path) {
    // An empty path returns to the standard folders. The result is true before any search has run,
    // so it does not tell whether a font will be found.
    if (path.empty()) {
        gdi::Font().ForgetForSearch();
        return true;
    }
    return gdi::Font().Load(path);
}
