// PROGMAN.INI and its group files: what is read at the start, what is written when a group
// changes (and only then), and what is kept of files that cannot be read.
#include "scratch_drive.h"
#include "group_file_fixture.h"

#include "platform/progman/group_store.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/kernel/profile.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using progman::GroupFileError;
using progman::GroupStore;
using progman::ProgramGroup;

class GroupStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        win16::profile::FlushCache();
    }
    void TearDown() override {
        win16::dos::FailWritesFrom(0);
        win16::profile::FlushCache();
        win16::ResetPlatform();
    }
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(m_drive.path() / "WINDOWS" / name, std::ios::binary) << bytes;
        win16::profile::FlushCache();
    }
    void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        Put(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string Get(const std::string& name) {
        win16::profile::WriteBack();
        std::ifstream in(m_drive.path() / "WINDOWS" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) { return fs::exists(m_drive.path() / "WINDOWS" / name); }
    void WriteGroup(const std::string& name, const std::string& title, int items) {
        progman::GroupFile g;
        g.title = title;
        for (int i = 0; i < items; ++i) {
            progman::GroupFileItem item;
            item.title = title + " item " + std::to_string(i);
            item.command = "C:\\X" + std::to_string(i) + ".EXE";
            g.items.push_back(item);
        }
        ASSERT_TRUE(progman::WriteGroupFile("C:\\WINDOWS\\" + name, g));
    }
    // Write operations of the file layer from here on (the group file and PROGMAN.INI).
    static void CountWrites() { win16::dos::FailWritesFrom(0); }
    static unsigned Writes() {
        win16::profile::WriteBack();
        return win16::dos::WriteOperations();
    }

    harness::ScratchDrive m_drive{"group-store-test"};
};

// The listed files in Order= (then the rest by number), a bare name in the Windows folder,
// a title in place of a file; a damaged and a missing file are reported and stay untouched.
TEST_F(GroupStoreTest, LoadsTheListedGroupsAndReportsTheOnesItCannotRead) {
    WriteGroup("MAIN.GRP", "Main", 2);
    WriteGroup("GAMES.GRP", "Games", 1);
    std::vector<progman::test::Damage> damaged = progman::test::DamagedGroupFiles();
    Put("BAD.GRP", damaged.at(3).bytes);  // cut inside the tags
    const std::string ini = "[Settings]\r\nOrder=4 1\r\n[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\n"
                            "Group2=games.grp\r\nGroup3=C:\\WINDOWS\\BAD.GRP\r\nGroup4=Legacy\r\n"
                            "Group5=C:\\WINDOWS\\GONE.GRP\r\n";
    Put("PROGMAN.INI", ini);

    GroupStore store;
    std::vector<progman::GroupLoadProblem> problems;
    std::vector<ProgramGroup> groups = store.Load(problems, [](const std::string& title) {
        ProgramGroup g;
        g.items.resize(title == "Legacy" ? 3 : 0);
        return g;
    });
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].title, "Legacy");
    EXPECT_EQ(groups[0].items.size(), 3u);
    EXPECT_EQ(groups[0].file, "C:\\WINDOWS\\LEGACY.GRP");
    EXPECT_EQ(groups[1].title, "Main");
    EXPECT_EQ(groups[1].file, "C:\\WINDOWS\\MAIN.GRP");
    ASSERT_EQ(groups[1].items.size(), 2u);
    EXPECT_EQ(groups[1].items[1].commandLine, "C:\\X1.EXE");
    EXPECT_EQ(groups[2].title, "Games");
    EXPECT_EQ(groups[2].file, "C:\\WINDOWS\\games.grp");

    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].file, "C:\\WINDOWS\\BAD.GRP");
    EXPECT_EQ(problems[0].error, GroupFileError::CutShort);
    EXPECT_EQ(problems[1].file, "C:\\WINDOWS\\GONE.GRP");
    EXPECT_EQ(problems[1].error, GroupFileError::Missing);
    // "グループ ファイル C:\WINDOWS\BAD.GRP は無効か、壊れています。"
    EXPECT_EQ(progman::GroupProblemText(problems[0]),
              "\x83\x4f\x83\x8b\x81\x5b\x83\x76 \x83\x74\x83\x40\x83\x43\x83\x8b C:\\WINDOWS\\BAD.GRP "
              "\x82\xcd\x96\xb3\x8c\xf8\x82\xa9\x81\x41\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42");

    // Nothing changed, so nothing is written; the unreadable entries keep their place.
    CountWrites();
    for (ProgramGroup& g : groups)
        EXPECT_TRUE(store.SaveIfChanged(g));
    EXPECT_EQ(Writes(), 0u);
    EXPECT_EQ(Get("BAD.GRP"), std::string(damaged[3].bytes.begin(), damaged[3].bytes.end()));
    EXPECT_FALSE(Exists("LEGACY.GRP"));
    store.WriteOrder({&groups[1], &groups[2], &groups[0]});
    EXPECT_EQ(Get("PROGMAN.INI"), "[Settings]\r\nOrder=1 2 4 3 5\r\n[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\n"
                                  "Group2=games.grp\r\nGroup3=C:\\WINDOWS\\BAD.GRP\r\nGroup4=Legacy\r\n"
                                  "Group5=C:\\WINDOWS\\GONE.GRP\r\n");
}

// A new group gets a file named from its title and a free number; a changed one is written
// again; a title-only entry becomes its file's entry; a deleted group takes its file along.
TEST_F(GroupStoreTest, WritesAGroupWhenItChanges) {
    Put("PROGMAN.INI", "[Groups]\r\nGroup1=Legacy\r\nGroup2=C:\\WINDOWS\\BAD.GRP\r\n");
    Put("BAD.GRP", "PMCC");
    Put("TOOLS.GRP", "someone else's file");
    GroupStore store;
    std::vector<progman::GroupLoadProblem> problems;
    std::vector<ProgramGroup> groups = store.Load(problems);
    ASSERT_EQ(groups.size(), 1u);

    ProgramGroup tools;
    tools.title = "Tools & more";
    tools.items.resize(1);
    tools.items[0].title = "Edit";
    tools.items[0].commandLine = "C:\\EDIT.EXE";
    ASSERT_TRUE(store.SaveIfChanged(tools));
    EXPECT_EQ(tools.file, "C:\\WINDOWS\\TOOLSMOR.GRP");
    EXPECT_EQ(Get("TOOLS.GRP"), "someone else's file");
    progman::GroupFileRead read = progman::ReadGroupFile(tools.file);
    ASSERT_TRUE(read.group);
    EXPECT_EQ(read.group->items.at(0).command, "C:\\EDIT.EXE");

    CountWrites();
    EXPECT_TRUE(store.SaveIfChanged(tools));
    tools.placement.normal = RECT{1, 2, 300, 200};  // a place alone waits for the end
    EXPECT_TRUE(store.SaveIfChanged(tools));
    EXPECT_EQ(Writes(), 0u);
    EXPECT_TRUE(store.SaveIfChanged(tools, true));
    EXPECT_EQ(progman::ReadGroupFile(tools.file).group->normal, (RECT{1, 2, 300, 200}));

    tools.items[0].position = POINT{40, 8};
    ASSERT_TRUE(store.SaveIfChanged(tools));
    EXPECT_EQ(progman::ReadGroupFile(tools.file).group->items.at(0).position, (POINT{40, 8}));

    groups[0].items.resize(1);
    ASSERT_TRUE(store.SaveIfChanged(groups[0]));
    EXPECT_EQ(Get("PROGMAN.INI"), "[Groups]\r\nGroup1=C:\\WINDOWS\\LEGACY.GRP\r\nGroup2=C:\\WINDOWS\\BAD.GRP\r\n"
                                  "Group3=C:\\WINDOWS\\TOOLSMOR.GRP\r\n");
    EXPECT_TRUE(Exists("LEGACY.GRP"));

    store.Delete(tools);
    EXPECT_FALSE(Exists("TOOLSMOR.GRP"));
    EXPECT_EQ(Get("PROGMAN.INI"), "[Groups]\r\nGroup1=C:\\WINDOWS\\LEGACY.GRP\r\nGroup2=C:\\WINDOWS\\BAD.GRP\r\n");
    EXPECT_EQ(Get("BAD.GRP"), "PMCC");
}

// A group given another file in its properties keeps its number; the new file is written.
TEST_F(GroupStoreTest, AGroupGivenAnotherFileKeepsItsEntry) {
    GroupStore store;
    ProgramGroup g;
    g.title = "Work";
    ASSERT_TRUE(store.SaveIfChanged(g));
    ProgramGroup other;
    other.title = "Other";
    ASSERT_TRUE(store.SaveIfChanged(other));
    g.file = "C:\\WINDOWS\\MINE.GRP";
    ASSERT_TRUE(store.SaveIfChanged(g));
    EXPECT_EQ(progman::ReadGroupFile("C:\\WINDOWS\\MINE.GRP").group->title, "Work");
    EXPECT_EQ(Get("PROGMAN.INI"), "[Groups]\r\nGroup1=C:\\WINDOWS\\MINE.GRP\r\nGroup2=C:\\WINDOWS\\OTHER.GRP\r\n");
    CountWrites();
    EXPECT_TRUE(store.SaveIfChanged(g));
    EXPECT_EQ(Writes(), 0u);
}

// Standard groups taken as they are write nothing until they change; names made from
// titles without letters, or taken, get a number.
TEST_F(GroupStoreTest, AdoptedGroupsAreWrittenOnlyOnceChanged) {
    GroupStore store;
    ProgramGroup a, b, c;
    a.title = "\x83\x81\x83\x43\x83\x93";  // メイン: no letters of its own
    b.title = a.title;
    c.title = "Accessories";
    Put("ACCESSOR.GRP", "taken");
    CountWrites();
    store.Adopt(a);
    store.Adopt(b);
    store.Adopt(c);
    EXPECT_EQ(a.file, "C:\\WINDOWS\\GROUP.GRP");
    EXPECT_EQ(b.file, "C:\\WINDOWS\\GROUP1.GRP");
    EXPECT_EQ(c.file, "C:\\WINDOWS\\ACCESSO1.GRP");
    for (ProgramGroup* g : {&a, &b, &c})
        EXPECT_TRUE(store.SaveIfChanged(*g));
    EXPECT_EQ(Writes(), 0u);
    b.title = "Renamed";
    EXPECT_TRUE(store.SaveIfChanged(b));
    EXPECT_EQ(progman::ReadGroupFile("C:\\WINDOWS\\GROUP1.GRP").group->title, "Renamed");
    EXPECT_EQ(Get("PROGMAN.INI"), "[Groups]\r\nGroup1=C:\\WINDOWS\\GROUP1.GRP\r\n");
}

// A write that fails leaves the old file and PROGMAN.INI as they were, and the group still
// counts as changed, so that the next save tries again.
TEST_F(GroupStoreTest, AFailedSaveIsTriedAgain) {
    GroupStore store;
    ProgramGroup g;
    g.title = "Work";
    ASSERT_TRUE(store.SaveIfChanged(g));
    const std::string before = Get("WORK.GRP");
    const std::string ini = Get("PROGMAN.INI");
    g.items.resize(2);
    win16::dos::FailWritesFrom(1);
    EXPECT_FALSE(store.SaveIfChanged(g));
    EXPECT_FALSE(store.SaveIfChanged(g));  // not tried again after every message
    EXPECT_EQ(win16::dos::WriteOperations(), 1u);
    win16::dos::FailWritesFrom(0);
    EXPECT_EQ(Get("WORK.GRP"), before);
    EXPECT_EQ(Get("PROGMAN.INI"), ini);
    EXPECT_TRUE(store.SaveIfChanged(g, false, true));  // the end tries again
    EXPECT_EQ(progman::ReadGroupFile("C:\\WINDOWS\\WORK.GRP").group->items.size(), 2u);
}

TEST_F(GroupStoreTest, SettingsRoundTrip) {
    progman::Options options;
    options.autoArrange = true;
    options.minimizeOnRun = true;
    options.saveSettings = false;
    GroupStore::WriteOptions(options);
    GroupStore::WriteWindow(RECT{10, 20, 500, 400}, SW_SHOWMAXIMIZED);
    EXPECT_EQ(Get("PROGMAN.INI"),
              "[Settings]\r\nSaveSettings=0\r\nMinOnRun=1\r\nAutoArrange=1\r\nWindow=10 20 500 400 3\r\n");
    progman::Options read = GroupStore::ReadOptions();
    EXPECT_TRUE(read.autoArrange);
    EXPECT_TRUE(read.minimizeOnRun);
    EXPECT_FALSE(read.saveSettings);
    RECT rect;
    int show = 0;
    ASSERT_TRUE(GroupStore::ReadWindow(rect, show));
    EXPECT_EQ(rect, (RECT{10, 20, 500, 400}));
    EXPECT_EQ(show, SW_SHOWMAXIMIZED);
    for (const char* bad : {"10 20 500", "500 20 10 400 1", "1 2 3 4 5 6", "a b c d e", "0 0 99999 10 1"}) {
        SCOPED_TRACE(bad);
        Put("PROGMAN.INI", std::string("[Settings]\r\nWindow=") + bad + "\r\n");
        EXPECT_FALSE(GroupStore::ReadWindow(rect, show));
    }
    Put("PROGMAN.INI", "");
    EXPECT_TRUE(GroupStore::ReadOptions().saveSettings);  // Windows' defaults
    GroupStore store;
    CountWrites();
    store.SaveOptionsIfChanged(progman::Options{});
    EXPECT_EQ(Writes(), 0u);
    store.SaveOptionsIfChanged(options);
    EXPECT_FALSE(GroupStore::ReadOptions().saveSettings);
}

// The items' icons go into the file and come out as icons of their own.
TEST_F(GroupStoreTest, IconsTravelWithTheGroup) {
    ProgramGroup g;
    g.title = "Icons";
    g.items.resize(2);
    std::vector<BYTE> andBits(4 * 32, 0), xorBits(16 * 32, 0x99);
    g.items[0].icon.Reset(CreateIcon(HINSTANCE(), 32, 32, 1, 4, andBits.data(), xorBits.data()));
    ASSERT_TRUE(g.items[0].icon);
    progman::GroupFile file = progman::ToGroupFile(g);
    EXPECT_EQ(file.items[0].icon.xorBits, xorBits);
    EXPECT_TRUE(file.items[1].icon.Empty());
    ProgramGroup back = progman::FromGroupFile(file, HINSTANCE());
    ASSERT_TRUE(back.items[0].icon);
    EXPECT_NE(back.items[0].icon.Get(), g.items[0].icon.Get());
    EXPECT_FALSE(back.items[1].icon);
    EXPECT_EQ(progman::ToGroupFile(back), file);
}

}  // namespace
