// LoadIcon: icons of a module's resources and the system icons, shared and never destroyed
// by a program.
#include "shell_fixtures.h"

#include "win16/kernel/accounting.h"
#include "win16/shell/shell.h"

#include <gtest/gtest.h>

#include <set>

using namespace shell_test;
using namespace win16::shell;

namespace {

// Number of icons charged to the running module. The tests compare it with 0 or 1 to see whether
// an icon counts as the program's own or as shared.
long HeldIcons() { return win16::HeldBy(win16::CurrentModuleName(), win16::Held::Icon); }

// Builds a fresh list on each call, which the loader treats as a separate module. The groups
// differ in centre colour, and so do the two images of group 101, so a colour is enough to tell
// which image was loaded. Other tests rely on the order: entry 0 is group 2 and entry 1 is group
// 101.
std::vector<win16::Resource> Resources() {
    std::vector<IconGroupSource> groups = {
        {2, "", {EncodeImage(Solid(0x008000), ImageFormat::Bpp4)}},
        {101, "", {EncodeImage(Solid(0x008080, 16), ImageFormat::Bpp4),
                   EncodeImage(Solid(0x800000), ImageFormat::Bpp4)}},
        {0, "LOGO", {EncodeImage(Solid(0x000080), ImageFormat::Bpp8)}},
        {0, "\x83\x41", {EncodeImage(Solid(0x808000), ImageFormat::Bpp4)}},  // katakana A
    };
    return MakeIconResources(groups);
}

// The value for a missing icon has its top byte set, and CentreColour masks that byte off, so no
// real colour can equal it.
std::uint32_t Colour(HICON icon) {
    const win16::IconObject* object = win16::GetIconObject(icon);
    return object ? CentreColour(object->image) : 0xFFFFFFFF;
}

}  // namespace

TEST(ShellLoadIcon, ResourceIconsByNumberAndName) {
    std::vector<win16::Resource> resources = Resources();
    // A number may be given as an integer resource or as text after '#', and both must reach group
    // 101. Plain names match without regard to case.
    struct {
        LPCSTR name;
        std::uint32_t colour;
    } cases[] = {
        {MAKEINTRESOURCE(2), 0x008000},
        {MAKEINTRESOURCE(101), 0x800000},  // the 32 x 32 image of the two
        {"#101", 0x800000},
        {"LOGO", 0x000080},
        {"logo", 0x000080},
        {"\x83\x41", 0x808000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Colour(win16::LoadIconFromResources(resources, c.name)), c.colour);
    // "\x83\x61" differs from "\x83\x41" only in a trail byte that looks like a letter.
    for (LPCSTR missing : {MAKEINTRESOURCE(3), "#", "#1x", "NOPE", MAKEINTRESOURCE(1), "\x83\x61"})
        EXPECT_EQ(win16::LoadIconFromResources(resources, missing).value(), 0);
    // Shared icons are counted against nobody.
    EXPECT_EQ(HeldIcons(), 0);
    // Cached icons belong to the list they were loaded from, so they are released while that list
    // still exists. DestroyIcon would refuse them.
    win16::ReleaseResourceIcons(resources);
}

TEST(ShellLoadIcon, SameHandleUntilReleasedAndNeverDestroyedByPrograms) {
    std::vector<win16::Resource> resources = Resources();
    HICON first = win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2));
    ASSERT_TRUE(first);
    EXPECT_EQ(win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2)), first);
    // The refusal must leave the object intact, since other holders share the handle. The next
    // load therefore still returns the same one.
    EXPECT_FALSE(DestroyIcon(first));
    EXPECT_NE(win16::GetIconObject(first), nullptr);
    EXPECT_EQ(win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2)), first);

    // Another list with the same resources is another module: icons of its own.
    std::vector<win16::Resource> other = Resources();
    HICON second = win16::LoadIconFromResources(other, MAKEINTRESOURCE(2));
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);

    // A list whose group changed under the same address is not answered from the cache.
    resources[0] = MakeIconResources({{2, "", {EncodeImage(Solid(0xFFFF00), ImageFormat::Bpp4)}}}, 50)[0];
    // Both calls take the same arguments, so the group taken from one result matches the image
    // taken from the other. push_back may move the elements, but the vector itself keeps its
    // address, which is what makes this a test of a stale cache entry.
    resources.push_back(MakeIconResources({{2, "", {EncodeImage(Solid(0xFFFF00), ImageFormat::Bpp4)}}}, 50)[1]);
    HICON changed = win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2));
    EXPECT_EQ(Colour(changed), 0xFFFF00u);
    // Loading after the change also destroys the icon made from the old data, so a handle kept
    // from before stops working.
    EXPECT_EQ(win16::GetIconObject(first), nullptr);

    // ... nor one where only an image changed.
    resources.back().data = EncodeImage(Solid(0x00FFFF), ImageFormat::Bpp4).data;
    // The group's directory is still the same here and only the image bytes differ. A cache that
    // compared just the directory would answer with the yellow icon.
    HICON image = win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2));
    EXPECT_EQ(Colour(image), 0x00FFFFu);
    EXPECT_EQ(win16::GetIconObject(changed), nullptr);

    // Releasing works list by list: the icons of one list are not touched by the release of
    // another, so both calls are needed.
    win16::ReleaseResourceIcons(resources);
    win16::ReleaseResourceIcons(other);
    EXPECT_EQ(win16::GetIconObject(image), nullptr);
    EXPECT_EQ(win16::GetIconObject(second), nullptr);
}

TEST(ShellLoadIcon, MalformedGroupsGiveNoIcon) {
    std::vector<win16::Resource> resources = Resources();
    // A group directory starts with a 6-byte header, so 4 bytes end before the count of images has
    // been read.
    resources[0].data.resize(4);                        // group 2: cut directory
    // Directory entries are 14 bytes long and follow the 6-byte header, with the image's number at
    // offset 12 of the entry. That puts the two numbers at bytes 18 and 32. Both entries must be
    // spoiled, or the loader could fall back on the other image.
    resources[1].data[6 + 12] = 99;                     // group 101: first image names RT_ICON 99
    resources[1].data[6 + 14 + 12] = 98;                // ... and the second 98
    EXPECT_EQ(win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2)).value(), 0);
    EXPECT_EQ(win16::LoadIconFromResources(resources, MAKEINTRESOURCE(101)).value(), 0);
}

TEST(ShellLoadIcon, SystemIcons) {
    std::set<WORD> handles;
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIcon(HINSTANCE(), id);
        const win16::IconObject* object = win16::GetIconObject(icon);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->shared);
        EXPECT_EQ(object->image.width, 32);
        EXPECT_EQ(object->image.height, 32);
        EXPECT_EQ(LoadIcon(HINSTANCE(), id), icon);
        EXPECT_FALSE(DestroyIcon(icon));
        handles.insert(icon.value());
    }
    // Five different handles: no two of the identifiers may share an icon, even though repeated
    // loads of one identifier do.
    EXPECT_EQ(handles.size(), 5u);
    // 32517 is the number just past the last of the five system icons. The text "IDI_HAND" is
    // refused too, because the identifiers are numbers and not names.
    EXPECT_EQ(LoadIcon(HINSTANCE(), MAKEINTRESOURCE(32517)).value(), 0);
    EXPECT_EQ(LoadIcon(HINSTANCE(), "IDI_HAND").value(), 0);
    EXPECT_EQ(HeldIcons(), 0);
}

namespace {
// The lookup is a plain function without a context argument, so the test hands it the list through
// this pointer.
std::vector<win16::Resource>* g_moduleResources = nullptr;
const std::vector<win16::Resource>* FindResources(HINSTANCE instance) {
    // A null result stands for an unknown module, and LoadIcon then returns a zero handle, as the
    // load for 0x9999 shows.
    return instance.value() == 0x1234 ? g_moduleResources : nullptr;
}
}  // namespace

TEST(ShellLoadIcon, ModulesThroughTheRegistryLookup) {
    std::vector<win16::Resource> resources = Resources();
    g_moduleResources = &resources;
    EXPECT_EQ(LoadIcon(HINSTANCE(WORD(0x1234)), MAKEINTRESOURCE(2)).value(), 0);  // no lookup yet
    win16::SetModuleResourcesLookup(&FindResources);
    HICON icon = LoadIcon(HINSTANCE(WORD(0x1234)), MAKEINTRESOURCE(2));
    EXPECT_EQ(Colour(icon), 0x008000u);
    EXPECT_EQ(LoadIcon(HINSTANCE(WORD(0x1234)), MAKEINTRESOURCE(2)), icon);
    EXPECT_EQ(LoadIcon(HINSTANCE(WORD(0x9999)), MAKEINTRESOURCE(2)).value(), 0);
    // The lookup goes first, so that nothing can reach the list any more; then the icons are
    // released while the local list is alive, and the pointer to it is cleared last.
    win16::SetModuleResourcesLookup(nullptr);
    win16::ReleaseResourceIcons(resources);
    g_moduleResources = nullptr;
}

TEST(ShellCreateIcon, FromMaskAndImageBits) {
    // 3 x 2 pixels: rows padded to a WORD. Mask: only the first pixel of each row kept.
    const BYTE mask[] = {0x80, 0, 0x80, 0};
    const BYTE mono[] = {0x60, 0, 0xA0, 0};              // 0 1 1 / 1 0 1
    // Three 4-bit pixels take 12 bits, padded to 2 bytes, high nibble first: 9C F0 gives colours
    // 9, 12 and 15, and the last nibble is padding.
    const BYTE nibbles[] = {0x9C, 0xF0, 0x0A, 0xB0};     // red blue white / black lime yellow
    // Three pixels take 9 bytes and a tenth pads the row, so the second row starts at the value
    // 10. Bytes are blue, green, red: 1, 2, 3 reads as 0x030201.
    const BYTE bgr[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0};
    struct {
        BYTE bits;
        const void* data;
        std::vector<std::uint32_t> colours;
    } cases[] = {
        {1, mono, {0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF}},
        {4, nibbles, {0xFF0000, 0x0000FF, 0xFFFFFF, 0x000000, 0x00FF00, 0xFFFF00}},
        {24, bgr, {0x030201, 0x060504, 0x090807, 0x0C0B0A, 0x0F0E0D, 0x121110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.bits));
        HICON icon = CreateIcon(HINSTANCE(), 3, 2, 1, c.bits, mask, c.data);
        const win16::IconObject* object = win16::GetIconObject(icon);
        ASSERT_NE(object, nullptr);
        // Unlike a loaded icon, a created one is charged to the program, and DestroyIcon accepts
        // it. A charge not given back would make this 2 on the next pass.
        EXPECT_EQ(HeldIcons(), 1);
        std::vector<std::uint32_t> colours;
        for (std::uint32_t p : object->image.color)
            colours.push_back(p & 0xFFFFFF);
        EXPECT_EQ(colours, c.colours);
        EXPECT_EQ(object->image.mask, (std::vector<std::uint8_t>{1, 0, 0, 1, 0, 0}));
        EXPECT_TRUE(DestroyIcon(icon));
    }
    const BYTE any[16] = {};
    // The four refusals depart from a valid call in one point each: 8 bits per pixel, two planes,
    // zero width and no mask. None may leave a charge behind.
    EXPECT_EQ(CreateIcon(HINSTANCE(), 3, 2, 1, 8, mask, any).value(), 0);
    EXPECT_EQ(CreateIcon(HINSTANCE(), 3, 2, 2, 1, mask, any).value(), 0);
    EXPECT_EQ(CreateIcon(HINSTANCE(), 0, 2, 1, 1, mask, any).value(), 0);
    EXPECT_EQ(CreateIcon(HINSTANCE(), 3, 2, 1, 1, nullptr, any).value(), 0);
    EXPECT_EQ(HeldIcons(), 0);
}

TEST(ShellLoadIcon, ResetForgetsResourceIconsAndDisplayColours) {
    std::vector<win16::Resource> resources = Resources();
    HICON before = win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2));
    HICON system = LoadIcon(HINSTANCE(), IDI_HAND);
    // A value other than 16 is set first, so that the reset to 16 can be seen.
    win16::SetDisplayColors(256L);
    win16::ResetShell();
    EXPECT_EQ(win16::GetIconObject(before), nullptr);
    EXPECT_EQ(win16::DisplayColors(), 16);
    // System icons outlive the reset with their handles unchanged, while the resource icon loaded
    // before it is gone and has to be loaded again.
    EXPECT_EQ(LoadIcon(HINSTANCE(), IDI_HAND), system);
    HICON after = win16::LoadIconFromResources(resources, MAKEINTRESOURCE(2));
    EXPECT_NE(win16::GetIconObject(after), nullptr);
    EXPECT_EQ(Colour(after), 0x008000u);
    win16::ReleaseResourceIcons(resources);
}
