// Icons 2 and 101: one 32 x 32 image in 16 colours each, the transparency their pictures
// call for; and C:\KESTRIL\KESTRIL.EXE on the sample drive, which must carry the very same
// resources.
#include "res_fixture.h"

#include "res/resource.h"
#include "win16/gdi/icon_object.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/pixel_map.h"
#include "win16/shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using res_test::BuildDir;
using res_test::Data;
using res_test::NeResources;
using res_test::ReadFile;

namespace {

// Checks the two icons from their group entries down to single pixels, then compares the program
// file on the sample drive with the compiled resources. Image loads an icon and exposes its
// decoded pixels, and OpaqueColours reduces them to a set of colours. Both pixel arrays are
// indexed as y * 32 + x, with a mask value of 1 for transparent. Colours are 0xRRGGBB, so the top
// byte of a stored pixel is masked off before each comparison with these constants.
constexpr std::uint32_t kBlack = 0x000000, kMaroon = 0x800000, kGreen = 0x008000, kOlive = 0x808000,
                        kNavy = 0x000080, kTeal = 0x008080, kGrey = 0x808080, kLime = 0x00FF00,
                        kWhite = 0xFFFFFF;

class KestrilonIcons : public ::testing::Test {
protected:
    // Loaded icons and drive mappings outlive a test body, so they are undone here, which happens
    // even when an ASSERT has ended the test early.
    void TearDown() override {
        win16::ReleaseResourceIcons(KestrilonModuleResources());
        win16::dos::UnmapAllDrives();
    }

    // The reference points into the icon object, so it must not be used once the icon is released.
    // Callers do not destroy the icon; TearDown releases it.
    static const win16::IconImage& Image(WORD number) {
        HICON icon = win16::LoadIconFromResources(KestrilonModuleResources(), MAKEINTRESOURCE(number));
        const win16::IconObject* object = win16::GetIconObject(icon);
        // Static so that a reference to it can be returned. Its empty arrays make the callers'
        // size checks fail before any pixel is indexed.
        static const win16::IconImage none{0, 0, {}, {}, false};
        EXPECT_NE(object, nullptr) << "icon " << number;
        return object ? object->image : none;
    }

    // Skips masked pixels, so the black stored under transparent ones does not count as a colour
    // of the picture.
    static std::set<std::uint32_t> OpaqueColours(const win16::IconImage& image) {
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < image.color.size(); ++i)
            if (!image.mask[i])
                colours.insert(image.color[i] & 0xFFFFFF);
        return colours;
    }
};

TEST_F(KestrilonIcons, EachGroupHoldsOne32By32ImageIn16Colours) {
    // Group and image numbers are separate: group 101, for instance, refers to image 2.
    const struct {
        WORD group;
        WORD image;
    } cases[] = {{IDR_MAINFRAME, 1}, {IDI_LOGO, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("icon " + std::to_string(c.group));
        std::optional<std::vector<WORD>> images = win16::shell::ParseGroupIcon(Data(RT_GROUP_ICON, c.group));
        ASSERT_TRUE(images);
        // Comparing the whole list also proves that the group holds a single image.
        EXPECT_EQ(*images, std::vector<WORD>{c.image});
        std::optional<win16::shell::ImageInfo> info = win16::shell::ProbeImage(Data(RT_ICON, c.image));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->width, 32);
        EXPECT_EQ(info->height, 32);
        // Four bits per pixel give the 16 colours.
        EXPECT_EQ(info->bitCount, 4);
        EXPECT_FALSE(info->png);

        const win16::IconImage& image = Image(c.group);
        ASSERT_EQ(image.color.size(), 32u * 32u);
        const auto& palette = win16::shell::StandardPalette();
        for (std::size_t i = 0; i < image.color.size(); ++i) {
            // Opaque pixels are standard colours; masked ones are transparent, never inverted.
            std::uint32_t rgb = image.color[i] & 0xFFFFFF;
            // Drawing ANDs the screen with the mask and XORs the colour onto it. Black under a set
            // mask bit leaves the screen as it was, while white would invert it.
            if (image.mask[i])
                EXPECT_EQ(rgb, kBlack) << "pixel " << i;
            else
                EXPECT_NE(std::find(palette.begin(), palette.end(), rgb), palette.end()) << "pixel " << i;
        }
    }
}

TEST_F(KestrilonIcons, MainframeIsAGroupWindowOnATransparentGround) {
    const win16::IconImage& image = Image(IDR_MAINFRAME);
    ASSERT_EQ(image.mask.size(), 32u * 32u);
    // The corners lie outside the window; the window itself is opaque.
    for (int at : {0, 31, 31 * 32, 32 * 32 - 1})
        EXPECT_EQ(image.mask[std::size_t(at)], 1) << at;
    long transparent = std::count(image.mask.begin(), image.mask.end(), 1);
    // Of 1024 pixels, more than 128 and fewer than 512 must be transparent.
    EXPECT_GT(transparent, 32 * 4);
    EXPECT_LT(transparent, 32 * 32 / 2);
    // Frame and checkered title bar, white inside, black caption bars, grey shadow.
    std::set<std::uint32_t> colours = OpaqueColours(image);
    // These colours must occur, but others may too, unlike in the logo test, which compares the
    // full set.
    for (std::uint32_t c : {kGreen, kLime, kWhite, kBlack, kGrey})
        EXPECT_TRUE(colours.count(c)) << std::hex << c;
    // The title bar alternates the two greens along its row.
    int row = -1;
    // Finds the topmost row with an opaque lime pixel. The inner loop runs on after a hit, but y
    // stays the same, and the outer loop then stops. The last column is not searched.
    for (int y = 0; y < 32 && row < 0; ++y)
        for (int x = 0; x + 1 < 32; ++x)
            if ((image.color[std::size_t(y * 32 + x)] & 0xFFFFFF) == kLime && !image.mask[std::size_t(y * 32 + x)])
                row = y;
    ASSERT_GE(row, 0);
    int changes = 0;
    // Looks at the 31 pairs of neighbours in the row and counts changes in either direction: lime,
    // green, lime makes two. At least ten are needed, so a few stray pixels do not pass for a
    // checkered bar.
    for (int x = 0; x + 1 < 32; ++x) {
        std::uint32_t a = image.color[std::size_t(row * 32 + x)] & 0xFFFFFF;
        std::uint32_t b = image.color[std::size_t(row * 32 + x + 1)] & 0xFFFFFF;
        changes += (a == kLime && b == kGreen) || (a == kGreen && b == kLime);
    }
    EXPECT_GE(changes, 10);
}

TEST_F(KestrilonIcons, LogoHasNoTransparentPixelAndALimeBorder) {
    const win16::IconImage& image = Image(IDI_LOGO);
    ASSERT_EQ(image.mask.size(), 32u * 32u);
    EXPECT_EQ(std::count(image.mask.begin(), image.mask.end(), 1), 0);
    // Walks all four edges at once. For i = 5 the pixels are 5 (top), 997 (bottom), 160 (left) and
    // 191 (right).
    for (int i = 0; i < 32; ++i)
        for (int at : {i, 31 * 32 + i, i * 32, i * 32 + 31})
            EXPECT_EQ(image.color[std::size_t(at)] & 0xFFFFFF, kLime) << at;
    // Teal ground; gems in green, navy and maroon lined with olive, white highlights, black outlines.
    std::set<std::uint32_t> colours = OpaqueColours(image);
    // No pixel is masked, so this set covers the whole picture, and a ninth colour would fail the
    // test.
    EXPECT_EQ(colours, (std::set<std::uint32_t>{kLime, kTeal, kGreen, kNavy, kMaroon, kOlive, kWhite, kBlack}));
}

// ---- The file on the sample drive ---------------------------------------------------------

TEST_F(KestrilonIcons, TheProgramFileOnTheDriveCarriesTheSameResources) {
    fs::path exe = BuildDir() / "drive-c" / "KESTRIL" / "KESTRIL.EXE";
    ASSERT_TRUE(fs::is_regular_file(exe)) << "the build lays out " << exe;

    // Every resource, with its load options; the table rounds lengths up to its unit.
    std::vector<win16::Resource> inFile = NeResources(ReadFile(exe));
    const std::vector<win16::Resource>& compiled = KestrilonModuleResources();
    // With equal counts, the loop only has to look for each compiled resource in the file, in
    // whatever order the file lists them.
    ASSERT_EQ(inFile.size(), compiled.size());
    for (const win16::Resource& want : compiled) {
        SCOPED_TRACE("type " + std::to_string(want.type) + " id " + std::to_string(want.id));
        auto it = std::find_if(inFile.begin(), inFile.end(),
                               [&](const win16::Resource& r) { return r.type == want.type && r.id == want.id; });
        ASSERT_NE(it, inFile.end());
        EXPECT_EQ(it->flags, want.flags);
        // Must come before std::equal, which reads as many bytes from the file's copy as the
        // compiled resource has.
        ASSERT_GE(it->data.size(), want.data.size());
        EXPECT_TRUE(std::equal(want.data.begin(), want.data.end(), it->data.begin()));
        // In 512-byte units, for example, a 744-byte resource takes up 1024 bytes, 280 too many; a
        // full 512 would mean a unit too much.
        EXPECT_LT(it->data.size() - want.data.size(), 512u);
    }

    // ExtractIcon finds the two icons in order, with the pixels the program's LoadIcon gives.
    win16::dos::MapDrive('C', BuildDir() / "drive-c");
    // Index 0xFFFF asks for the number of icons, which comes back as the value of the handle.
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\KESTRIL\\KESTRIL.EXE", 0xFFFF).value(), 2);
    const WORD numbers[] = {IDR_MAINFRAME, IDI_LOGO};
    for (UINT i = 0; i < 2; ++i) {
        HICON icon = ExtractIcon(HINSTANCE(), "C:\\KESTRIL\\KESTRIL.EXE", i);
        const win16::IconObject* object = win16::GetIconObject(icon);
        ASSERT_NE(object, nullptr) << i;
        // The expected pixels come from the compiled resources, so this compares the two ways of
        // loading the same icon.
        const win16::IconImage& want = Image(numbers[i]);
        EXPECT_EQ(object->image.mask, want.mask) << i;
        EXPECT_EQ(object->image.color, want.color) << i;
        // Extracted icons belong to the caller. This one is destroyed only after the last use of
        // object, which was looked up from its handle.
        DestroyIcon(icon);
    }
    // Index 2 is one past the last icon and must give a null handle.
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\KESTRIL\\KESTRIL.EXE", 2).value(), 0);
    // The icons loaded through Image are not released until TearDown, so zero is expected here
    // while they are still loaded.
    EXPECT_EQ(win16::HeldBy(win16::CurrentModuleName(), win16::Held::Icon), 0);
}

}  // namespace
