// Group files: a file laid out by hand from the documented layout reads as it should, what
// the writer makes reads back the same, damaged files are refused with their fault, and a
// write that fails part way leaves the old file whole.
#include "scratch_drive.h"
#include "group_file_fixture.h"

#include "platform/progman/group_file.h"
#include "win16/gdi/icon_object.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/shell/pixel_map.h"
#include "win16/shell/shell.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace progman {
// Failures show the group's texts, not its bytes.
void PrintTo(const GroupFile& g, std::ostream* os) {
    *os << "group \"" << g.title << "\" show " << g.showCommand << ", " << g.items.size() << " items:";
    for (const GroupFileItem& i : g.items)
        *os << " {\"" << i.title << "\" \"" << i.command << "\" dir \"" << i.directory << "\" icon \""
            << i.iconPath << "\"," << i.iconIndex << " key " << i.hotkey << (i.minimized ? " min" : "")
            << (i.icon.Empty() ? " no bits" : " bits") << "}";
}
}  // namespace progman

namespace {

namespace fs = std::filesystem;
using progman::GroupFileError;
using progman::test::HandBuiltGroupFile;
using progman::test::Reseal;

TEST(GroupFile, ReadsAFileLaidOutByHand) {
    std::vector<std::uint8_t> bytes = HandBuiltGroupFile();
    progman::GroupFileRead read = progman::ParseGroupFile(bytes);
    ASSERT_EQ(read.error, GroupFileError::None);
    ASSERT_TRUE(read.group);
    const progman::GroupFile& g = *read.group;
    EXPECT_EQ(g.title, "Tools");
    EXPECT_EQ(g.showCommand, SW_SHOWMINIMIZED);
    EXPECT_EQ(g.normal, (RECT{10, 20, 310, 220}));
    EXPECT_EQ(g.minimized, (POINT{-5, 400}));
    EXPECT_EQ(g.logPixelsX, 96);
    EXPECT_EQ(g.logPixelsY, 72);
    EXPECT_EQ(g.bitsPixel, 4);
    EXPECT_EQ(g.planes, 1);
    // The empty slot is no item; the tags name the item by its slot (1).
    ASSERT_EQ(g.items.size(), 1u);
    const progman::GroupFileItem& item = g.items[0];
    EXPECT_EQ(item.title, "\x83\x81\x83\x82\x92\xa0");  // メモ帳: texts are kept as bytes
    EXPECT_EQ(item.command, "C:\\EDIT.EXE");
    EXPECT_EQ(item.iconPath, "C:\\ICONS\\E.ICO");
    EXPECT_EQ(item.iconIndex, 2);
    EXPECT_EQ(item.position, (POINT{16, -3}));
    EXPECT_EQ(item.directory, "C:\\WORK");
    EXPECT_EQ(item.hotkey, 0x0645);
    EXPECT_TRUE(item.minimized);
    EXPECT_EQ(item.icon.width, 8);
    EXPECT_EQ(item.icon.height, 2);
    EXPECT_EQ(item.icon.planes, 1);
    EXPECT_EQ(item.icon.bitsPixel, 1);
    EXPECT_EQ(item.icon.andBits, (std::vector<BYTE>{0xF0, 0x00, 0x0F, 0x00}));
    EXPECT_EQ(item.icon.xorBits, (std::vector<BYTE>{0x00, 0x00, 0xAA, 0x00}));
}

// A file written before Windows 3.1 ends at cbGroup, with a checksum over that much.
TEST(GroupFile, ReadsAFileWithoutTags) {
    std::vector<std::uint8_t> bytes = HandBuiltGroupFile();
    bytes.resize(progman::test::kHandBuiltGroupEnd);
    Reseal(bytes);
    progman::GroupFileRead read = progman::ParseGroupFile(bytes);
    ASSERT_EQ(read.error, GroupFileError::None);
    EXPECT_EQ(read.group->items.at(0).directory, "");
    EXPECT_FALSE(read.group->items.at(0).minimized);
}

progman::GroupFile SampleGroup() {
    progman::GroupFile g;
    g.title = "\x83\x81\x83\x43\x83\x93";  // メイン
    g.showCommand = SW_SHOWNORMAL;
    g.normal = RECT{4, 8, 300, 200};
    g.minimized = POINT{20, 380};
    for (int i = 0; i < 3; ++i) {
        progman::GroupFileItem item;
        item.title = "Item " + std::to_string(i);
        item.command = "C:\\APP" + std::to_string(i) + ".EXE /x";
        item.iconPath = i == 1 ? "" : "C:\\ICONS\\GALLERY.DLL";
        item.iconIndex = WORD(i * 7);
        item.position = POINT{INT16(8 + 72 * i), 4};
        item.directory = i == 2 ? "" : "C:\\TEMP";
        item.hotkey = i == 0 ? 0x0241 : 0;
        item.minimized = i == 1;
        if (i != 2) {
            win16::IconImage image;
            image.width = image.height = 32;
            image.color.assign(32 * 32, 0xFFFF0000);
            image.mask.assign(32 * 32, 0);
            for (int k = 0; k < 32; ++k)
                image.mask[std::size_t(k * 33)] = 1;
            item.icon = progman::GroupIconFromImage(image);
        }
        g.items.push_back(item);
    }
    return g;
}

TEST(GroupFile, WhatIsWrittenReadsBackTheSame) {
    for (const progman::GroupFile& group : {SampleGroup(), progman::GroupFile{}}) {
        std::optional<std::vector<std::uint8_t>> bytes = progman::EncodeGroupFile(group);
        ASSERT_TRUE(bytes);
        // The fixed fields where the layout puts them: identifier, cbGroup at the tags' start.
        ASSERT_GE(bytes->size(), 34u);
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "PMCC");
        std::size_t tags = (*bytes)[6] | ((*bytes)[7] << 8);
        ASSERT_LE(tags + 10, bytes->size());
        EXPECT_EQ((*bytes)[tags], 0x00);
        EXPECT_EQ((*bytes)[tags + 1], 0x80);
        EXPECT_EQ(std::string(bytes->begin() + std::ptrdiff_t(tags + 6), bytes->begin() + std::ptrdiff_t(tags + 10)), "PMCC");
        progman::GroupFileRead read = progman::ParseGroupFile(*bytes);
        ASSERT_EQ(read.error, GroupFileError::None);
        EXPECT_EQ(*read.group, group);
    }
}

// A group too large for 64 KB with its bitmaps is written without them; a text cannot
// hold a zero byte, so it ends there.
TEST(GroupFile, WriterKeepsToWhatTheFileCanHold) {
    progman::GroupFile g = SampleGroup();
    progman::GroupFileItem big = g.items[0];
    g.items.assign(120, big);  // 120 x ~700 bytes of bitmaps
    std::optional<std::vector<std::uint8_t>> bytes = progman::EncodeGroupFile(g);
    ASSERT_TRUE(bytes);
    progman::GroupFileRead read = progman::ParseGroupFile(*bytes);
    ASSERT_EQ(read.error, GroupFileError::None);
    ASSERT_EQ(read.group->items.size(), 120u);
    EXPECT_TRUE(read.group->items[0].icon.Empty());
    EXPECT_EQ(read.group->items[119].command, big.command);

    progman::GroupFile zero;
    zero.title = std::string("A\0B", 3);
    read = progman::ParseGroupFile(*progman::EncodeGroupFile(zero));
    EXPECT_EQ(read.group->title, "A");

    progman::GroupFile huge;
    huge.title = std::string(70000, 'x');
    EXPECT_FALSE(progman::EncodeGroupFile(huge));
}

// An icon goes into the file at 4 bits per pixel and comes out as the same picture.
TEST(GroupFile, IconsSurviveTheFile) {
    win16::ResetPlatform();
    win16::IconImage image;
    image.width = image.height = 32;
    const auto& palette = win16::shell::StandardPalette();
    for (int i = 0; i < 32 * 32; ++i) {
        image.color.push_back(0xFF000000 | palette[std::size_t(i % 16)]);
        image.mask.push_back(i % 3 == 0 ? 1 : 0);
    }
    progman::GroupIcon icon = progman::GroupIconFromImage(image);
    HICON h = progman::CreateIconFromGroupIcon(HINSTANCE(), icon);
    ASSERT_TRUE(h);
    const win16::IconObject* object = win16::GetIconObject(h);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->image.mask, image.mask);
    for (std::size_t i = 0; i < image.color.size(); ++i) {
        if (!image.mask[i]) {
            ASSERT_EQ(object->image.color[i], image.color[i]) << i;
        }
    }
    DestroyIcon(h);

    progman::GroupIcon eight = icon;
    eight.bitsPixel = 8;  // the platform draws no such bits: the icon comes from its file
    EXPECT_FALSE(progman::CreateIconFromGroupIcon(HINSTANCE(), eight));
    win16::ResetPlatform();
}

TEST(GroupFile, DamagedFilesAreRefusedWithTheirFault) {
    for (const progman::test::Damage& d : progman::test::DamagedGroupFiles()) {
        SCOPED_TRACE(d.name);
        progman::GroupFileRead read = progman::ParseGroupFile(d.bytes);
        EXPECT_STREQ(progman::GroupFileErrorName(read.error), progman::GroupFileErrorName(d.error));
        EXPECT_FALSE(read.group);
    }
}

class GroupFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
    }
    void TearDown() override {
        win16::dos::FailWritesFrom(0);
    }
    std::string Get(const char* name) {
        std::ifstream in(m_drive.path() / "WINDOWS" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Listing() {
        std::string out;
        for (const auto& e : fs::directory_iterator(m_drive.path() / "WINDOWS"))
            out += e.path().filename().string() + " ";
        return out;
    }
    harness::ScratchDrive m_drive{"group-file-test"};
};

TEST_F(GroupFileOnDisk, ReadsWhatItWroteAndNothingElse) {
    progman::GroupFile g = SampleGroup();
    ASSERT_TRUE(progman::WriteGroupFile("C:\\WINDOWS\\MAIN.GRP", g));
    EXPECT_EQ(Listing(), "MAIN.GRP ");
    progman::GroupFileRead read = progman::ReadGroupFile("c:\\windows\\main.grp");
    ASSERT_EQ(read.error, GroupFileError::None);
    EXPECT_EQ(*read.group, g);
    EXPECT_EQ(progman::ReadGroupFile("C:\\WINDOWS\\NONE.GRP").error, GroupFileError::Missing);
    fs::create_directory(m_drive.path() / "WINDOWS" / "DIR.GRP");
    EXPECT_EQ(progman::ReadGroupFile("C:\\WINDOWS\\DIR.GRP").error, GroupFileError::Missing);
    {
        std::ofstream big(m_drive.path() / "WINDOWS" / "BIG.GRP", std::ios::binary);
        big << "PMCC";
    }
    fs::resize_file(m_drive.path() / "WINDOWS" / "BIG.GRP", std::uintmax_t(1) << 30);  // sparse
    EXPECT_EQ(progman::ReadGroupFile("C:\\WINDOWS\\BIG.GRP").error, GroupFileError::TooLarge);
    // No folder to write into.
    EXPECT_FALSE(progman::WriteGroupFile("C:\\NOWHERE\\X.GRP", g));
}

// Every write step that can fail (create, each sector, mode, sync, rename) fails in turn:
// the old file stays whole and no temporary file is left, until the write gets through.
TEST_F(GroupFileOnDisk, AFailedWriteLeavesTheOldFileWhole) {
    progman::GroupFile before = SampleGroup();
    progman::GroupFile after = before;
    after.title = "Renamed";
    after.items.pop_back();
    ASSERT_TRUE(progman::WriteGroupFile("C:\\WINDOWS\\MAIN.GRP", before));
    const std::string old = Get("MAIN.GRP");
    std::optional<std::vector<std::uint8_t>> fresh = progman::EncodeGroupFile(after);
    ASSERT_TRUE(fresh);
    ASSERT_GT(fresh->size(), 512u);  // more than one sector, so a write can stop in the middle
    unsigned n = 1;
    for (;; ++n) {
        SCOPED_TRACE("failing from write operation " + std::to_string(n));
        win16::dos::FailWritesFrom(n);
        bool written = progman::WriteGroupFile("C:\\WINDOWS\\MAIN.GRP", after);
        unsigned done = win16::dos::WriteOperations();
        win16::dos::FailWritesFrom(0);
        EXPECT_EQ(Listing(), "MAIN.GRP ");
        if (written) {
            EXPECT_LT(done, n);
            EXPECT_EQ(Get("MAIN.GRP"), std::string(fresh->begin(), fresh->end()));
            break;
        }
        EXPECT_EQ(Get("MAIN.GRP"), old);
        EXPECT_EQ(*progman::ReadGroupFile("C:\\WINDOWS\\MAIN.GRP").group, before);
    }
    EXPECT_GT(n, 5u);
}

}  // namespace
