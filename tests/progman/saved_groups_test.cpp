// The running Program Manager and its saved groups: groups it makes are there at its next
// start, a damaged group file is reported and left as it is, and its end keeps the places.
#include "scratch_drive.h"
#include "group_file_fixture.h"

#include "platform/progman/control.h"
#include "platform/progman/group_file.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/profile.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// "グループ ファイル " and " は無効か、壊れています。"
const std::string kDamagedBefore = "\x83\x4f\x83\x8b\x81\x5b\x83\x76 \x83\x74\x83\x40\x83\x43\x83\x8b ";
const std::string kDamagedAfter =
    " \x82\xcd\x96\xb3\x8c\xf8\x82\xa9\x81\x41\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";

class SavedGroups : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        win16::profile::FlushCache();
        ASSERT_TRUE(progman::RegisterModule());
    }
    void TearDown() override {
        win16::ResetPlatform();
        win16::profile::FlushCache();
    }
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(m_drive.path() / "WINDOWS" / name, std::ios::binary) << bytes;
        win16::profile::FlushCache();
    }
    std::string Get(const std::string& name) {
        win16::profile::FlushCache();
        std::ifstream in(m_drive.path() / "WINDOWS" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Start() {
        progman::Start();
        win16::RunUntilIdle();
    }
    // Ends the Windows session as the host's end-session does.
    static void EndSession() {
        win16::EndSession(false);
        win16::RunUntilIdle();
    }
    static std::vector<win16::WindowInfo> GroupWindows() {
        std::vector<win16::WindowInfo> out;
        for (const win16::WindowInfo& w : win16::WindowTree())
            if (w.className == "Progman")
                for (const win16::WindowInfo& c : w.children)
                    if (c.className == "MDIClient")
                        for (const win16::WindowInfo& g : c.children)
                            if (g.className == "PMGroup")
                                out.push_back(g);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return out;
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& g : GroupWindows())
            titles.push_back(g.title);
        return titles;
    }
    static const win16::WindowInfo* Find(const std::vector<win16::WindowInfo>& in, const std::string& title) {
        for (const auto& g : in)
            if (g.title == title)
                return &g;
        return nullptr;
    }
    // The text of the message box Program Manager shows now, which is then answered with
    // OK; empty when there is none.
    static std::string AnswerMessageBox() {
        for (const win16::WindowInfo& w : win16::WindowTree()) {
            if (w.className != "#32770" || !w.visible)
                continue;
            std::string text;
            for (const win16::WindowInfo& c : w.children)
                if (c.className == "STATIC" && c.title.size() > text.size())
                    text = c.title;
            PostMessage(w.hwnd, WM_COMMAND, IDOK, 0);
            win16::RunUntilIdle();
            return text;
        }
        return {};
    }

    harness::ScratchDrive m_drive{"saved-groups-test"};
};

// Groups made, renamed, minimised and deleted in one session are as they were left at the
// next start; the deleted one's file is gone.
TEST_F(SavedGroups, GroupsSurviveARestart) {
    Start();
    ASSERT_TRUE(progman::NewGroup("Work", false));
    ASSERT_TRUE(progman::NewGroup("Old", false));
    ASSERT_TRUE(progman::NewGroup("Spare", true));
    ASSERT_TRUE(progman::RenameGroup("Old", "Renamed"));
    ASSERT_TRUE(progman::MinimizeGroup("Work"));
    ASSERT_TRUE(fs::exists(m_drive.path() / "WINDOWS" / "SPARE.GRP"));
    ASSERT_TRUE(progman::CloseGroup("Spare"));
    EXPECT_FALSE(fs::exists(m_drive.path() / "WINDOWS" / "SPARE.GRP"));
    // Work's icon where the platform would not put it by itself.
    ASSERT_TRUE(Find(GroupWindows(), "Work"));
    SetWindowPos(Find(GroupWindows(), "Work")->hwnd, HWND(), 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    win16::RunUntilIdle();
    std::vector<win16::WindowInfo> before = GroupWindows();
    ASSERT_TRUE(Find(before, "Work") && Find(before, "Renamed"));
    EndSession();
    ASSERT_TRUE(win16::Tasks().empty());

    Start();
    std::vector<std::string> titles = Titles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Work"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Renamed"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Spare"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Old"), titles.end());
    std::vector<win16::WindowInfo> groups = GroupWindows();
    ASSERT_TRUE(Find(groups, "Work"));
    EXPECT_TRUE(Find(groups, "Work")->iconic);  // its place was kept at the end
    EXPECT_FALSE(Find(groups, "Renamed")->iconic);
    for (const char* title : {"Work", "Renamed"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(Find(groups, title)->rect, Find(before, title)->rect);
    }
    progman::GroupFileRead read = progman::ReadGroupFile("C:\\WINDOWS\\OLD.GRP");
    ASSERT_TRUE(read.group);
    EXPECT_EQ(read.group->title, "Renamed");
    EndSession();
}

// Each damaged file of the table is reported by name, opens no group, and is on the disk as
// it was after Program Manager has run and ended; the groups around it open as usual.
TEST_F(SavedGroups, ADamagedGroupFileIsReportedAndLeftAlone) {
    for (const progman::test::Damage& d : progman::test::DamagedGroupFiles()) {
        SCOPED_TRACE(d.name);
        const std::string bytes(d.bytes.begin(), d.bytes.end());
        Put("BAD.GRP", bytes);
        progman::GroupFile good;
        good.title = "Good";
        ASSERT_TRUE(progman::WriteGroupFile("C:\\WINDOWS\\GOOD.GRP", good));
        const std::string ini = "[Groups]\r\nGroup1=C:\\WINDOWS\\BAD.GRP\r\nGroup2=C:\\WINDOWS\\GOOD.GRP\r\n";
        Put("PROGMAN.INI", ini);
        Start();
        EXPECT_EQ(AnswerMessageBox(), kDamagedBefore + "C:\\WINDOWS\\BAD.GRP" + kDamagedAfter);
        EXPECT_EQ(AnswerMessageBox(), "");
        EXPECT_EQ(Titles(), std::vector<std::string>{"Good"});
        ASSERT_TRUE(progman::NewGroup("More", false));  // a change, and an end that saves
        EndSession();
        EXPECT_EQ(Get("BAD.GRP"), bytes);
        std::string after = Get("PROGMAN.INI");
        EXPECT_NE(after.find("Group1=C:\\WINDOWS\\BAD.GRP\r\n"), std::string::npos) << after;
        EXPECT_NE(after.find("Group3=C:\\WINDOWS\\MORE.GRP\r\n"), std::string::npos) << after;
        fs::remove(m_drive.path() / "WINDOWS" / "MORE.GRP");
    }
}

// A Windows 3.1 installation's files copied onto the drive: the group file laid out by hand
// opens with its item, and a missing file is reported as missing. Without 終了時に設定を保存
// the file is left as it was; with it, the end writes the group's place into it, in our
// writer's layout, and the item is as it was.
TEST_F(SavedGroups, AnotherInstallationsFilesOpen) {
    const std::vector<std::uint8_t> made = progman::test::HandBuiltGroupFile();
    const std::string original(made.begin(), made.end());
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "saving settings" : "not saving settings");
        Put("TOOLS.GRP", original);
        Put("PROGMAN.INI", std::string("[Settings]\r\nSaveSettings=") + (save ? "1" : "0") +
                               "\r\nOrder= 2 1\r\n[Groups]\r\nGroup1=TOOLS.GRP\r\nGroup2=C:\\WINDOWS\\GONE.GRP\r\n");
        Start();
        // "グループ ファイル C:\WINDOWS\GONE.GRP が見つかりません。"
        EXPECT_EQ(AnswerMessageBox(), kDamagedBefore + "C:\\WINDOWS\\GONE.GRP "
                                      "\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42");
        std::vector<win16::WindowInfo> groups = GroupWindows();
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].title, "Tools");
        EXPECT_TRUE(groups[0].iconic);
        EndSession();
        if (!save) {
            EXPECT_EQ(Get("TOOLS.GRP"), original);
            continue;
        }
        progman::GroupFileRead read = progman::ReadGroupFile("C:\\WINDOWS\\TOOLS.GRP");
        ASSERT_TRUE(read.group);
        EXPECT_EQ(read.group->showCommand, SW_SHOWMINIMIZED);
        const progman::GroupFileItem& item = read.group->items.at(0);
        EXPECT_EQ(item.command, "C:\\EDIT.EXE");
        EXPECT_EQ(item.directory, "C:\\WORK");
        EXPECT_EQ(item.hotkey, 0x0645);
        EXPECT_TRUE(item.minimized);
        EXPECT_EQ(item.iconIndex, 2);
    }
}

}  // namespace
