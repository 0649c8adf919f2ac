// The sample drive the build lays out: every file's icons, read back through ExtractIcon,
// are the pixel maps they were made from; and kestrilon-iconinfo's output on them.
#include "shell_fixtures.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/shell/icon_reader.h"
#include "win16/shell/pixel_map.h"
#include "win16/shell/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace shell_test;

namespace {

// The environment variable wins; without it the working directory is taken to be the build folder.
fs::path BuildDir() {
    const char* dir = std::getenv("KESTRILON_BUILD_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// The source tree, as CMake recorded it.
fs::path SourceDir() {
    std::ifstream cache(BuildDir() / "CMakeCache.txt");
    std::string line;
    const std::string key = "Kestrilon_SOURCE_DIR:STATIC=";
    // CMake writes its cache as one "name:type=value" per line. The key includes the equals sign
    // and must stand at the start of the line, so the rest of the line is the path. If the cache
    // cannot be opened the loop does not run and the result is an empty path, which SetUp checks
    // for.
    while (std::getline(cache, line))
        if (line.rfind(key, 0) == 0)
            return line.substr(key.size());
    return {};
}

std::vector<fs::path> Maps(const std::string& folder) {
    std::vector<fs::path> maps;
    for (const auto& e : fs::directory_iterator(SourceDir() / "samples" / "icons" / folder))
        if (e.path().extension() == ".txt")
            maps.push_back(e.path());
    // A directory is listed in no particular order. Sorted by name, as in 005_star.txt and
    // 006_heart.txt, the maps line up with the icon indexes, and the tests pair entry i with icon
    // i.
    std::sort(maps.begin(), maps.end());
    return maps;
}

IconImage ReadMap(const fs::path& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::optional<IconImage> image = win16::shell::ParsePixelMap(text);
    EXPECT_TRUE(image) << path;
    // A map that does not parse is reported, and an empty image is returned so that the test can
    // go on. Its size of 0 x 0 then fails the comparison with a real icon.
    return image ? *image : IconImage();
}

// What the map means for drawing: the colour where the mask is clear, and for a set mask
// black (transparent) or white (inverted).
bool SamePixels(const IconImage& a, const IconImage& b) {
    // Sizes are compared first because the loop uses indexes of one image in the other. The top
    // byte of a colour is left out, so images that differ only in alpha count as equal.
    if (a.width != b.width || a.height != b.height)
        return false;
    for (std::size_t i = 0; i < a.color.size(); ++i)
        if (a.mask[i] != b.mask[i] || (a.color[i] & 0xFFFFFF) != (b.color[i] & 0xFFFFFF))
            return false;
    return true;
}

// Drive mapping and display depth are global state, so both are set before each test. When an
// assertion in SetUp fails, the test body is skipped but TearDown still runs.
class ShellSamples : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(BuildDir() / "drive-c")) << "the build lays out drive-c";
        ASSERT_FALSE(SourceDir().empty());
        win16::dos::MapDrive('C', BuildDir() / "drive-c");
        win16::SetDisplayColors(16L);
    }
    void TearDown() override { win16::dos::UnmapAllDrives(); }
};

}  // namespace

TEST_F(ShellSamples, ProgramsAndLibrariesHoldTheirPixelMaps) {
    struct {
        const char* file;
        const char* folder;
    } cases[] = {
        {"C:\\WINDOWS\\PROGMAN.EXE", "progman"},
        {"C:\\WINDOWS\\MORICONS.DLL", "moricons"},
        {"C:\\KESTRIL\\KESTRIL.EXE", "kestril"},
        {"C:\\ICONS\\SHAPES.DLL", "shapes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<fs::path> maps = Maps(c.folder);
        ASSERT_FALSE(maps.empty());
        // Index 0xFFFF asks for the number of icons, which comes back in the handle's value. That
        // value is a count and must not be destroyed.
        EXPECT_EQ(ExtractIcon(HINSTANCE(), c.file, 0xFFFF).value(), maps.size());
        for (std::size_t i = 0; i < maps.size(); ++i) {
            HICON icon = ExtractIcon(HINSTANCE(), c.file, UINT(i));
            const win16::IconObject* object = win16::GetIconObject(icon);
            ASSERT_NE(object, nullptr) << i;
            EXPECT_TRUE(SamePixels(object->image, ReadMap(maps[i]))) << maps[i];
            // An extracted icon belongs to the caller. Leaving one undestroyed would show in the
            // count of held icons at the end of the test.
            DestroyIcon(icon);
        }
        // The index equal to the count is the first one past the end and gives zero.
        EXPECT_EQ(ExtractIcon(HINSTANCE(), c.file, UINT(maps.size())).value(), 0);
    }
    EXPECT_EQ(win16::HeldBy(win16::CurrentModuleName(), win16::Held::Icon), 0);
}

TEST_F(ShellSamples, MoreIconsAreDistinct) {
    // Keeps a copy of each icon's colours; two equal icons would collapse into one entry and leave
    // the set smaller than the count.
    std::set<std::vector<std::uint32_t>> seen;
    WORD count = ExtractIcon(HINSTANCE(), "C:\\WINDOWS\\MORICONS.DLL", 0xFFFF).value();
    EXPECT_GE(count, 20);
    for (UINT i = 0; i < count; ++i) {
        HICON icon = ExtractIcon(HINSTANCE(), "C:\\WINDOWS\\MORICONS.DLL", i);
        ASSERT_NE(win16::GetIconObject(icon), nullptr);
        seen.insert(win16::GetIconObject(icon)->image.color);
        DestroyIcon(icon);
    }
    EXPECT_EQ(seen.size(), count);
}

TEST_F(ShellSamples, IconFilesOfEveryDepth) {
    // KESTREL.ICO appears three times because it counts as one icon but holds images of several
    // depths: 16 and 256 colours give one without alpha, true colour gives the one with alpha.
    struct {
        const char* file;
        const char* map;
        long colours;
        bool alpha;
    } cases[] = {
        {"C:\\ICONS\\SMILE.ICO", "ico/smile.txt", 16, false},
        {"C:\\ICONS\\STAR.ICO", "moricons/005_star.txt", 16, false},
        {"C:\\ICONS\\HEART.ICO", "moricons/006_heart.txt", 16, false},
        {"C:\\ICONS\\INVERT.ICO", "moricons/024_invert.txt", 16, false},
        {"C:\\ICONS\\KESTREL.ICO", "ico/kestrel32.txt", 16, false},
        {"C:\\ICONS\\KESTREL.ICO", "ico/kestrel32.txt", 256, false},
        {"C:\\ICONS\\KESTREL.ICO", "ico/kestrel32.txt", win16::kTrueColor, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.colours));
        win16::SetDisplayColors(c.colours);
        EXPECT_EQ(ExtractIcon(HINSTANCE(), c.file, 0xFFFF).value(), 1);
        HICON icon = ExtractIcon(HINSTANCE(), c.file, 0);
        const win16::IconObject* object = win16::GetIconObject(icon);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->image.hasAlpha, c.alpha);
        IconImage expected = ReadMap(SourceDir() / "samples" / "icons" / c.map);
        // The image with alpha is checked for its alpha flag only; the others have to match the
        // map pixel for pixel.
        if (!c.alpha) {
            EXPECT_TRUE(SamePixels(object->image, expected));
        }
        DestroyIcon(icon);
        EXPECT_EQ(ExtractIcon(HINSTANCE(), c.file, 1).value(), 0);
    }
    // The loop ends at true colour, so the depth is put back for tests that do not use this
    // fixture.
    win16::SetDisplayColors(16L);
}

// The gallery mixes folders, sizes and depths in the order its build gives them; the
// program and the library without icons and the text file give no icon, as the icon dialog relies on.
TEST_F(ShellSamples, GalleryAndFilesWithoutIcons) {
    const char* gallery = "C:\\ICONS\\GALLERY.DLL";
    std::vector<fs::path> more = Maps("moricons"), shapes = Maps("shapes"), progman = Maps("progman");
    // One icon comes first, then the three folders, then three more at the end. The icons of the
    // first folder therefore start at index 1, and the last index is count - 1.
    const std::size_t count = 1 + more.size() + shapes.size() + progman.size() + 3;
    ASSERT_EQ(ExtractIcon(HINSTANCE(), gallery, 0xFFFF).value(), count);
    EXPECT_EQ(ExtractIcon(HINSTANCE(), gallery, UINT(count)).value(), 0);
    // Stored at 4 bits, the 16 colours of the more icons come back exactly, in map order.
    for (std::size_t i = 0; i < more.size(); ++i) {
        HICON icon = ExtractIcon(HINSTANCE(), gallery, UINT(1 + i));
        ASSERT_NE(win16::GetIconObject(icon), nullptr) << i;
        EXPECT_TRUE(SamePixels(win16::GetIconObject(icon)->image, ReadMap(more[i]))) << more[i];
        DestroyIcon(icon);
    }
    // The first icon has a 32-bit image for a true-colour display; the last is 32-bit alone.
    win16::SetDisplayColors(win16::kTrueColor);
    // The alpha image is picked only if the display depth was raised before the extraction, since
    // the choice among an icon's images is made at that time.
    for (UINT index : {UINT(0), UINT(count - 1)}) {
        HICON icon = ExtractIcon(HINSTANCE(), gallery, index);
        ASSERT_NE(win16::GetIconObject(icon), nullptr) << index;
        EXPECT_TRUE(win16::GetIconObject(icon)->image.hasAlpha) << index;
        DestroyIcon(icon);
    }
    win16::SetDisplayColors(16L);

    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\ICONS\\NOICONS.EXE", 0xFFFF).value(), 0);
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\ICONS\\NOICONS.EXE", 0).value(), 0);
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\ICONS\\NOICONS.DLL", 0xFFFF).value(), 0);
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\ICONS\\NOICONS.DLL", 0).value(), 0);
    // A text file gives 1, meaning a file that cannot hold icons, while the program and the
    // library that merely have none give 0. A caller has to treat both values as "no icon".
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\ICONS\\NOTES.TXT", 0).value(), 1);
    EXPECT_EQ(win16::HeldBy(win16::CurrentModuleName(), win16::Held::Icon), 0);
}

// Kestrilon's two icons as the program describes them: the application icon (2) is drawn
// on a transparent ground, the logo (101) has no transparent pixel; both use only the 16
// standard colours.
TEST_F(ShellSamples, KestrilonIcons) {
    struct {
        UINT index;
        bool transparentCorners;
        bool anyTransparent;
    } cases[] = {{0, true, true}, {1, false, false}};
    for (const auto& c : cases) {
        HICON icon = ExtractIcon(HINSTANCE(), "C:\\KESTRIL\\KESTRIL.EXE", c.index);
        const win16::IconObject* object = win16::GetIconObject(icon);
        ASSERT_NE(object, nullptr);
        const IconImage& image = object->image;
        // In a 32 x 32 image the corners are pixels 0, 31, 992 and 1023. For the logo a false
        // result here only says that not all four are transparent; the count below is the stricter
        // check.
        EXPECT_EQ(image.mask[0] == 1 && image.mask[31] == 1 && image.mask[31 * 32] == 1 &&
                      image.mask[1023] == 1,
                  c.transparentCorners);
        EXPECT_EQ(std::count(image.mask.begin(), image.mask.end(), 1) > 0, c.anyTransparent);
        const auto& palette = win16::shell::StandardPalette();
        for (std::size_t i = 0; i < image.color.size(); ++i) {
            // Only opaque pixels are looked up in the palette. Alpha is masked off first, because
            // the palette entries are compared as 0xRRGGBB.
            if (!image.mask[i]) {
                EXPECT_NE(std::find(palette.begin(), palette.end(), image.color[i] & 0xFFFFFF), palette.end());
            }
        }
        DestroyIcon(icon);
    }
}

namespace {

// A status of -1 means that the command could not be started or did not exit normally, which
// differs from the exit codes 0, 1 and 2 the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool through the shell and collects its standard output; error output is not captured.
// The shell splits the arguments at blanks, which is how callers pass several files in one string.
ToolRun IconInfo(const std::string& arguments) {
    std::string command = (BuildDir() / "tools" / "kestrilon-iconinfo").string() + " " + arguments;
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    // fread returns 0 at the end of the output and so ends the loop. The buffer is not terminated,
    // hence the append with a length.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The pixels a map leaves on a background when drawn: RRGGBB each, rows from the top.
std::string Drawn(const IconImage& map, std::uint32_t background) {
    std::string out;
    for (std::size_t i = 0; i < map.color.size(); ++i) {
        std::uint32_t c = map.color[i] & 0xFFFFFF;
        // With the mask set the background is XORed with the colour. On magenta 0xFF00FF,
        // transparent black leaves FF00FF and inverted white gives 00FF00; with the mask clear the
        // colour replaces the background.
        std::uint32_t pixel = map.mask[i] ? (background ^ c) : c;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%06X", pixel);
        out += buf;
    }
    return out;
}

}  // namespace

TEST_F(ShellSamples, IconInfoLines) {
    const fs::path drive = BuildDir() / "drive-c";
    const std::string progman = (drive / "WINDOWS" / "PROGMAN.EXE").string();
    const std::string text = (SourceDir() / "samples" / "icons" / "ico" / "smile.txt").string();
    ToolRun run = IconInfo(progman + " " + text);
    EXPECT_EQ(run.status, 0);
    const std::size_t count = Maps("progman").size();
    std::string icons;
    for (std::size_t i = 0; i < count; ++i)
        icons += "\"icon\",";
    // The results run from index 0 up to and including the count, so a list is one longer than the
    // count: the program ends with the 0 of the index past its end. The text file has count 1 and
    // gives 1 for both index 0 and index 1.
    EXPECT_EQ(run.out, "{\"file\":\"" + progman + "\",\"count\":" + std::to_string(count) +
                           ",\"results\":[" + icons + "0]}\n" +
                           "{\"file\":\"" + text + "\",\"count\":1,\"results\":[1,1]}\n");

    // A file that cannot be read spoils the exit status but not the other lines.
    run = IconInfo(text + " " + (drive / "NO-SUCH.ICO").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\"count\":1"), std::string::npos);
    EXPECT_NE(run.out.find("{\"file\":\"" + (drive / "NO-SUCH.ICO").string() + "\",\"error\":"),
              std::string::npos);

    run = IconInfo(drive.string());
    EXPECT_EQ(run.status, 1);
    // A folder exists but is no file, so it gets an error line of its own and status 1.
    EXPECT_EQ(run.out, "{\"file\":\"" + drive.string() + "\",\"error\":\"not a file\"}\n");
    // Bad usage, such as an unsupported number of colours or no file at all, ends with 2, apart
    // from the 1 that stands for a file that failed.
    EXPECT_EQ(IconInfo("--colors 17 " + text).status, 2);
    EXPECT_EQ(IconInfo("").status, 2);
}

TEST_F(ShellSamples, IconInfoPixelsShowTransparentAndInvertedPixels) {
    const fs::path file = BuildDir() / "drive-c" / "ICONS" / "INVERT.ICO";
    IconImage map = ReadMap(SourceDir() / "samples" / "icons" / "moricons" / "024_invert.txt");
    ToolRun run = IconInfo("--pixels " + file.string());
    EXPECT_EQ(run.status, 0);
    // Two backgrounds are needed to tell the cases apart: a transparent pixel shows FF00FF and
    // then 00FF00, an inverted one the reverse, and an opaque one the same colour on both.
    EXPECT_EQ(run.out, "{\"file\":\"" + file.string() + "\",\"count\":1,\"results\":[\"icon\",0]," +
                           "\"icons\":[{\"index\":0,\"on_magenta\":\"" + Drawn(map, 0xFF00FF) +
                           "\",\"on_green\":\"" + Drawn(map, 0x00FF00) + "\"}]}\n");
    // A PNG image's alpha channel: transparent pixels show the background.
    run = IconInfo("--colors true --pixels " + (BuildDir() / "drive-c" / "ICONS" / "GLOBE.ICO").string());
    EXPECT_EQ(run.status, 0);
    // Twelve digits are two pixels. The first two of the top row must equal the background on
    // magenta and on green, which rules out an opaque colour that happens to match one of them.
    EXPECT_NE(run.out.find("\"on_magenta\":\"FF00FFFF00FF"), std::string::npos);
    EXPECT_NE(run.out.find("\"on_green\":\"00FF0000FF00"), std::string::npos);
}
