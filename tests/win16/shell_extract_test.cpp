// ExtractIcon over generated files of every kind, well formed and malformed.
#include "shell_fixtures.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/pixel_map.h"
#include "win16/shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

using namespace shell_test;
using namespace win16::shell;

namespace {

constexpr UINT kCount = 0xFFFF;
constexpr std::uint32_t kNoIcon = 0xFFFFFFFF;  // expected: 0 comes back for that index

long HeldIcons() { return win16::HeldBy(win16::CurrentModuleName(), win16::Held::Icon); }

std::vector<BYTE> Ico(const std::vector<EncodedImage>& images) { return WriteIcoFile(images); }

std::vector<BYTE> NeLibrary(const std::vector<std::uint32_t>& colours) {
    return WriteNeFile(Library(colours), {"LIB", "test library", true});
}

std::vector<BYTE> PeLibrary(const std::vector<std::uint32_t>& colours) {
    return WritePeFile(Library(colours));
}

std::size_t NeTable(const std::vector<BYTE>& ne) {
    std::size_t header = Get32(ne, 0x3C);
    return header + Get16(ne, header + 0x24);
}

// Offset of the resource directory of a PE file made by WritePeFile.
constexpr std::size_t kPeResources = 0x200;

struct Case {
    const char* name;  // DOS file name on drive X:
    std::vector<BYTE> bytes;
    WORD count;  // what index -1 gives
    // Expected centre colour for index 0, 1, ... (kNoIcon where 0 must come back); empty
    // for a file that is no icon file (1 for every index).
    std::vector<std::uint32_t> colours;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"ONE.ICO", Ico({EncodeImage(Solid(0xFF0000), ImageFormat::Bpp4)}), 1, {0xFF0000}});
    cases.push_back({"PNG.ICO", Ico({EncodeImage(Solid(0x123456), ImageFormat::Png)}), 1, {0x123456}});
    cases.push_back({"MULTI.ICO",
                     Ico({EncodeImage(Solid(0x00FF00, 16), ImageFormat::Bpp4),
                          EncodeImage(Solid(0x0000FF), ImageFormat::Bpp4),
                          EncodeImage(Solid(0x345678), ImageFormat::Bpp8),
                          EncodeImage(Solid(0x456789, 48), ImageFormat::Png)}),
                     1, {0x0000FF}});
    {
        // Images too large to be read with the others' heads: read whole once chosen.
        const std::vector<EncodedImage> images = {EncodeImage(Solid(0x102030, 16), ImageFormat::Bpp4),
                                                  EncodeImage(Solid(0xABCDEF, 64), ImageFormat::Bpp32),
                                                  EncodeImage(Solid(0x111111, 16), ImageFormat::Bpp8)};
        cases.push_back({"LARGE.ICO", Ico(images), 1, {0xABCDEF}});
        cases.push_back({"LARGE32.DLL", WritePeFile(MakeIconResources({{1, "", images}})), 1, {0xABCDEF}});
    }
    cases.push_back({"LIB.DLL", NeLibrary({0xFF0000, 0x00FF00, 0x0000FF}), 3, {0xFF0000, 0x00FF00, 0x0000FF}});
    cases.push_back({"LIB32.DLL", PeLibrary({0xFFFF00, 0x00FFFF}), 2, {0xFFFF00, 0x00FFFF}});

    // NE: group icons in resource table order, whatever their numbers.
    {
        std::vector<IconGroupSource> groups = {
            {9, "", {EncodeImage(Solid(0x800000), ImageFormat::Bpp4)}},
            {2, "", {EncodeImage(Solid(0x008000), ImageFormat::Bpp4)}},
            {5, "", {EncodeImage(Solid(0x000080), ImageFormat::Bpp4)}},
        };
        cases.push_back({"ORDER.EXE", WriteNeFile(MakeIconResources(groups), {"ORDER", "", false}), 3,
                         {0x800000, 0x008000, 0x000080}});
        // PE: directory order, which is names first, then numbers ascending.
        groups.push_back({0, "ZED", {EncodeImage(Solid(0x808000), ImageFormat::Bpp4)}});
        cases.push_back({"ORDER32.EXE", WritePeFile(MakeIconResources(groups), false), 4,
                         {0x808000, 0x008000, 0x000080, 0x800000}});
    }
    cases.push_back({"NONE.EXE", WriteNeFile({}, {"NONE", "", false}), 0, {}});
    cases.push_back({"NONE32.EXE", WritePeFile({}, false), 0, {}});
    cases.back().colours.clear();
    cases.push_back({"TEXT.TXT", std::vector<BYTE>{'h', 'e', 'l', 'l', 'o', '\n'}, 1, {}});
    {
        std::vector<BYTE> dos(128, 0);
        dos[0] = 'M';
        dos[1] = 'Z';
        Put32(dos, 0x3C, 0x40);
        cases.push_back({"DOS.EXE", dos, 1, {}});
    }
    cases.push_back({"EMPTY.ICO", {}, 1, {}});

    // Malformed .ico files.
    {
        std::vector<BYTE> ico = Ico({EncodeImage(Solid(0xFF0000), ImageFormat::Bpp4)});
        std::vector<BYTE> cut(ico.begin(), ico.begin() + 14);  // inside the directory
        cases.push_back({"CUTDIR.ICO", cut, 1, {}});
        std::vector<BYTE> outside = ico;
        Put32(outside, 6 + 12, 0x7FFFFFF0);  // image offset past the end
        cases.push_back({"OUTSIDE.ICO", outside, 1, {}});
        std::vector<BYTE> absurd = ico;
        Put16(absurd, 4, 0xFFFF);  // count far beyond the file
        cases.push_back({"ABSURD.ICO", absurd, 1, {}});
        std::vector<BYTE> garbage = ico;
        std::fill(garbage.begin() + 22, garbage.begin() + 62, BYTE(0xEE));  // the bitmap header
        cases.push_back({"BADIMG.ICO", garbage, 1, {kNoIcon}});
        std::vector<BYTE> truncated(ico.begin(), ico.end() - 200);  // image cut short
        cases.push_back({"SHORT.ICO", truncated, 1, {kNoIcon}});
    }
    // Malformed NE files.
    {
        std::vector<BYTE> ne = NeLibrary({0xFF0000, 0x00FF00, 0x0000FF});
        std::size_t table = NeTable(ne);
        // Table: shift, then RT_GROUP_ICON (8 + 3 x 12 bytes), then RT_ICON.
        std::vector<BYTE> cut(ne.begin(), ne.begin() + table + 2 + 8 + 12 + 6);
        cases.push_back({"NECUT.DLL", cut, 0, {}});
        std::vector<BYTE> count = ne;
        Put16(count, table + 2 + 2, 0xFFFF);
        cases.push_back({"NECOUNT.DLL", count, 0, {}});
        std::vector<BYTE> shift = ne;
        Put16(shift, table, 30);
        cases.push_back({"NESHIFT.DLL", shift, 0, {}});
        std::vector<BYTE> outside = ne;
        Put16(outside, table + 2 + 8 + 12, 0xFFFF);  // second group's offset past the end
        cases.push_back({"NEOUT.DLL", outside, 2, {0xFF0000, 0x0000FF}});
        std::vector<BYTE> lost = ne;
        std::size_t icons = table + 2 + 8 + 3 * 12;
        Put16(lost, icons + 8 + 6, 0x8000 | 77);  // first RT_ICON renumbered: its group names nothing
        cases.push_back({"NELOST.DLL", lost, 2, {0x00FF00, 0x0000FF}});
        std::vector<BYTE> header = ne;
        Put32(header, 0x3C, 0x7FFFFFF0);
        cases.push_back({"NEHEAD.DLL", header, 1, {}});

        // 3,000 groups all pointing at one group directory of 5,000 entries: 15 million
        // image references from a file of some 150 KB. Only the first groups are kept.
        std::vector<IconGroupSource> groups(3000);
        for (std::size_t i = 0; i < groups.size(); ++i)
            groups[i] = {WORD(i + 1), "", {}};
        groups[0].images.assign(5000, EncodeImage(Solid(0x00FF00), ImageFormat::Bpp4));
        std::vector<win16::Resource> resources = MakeIconResources(groups);
        resources.resize(3001);  // the groups and one image, which every entry names
        for (std::size_t e = 0; e < 5000; ++e)
            Put16(resources[0].data, 6 + 14 * e + 12, 1);
        std::vector<BYTE> shared = WriteNeFile(resources, {"SHARED", "", true});
        std::size_t at = NeTable(shared) + 2 + 8;
        for (std::size_t i = 1; i < groups.size(); ++i) {
            Put16(shared, at + 12 * i, Get16(shared, at));
            Put16(shared, at + 12 * i + 2, Get16(shared, at + 2));
        }
        cases.push_back({"SHARED.DLL", shared, 1, {0x00FF00}});
    }
    // Malformed PE files.
    {
        std::vector<BYTE> pe = PeLibrary({0xFF0000, 0x00FF00});
        // Root: 16 bytes, then RT_ICON (3) and RT_GROUP_ICON (14) entries.
        std::vector<BYTE> loop = pe;
        Put32(loop, kPeResources + 16 + 8 + 4, 0x80000000u);  // group type table = root
        cases.push_back({"PELOOP.DLL", loop, 0, {}});
        std::vector<BYTE> self = pe;
        std::size_t groupTable = Get32(pe, kPeResources + 16 + 8 + 4) & 0x7FFFFFFF;
        Put32(self, kPeResources + groupTable + 16 + 4, 0x80000000u | std::uint32_t(groupTable));
        cases.push_back({"PESELF.DLL", self, 1, {0x00FF00}});
        std::vector<BYTE> count = pe;
        Put16(count, kPeResources + 12, 0xFFFF);
        Put16(count, kPeResources + 14, 0xFFFF);
        cases.push_back({"PECOUNT.DLL", count, 2, {0xFF0000, 0x00FF00}});
        std::vector<BYTE> rva = pe;
        std::size_t dirs = 0x40 + 4 + 20 + 96;
        Put32(rva, dirs + 16, 0x00F00000);
        cases.push_back({"PERVA.DLL", rva, 0, {}});
        std::vector<BYTE> group = pe;
        // The first group's data entry: point its size far past the section.
        std::size_t langTable = Get32(pe, kPeResources + groupTable + 16 + 4) & 0x7FFFFFFF;
        std::size_t entry = Get32(pe, kPeResources + langTable + 16 + 4);
        Put32(group, kPeResources + entry + 4, 0x7FFFFFFF);
        cases.push_back({"PEGROUP.DLL", group, 1, {0x00FF00}});
        std::vector<BYTE> cut(pe.begin(), pe.begin() + kPeResources + 40);
        cases.push_back({"PECUT.DLL", cut, 0, {}});
    }
    return cases;
}

class ShellExtract : public ::testing::Test {
protected:
    void SetUp() override {
        ClearIconFileCache();
        win16::dos::MapDrive('X', m_dir.path());
        win16::SetDisplayColors(16L);
    }
    void TearDown() override {
        win16::dos::UnmapAllDrives();
        win16::SetDisplayColors(16L);
    }
    TempDir m_dir;
};

}  // namespace

TEST_F(ShellExtract, TableOfFiles) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        m_dir.Write(c.name, c.bytes);
        const std::string path = std::string("X:\\") + c.name;
        const long held = HeldIcons();
        EXPECT_EQ(ExtractIcon(HINSTANCE(), path.c_str(), kCount).value(), c.count);
        const bool noIcons = c.colours.empty() && c.count == 1;
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            HICON icon = ExtractIcon(HINSTANCE(), path.c_str(), UINT(i));
            if (c.colours[i] == kNoIcon) {
                EXPECT_EQ(icon.value(), 0) << "index " << i;
                continue;
            }
            const win16::IconObject* object = win16::GetIconObject(icon);
            ASSERT_NE(object, nullptr) << "index " << i;
            EXPECT_EQ(object->image.width, 32);
            EXPECT_EQ(CentreColour(object->image), c.colours[i]) << "index " << i;
            EXPECT_EQ(HeldIcons(), held + 1);
            EXPECT_TRUE(DestroyIcon(icon));
        }
        // One past the last icon; every index of a file that is no icon file.
        WORD past = ExtractIcon(HINSTANCE(), path.c_str(), UINT(c.colours.size())).value();
        EXPECT_EQ(past, noIcons ? 1 : 0);
        if (noIcons) {
            EXPECT_EQ(ExtractIcon(HINSTANCE(), path.c_str(), 0).value(), 1);
        }
        EXPECT_EQ(HeldIcons(), held);
    }
}

TEST_F(ShellExtract, MissingFilesAndPathsGiveOne) {
    m_dir.Write("THERE.ICO", WriteIcoFile({EncodeImage(Solid(0xFF0000), ImageFormat::Bpp4)}));
    std::filesystem::create_directory(m_dir.path() / "SUB");
    for (const char* path : {"X:\\NOPE.ICO", "X:\\SUB", "Q:\\THERE.ICO", "X:\\..\\THERE.ICO",
                             "X:\\THERE.ICO\\X", ""}) {
        EXPECT_EQ(ExtractIcon(HINSTANCE(), path, 0).value(), 1) << path;
        EXPECT_EQ(ExtractIcon(HINSTANCE(), path, kCount).value(), 1) << path;
    }
    EXPECT_EQ(ExtractIcon(HINSTANCE(), nullptr, 0).value(), 1);
    // Case does not count, as in every DOS path.
    HICON icon = ExtractIcon(HINSTANCE(), "x:\\there.ico", 0);
    EXPECT_NE(win16::GetIconObject(icon), nullptr);
    DestroyIcon(icon);
    EXPECT_EQ(HeldIcons(), 0);
}

// A file cut at any length gives 0, 1 or an icon, never a crash or a read past its end
// (the sanitizers watch), and leaves nothing held.
TEST_F(ShellExtract, EveryTruncationIsSafe) {
    std::vector<std::vector<BYTE>> files = {
        NeLibrary({0xFF0000, 0x00FF00}), PeLibrary({0xFF0000, 0x00FF00}),
        WriteIcoFile({EncodeImage(Solid(0xFF0000), ImageFormat::Png),
                      EncodeImage(Solid(0xFF0000), ImageFormat::Bpp8)})};
    for (const std::vector<BYTE>& file : files) {
        for (std::size_t length = 0; length <= file.size(); length += 7) {
            ClearIconFileCache();
            m_dir.Write("CUT.DLL", std::vector<BYTE>(file.begin(), file.begin() + length));
            WORD count = ExtractIcon(HINSTANCE(), "X:\\CUT.DLL", kCount).value();
            ASSERT_LE(count, 2u) << length;
            for (UINT i = 0; i <= 2; ++i) {
                HICON icon = ExtractIcon(HINSTANCE(), "X:\\CUT.DLL", i);
                if (icon.value() > 1) {
                    EXPECT_TRUE(DestroyIcon(icon)) << length;
                }
            }
        }
        // The whole file reads fully.
        EXPECT_EQ(ExtractIcon(HINSTANCE(), "X:\\CUT.DLL", kCount).value(), file[0] == 'M' ? 2 : 1);
    }
    EXPECT_EQ(HeldIcons(), 0);
}

TEST_F(ShellExtract, DisplayColoursChooseTheImage) {
    // The same images, deepest first, in an icon file and as a group of NE and PE files.
    const std::vector<EncodedImage> images = {EncodeImage(Solid(0x456789), ImageFormat::Bpp32),
                                              EncodeImage(Solid(0x345678), ImageFormat::Bpp8),
                                              EncodeImage(Solid(0x0000FF), ImageFormat::Bpp4)};
    const std::vector<win16::Resource> resources = MakeIconResources({{1, "", images}});
    m_dir.Write("DEPTHS.ICO", WriteIcoFile(images));
    m_dir.Write("DEPTHS.DLL", WriteNeFile(resources, {"DEPTHS", "", true}));
    m_dir.Write("DEPTHS32.DLL", WritePeFile(resources));
    struct {
        const char* colours;
        std::uint32_t expected;
    } cases[] = {{"16", 0x0000FF}, {"256", 0x345678}, {"true", 0x456789}};
    for (const char* file : {"X:\\DEPTHS.ICO", "X:\\DEPTHS.DLL", "X:\\DEPTHS32.DLL"}) {
        for (const auto& c : cases) {
            ASSERT_TRUE(win16::SetDisplayColors(std::string_view(c.colours)));
            HICON icon = ExtractIcon(HINSTANCE(), file, 0);
            ASSERT_NE(win16::GetIconObject(icon), nullptr) << file << " " << c.colours;
            EXPECT_EQ(CentreColour(win16::GetIconObject(icon)->image), c.expected) << file << " " << c.colours;
            DestroyIcon(icon);
        }
    }
    EXPECT_FALSE(win16::SetDisplayColors(std::string_view("65536")));
    EXPECT_FALSE(win16::SetDisplayColors(17L));
    EXPECT_EQ(win16::DisplayColors(), win16::kTrueColor);
}

// The same DOS path asked for again names what it names now: after its drive was mapped
// elsewhere (at once, in the same slice), and after its folder was renamed and another put
// in its place (from the next slice).
TEST_F(ShellExtract, ADosPathFollowsItsDriveAndFolders) {
    TempDir other;
    std::filesystem::create_directories(m_dir.path() / "SUB");
    std::filesystem::create_directories(other.path() / "SUB");
    m_dir.Write("SUB/LIB.DLL", NeLibrary({0xFF0000}));
    other.Write("SUB/LIB.DLL", NeLibrary({0x00FF00, 0x0000FF}));
    auto centre = [](const char* path) {
        HICON icon = ExtractIcon(HINSTANCE(), path, 0);
        const win16::IconObject* object = win16::GetIconObject(icon);
        std::uint32_t colour = object ? CentreColour(object->image) : 0;
        DestroyIcon(icon);
        return colour;
    };
    EXPECT_EQ(centre("X:\\SUB\\LIB.DLL"), 0xFF0000u);
    win16::dos::MapDrive('X', other.path());
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "X:\\SUB\\LIB.DLL", kCount).value(), 2);
    EXPECT_EQ(centre("X:\\SUB\\LIB.DLL"), 0x00FF00u);

    std::filesystem::rename(other.path() / "SUB", other.path() / "OLD");
    std::filesystem::create_directories(other.path() / "SUB");
    other.Write("SUB/LIB.DLL", NeLibrary({0x0000FF}));
    EXPECT_EQ(centre("X:\\SUB\\LIB.DLL"), 0x0000FFu);
    EXPECT_EQ(centre("X:\\OLD\\LIB.DLL"), 0x00FF00u);
}

// The cache notices a file that changed, by size or by modification time alone.
TEST_F(ShellExtract, ChangedFileIsReadAgain) {
    std::filesystem::path path = m_dir.Write("LIB.DLL", NeLibrary({0xFF0000, 0x00FF00}));
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "X:\\LIB.DLL", kCount).value(), 2);
    HICON first = ExtractIcon(HINSTANCE(), "X:\\LIB.DLL", 0);  // decoded and kept
    ASSERT_NE(win16::GetIconObject(first), nullptr);
    EXPECT_EQ(CentreColour(win16::GetIconObject(first)->image), 0xFF0000u);
    DestroyIcon(first);
    m_dir.Write("LIB.DLL", NeLibrary({0xFF0000, 0x00FF00, 0x0000FF}));
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "X:\\LIB.DLL", kCount).value(), 3);

    // Same size, other colours, and a modification time set apart from the first.
    auto before = std::filesystem::last_write_time(path);
    m_dir.Write("LIB.DLL", NeLibrary({0x808080, 0x00FF00, 0x0000FF}));
    std::filesystem::last_write_time(path, before + std::chrono::seconds(5));
    win16::EndSlice();
    HICON icon = ExtractIcon(HINSTANCE(), "X:\\LIB.DLL", 0);
    ASSERT_NE(win16::GetIconObject(icon), nullptr);
    EXPECT_EQ(CentreColour(win16::GetIconObject(icon)->image), 0x808080u);
    DestroyIcon(icon);
}

// Libraries too large for the smallest alignment unit of NE resources.
TEST_F(ShellExtract, LargeLibrariesKeepEveryIcon) {
    std::vector<std::uint32_t> colours(1500);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = win16::shell::StandardPalette()[i % 16];
    m_dir.Write("BIG.DLL", NeLibrary(colours));
    m_dir.Write("BIG32.DLL", PeLibrary(colours));
    for (const char* path : {"X:\\BIG.DLL", "X:\\BIG32.DLL"}) {
        EXPECT_EQ(ExtractIcon(HINSTANCE(), path, kCount).value(), 1500) << path;
        for (UINT i : {0, 17, 1499}) {
            HICON icon = ExtractIcon(HINSTANCE(), path, i);
            ASSERT_NE(win16::GetIconObject(icon), nullptr) << path << " " << i;
            EXPECT_EQ(CentreColour(win16::GetIconObject(icon)->image), colours[i]) << path << " " << i;
            DestroyIcon(icon);
        }
        EXPECT_EQ(ExtractIcon(HINSTANCE(), path, 1500).value(), 0);
    }
}

// Bytes overwritten at random places (a fixed seed, so every run is the same) in each kind
// of file: whatever comes back, nothing is read outside the file and nothing stays held.
TEST_F(ShellExtract, RandomDamageIsSafe) {
    std::vector<std::vector<BYTE>> files = {
        NeLibrary({0xFF0000, 0x00FF00, 0x0000FF}), PeLibrary({0xFF0000, 0x00FF00, 0x0000FF}),
        WriteIcoFile({EncodeImage(Solid(0xFF0000), ImageFormat::Png),
                      EncodeImage(Solid(0xFF0000, 16), ImageFormat::Bpp8),
                      EncodeImage(Solid(0xFF0000), ImageFormat::Bpp32)})};
    std::mt19937 random(20261220);
    for (const std::vector<BYTE>& file : files) {
        // Damage where it hurts most: the headers and directories at the start.
        const std::size_t span = std::min<std::size_t>(file.size(), 1024);
        for (int round = 0; round < 300; ++round) {
            std::vector<BYTE> damaged = file;
            for (int k = 0; k < 4; ++k)
                damaged[random() % span] = BYTE(random());
            ClearIconFileCache();
            m_dir.Write("BAD.DLL", damaged);
            WORD count = ExtractIcon(HINSTANCE(), "X:\\BAD.DLL", kCount).value();
            ASSERT_LE(count, 3u) << round;
            for (UINT i = 0; i <= 3; ++i) {
                HICON icon = ExtractIcon(HINSTANCE(), "X:\\BAD.DLL", i);
                if (win16::GetIconObject(icon)) {
                    EXPECT_EQ(win16::GetIconObject(icon)->image.width, 32);
                    EXPECT_TRUE(DestroyIcon(icon));
                }
            }
        }
    }
    EXPECT_EQ(HeldIcons(), 0);
}

// A file cut short after its directory was parsed, while the parsed file is held (as in a
// task's slice, where the cache does not look at the disk again): the icons whose images
// now lie past the end give nothing, and the failure is not kept, so the file made whole
// again gives its icons from the same parsed file.
TEST_F(ShellExtract, FileCutAfterParsingGivesNoImage) {
    const std::vector<std::pair<const char*, std::vector<BYTE>>> files = {
        {"CUT.DLL", NeLibrary({0xFF0000, 0x00FF00})},
        {"CUT32.DLL", PeLibrary({0xFF0000, 0x00FF00})},
        {"CUT.ICO", WriteIcoFile({EncodeImage(Solid(0xFF0000), ImageFormat::Bpp4),
                                  EncodeImage(Solid(0xFF0000, 64), ImageFormat::Bpp32)})}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = m_dir.Write(name, bytes);
        const auto written = std::filesystem::last_write_time(path);
        std::shared_ptr<const IconFile> file = OpenIconFile(path);
        ASSERT_TRUE(file);
        ASSERT_FALSE(file->directory.icons.empty());
        // Cut just past the start of the first icon's first image.
        const ImageRef first = file->directory.icons[0].images[0];
        std::filesystem::resize_file(path, first.offset + 8);
        for (std::size_t i = 0; i < file->directory.icons.size(); ++i)
            EXPECT_FALSE(DecodedIcon(*file, i, 4)) << i;
        // ExtractIcon in the same slice takes the parsed file as it is, and fails cleanly;
        // in the next one the cut file is parsed anew, and has no icon 0 either.
        EXPECT_EQ(ExtractIconFromHostFile(path, 0).value(), 0);
        win16::EndSlice();
        EXPECT_EQ(ExtractIconFromHostFile(path, 0).value(), 0);

        m_dir.Write(name, bytes);
        std::filesystem::last_write_time(path, written);
        std::optional<IconImage> image = DecodedIcon(*file, 0, 4);
        ASSERT_TRUE(image);
        EXPECT_EQ(CentreColour(*image), 0xFF0000u);
    }
    EXPECT_EQ(HeldIcons(), 0);
}

// A file replaced by another of the same size and modification time (renamed over it) is
// another file: the one held open is not read for it.
TEST_F(ShellExtract, ReplacedFileIsReadAgain) {
    const std::filesystem::path path = m_dir.Write("LIB.DLL", NeLibrary({0xFF0000, 0x00FF00}));
    HICON icon = ExtractIcon(HINSTANCE(), "X:\\LIB.DLL", 1);
    ASSERT_NE(win16::GetIconObject(icon), nullptr);
    EXPECT_EQ(CentreColour(win16::GetIconObject(icon)->image), 0x00FF00u);
    DestroyIcon(icon);

    const std::filesystem::path other = m_dir.Write("NEW.TMP", NeLibrary({0xFF0000, 0x0000FF}));
    ASSERT_EQ(std::filesystem::file_size(other), std::filesystem::file_size(path));
    std::filesystem::last_write_time(other, std::filesystem::last_write_time(path));
    std::filesystem::rename(other, path);
    win16::EndSlice();
    icon = ExtractIcon(HINSTANCE(), "X:\\LIB.DLL", 1);
    ASSERT_NE(win16::GetIconObject(icon), nullptr);
    EXPECT_EQ(CentreColour(win16::GetIconObject(icon)->image), 0x0000FFu);
    DestroyIcon(icon);
}
