// What a task reads from disk between two of its yields: it looks at a profile file or an
// icon file on disk once in that time, and what it writes to profile files reaches the disk
// whole when it yields.
#include "msg_recorder.h"
#include "scratch_drive.h"
#include "task_body.h"

#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"
#include "win16/kernel/profile.h"
#include "win16/kernel/slice.h"
#include "win16/shell/icon_writer.h"
#include "win16/shell/pixel_map.h"
#include "win16/shell/shell.h"
#include "win16/win16.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class TaskSlice : public msgtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        win16::dos::SetWindowsDirectory("C:\\WINDOWS");
        win16::profile::FlushCache();
        ASSERT_TRUE(harness::StartTaskBody());
    }
    void TearDown() override {
        PlatformTest::TearDown();
        win16::profile::FlushCache();
    }
    // Runs body in the program; it yields before and after.
    void InTask(const std::function<void()>& body) { EXPECT_TRUE(harness::RunInTaskBody(body)); }
    void Put(const std::string& relative, const std::string& bytes) {
        std::ofstream(m_drive.path() / relative, std::ios::binary) << bytes;
        win16::EndSlice();  // changed behind the platform's back
    }
    std::optional<std::string> Get(const std::string& relative) {
        std::ifstream in(m_drive.path() / relative, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    harness::ScratchDrive m_drive{"task-slice-test"};
};

TEST_F(TaskSlice, AFileChangedWhileTheTaskYieldedIsReadAgain) {
    Put("WINDOWS/C.INI", "[A]\r\nx=1\r\n");
    const unsigned long reads = win16::profile::DiskReads();
    UINT first = 0, again = 0, afterYield = 0, renamed = 99;
    InTask([&] {
        first = GetPrivateProfileInt("A", "x", 0, "C.INI");
        // Nothing else runs until the task yields: the file is not looked at again meanwhile,
        // whoever changes it.
        std::ofstream(m_drive.path() / "WINDOWS" / "C.INI", std::ios::binary) << "[A]\r\nx=22\r\n";
        again = GetPrivateProfileInt("A", "x", 0, "C.INI");
    });
    InTask([&] { afterYield = GetPrivateProfileInt("A", "x", 0, "C.INI"); });
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(again, 1u);
    EXPECT_EQ(afterYield, 22u);
    EXPECT_EQ(win16::profile::DiskReads(), reads + 2);

    // The Windows directory renamed away and another put in its place, in which the file is
    // spelt in lower case: the host path found before names nothing now. The folders' times
    // are set back first, so that the path found is kept (kernel/dos.h).
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(m_drive.path(), past);
    fs::last_write_time(m_drive.path() / "WINDOWS", past);
    Put("WINDOWS/C.INI", "[A]\r\nx=4\r\n");
    InTask([&] { renamed = GetPrivateProfileInt("A", "x", 0, "C.INI"); });
    EXPECT_EQ(renamed, 4u);
    fs::create_directories(m_drive.path() / "NEW");
    Put("NEW/c.ini", "[A]\r\nx=33\r\n");
    fs::rename(m_drive.path() / "WINDOWS", m_drive.path() / "OLD");
    fs::rename(m_drive.path() / "NEW", m_drive.path() / "WINDOWS");
    InTask([&] { renamed = GetPrivateProfileInt("A", "x", 0, "C.INI"); });
    EXPECT_EQ(renamed, 33u);
}

TEST_F(TaskSlice, WritesBetweenTwoYieldsReachTheDiskAsOneWholeFile) {
    const std::string before = "[A]\r\nx=1\r\n\r\n[B]\r\nb=1\r\n";
    Put("WINDOWS/W.INI", before);
    // What one rewrite of the file costs the file layer, written at once from the host.
    win16::dos::FailWritesFrom(0);
    ASSERT_TRUE(WritePrivateProfileString("B", "b", "2", "W.INI"));
    const unsigned oneRewrite = win16::dos::WriteOperations();
    ASSERT_GT(oneRewrite, 0u);
    Put("WINDOWS/W.INI", before);

    std::optional<std::string> seenInside;
    BOOL wrote = FALSE;
    win16::dos::FailWritesFrom(0);
    InTask([&] {
        wrote = WritePrivateProfileString("A", nullptr, nullptr, "W.INI") &&
                WritePrivateProfileString("A", "y", "2", "W.INI") &&
                WritePrivateProfileString("A", "z", "3", "W.INI") &&
                WritePrivateProfileString("B", "c", "4", "W.INI");
        seenInside = Get("WINDOWS/W.INI");
    });
    EXPECT_TRUE(wrote);
    EXPECT_EQ(seenInside, before);
    EXPECT_EQ(Get("WINDOWS/W.INI"), "[B]\r\nb=1\r\nc=4\r\n\r\n[A]\r\ny=2\r\nz=3\r\n");
    EXPECT_EQ(win16::dos::WriteOperations(), oneRewrite);

    // A disk that is full when the task yields: the file stays the old one whole, and the
    // task's next read finds that.
    Put("WINDOWS/W.INI", before);
    std::string value = "unread";
    win16::dos::FailWritesFrom(1);
    InTask([&] { wrote = WritePrivateProfileString("A", "x", "5", "W.INI"); });
    win16::dos::FailWritesFrom(0);
    EXPECT_TRUE(wrote);  // the call could not know
    EXPECT_EQ(Get("WINDOWS/W.INI"), before);
    InTask([&] {
        char buffer[8];
        GetPrivateProfileString("A", "x", "", buffer, sizeof buffer, "W.INI");
        value = buffer;
    });
    EXPECT_EQ(value, "1");
}

// The colour of the centre of icon `index` of the file, or 0 when there is none.
std::uint32_t CentreOfIcon(LPCSTR file, UINT index) {
    HICON icon = ExtractIcon(HINSTANCE(), file, index);
    const win16::IconObject* object = win16::GetIconObject(icon);
    std::uint32_t colour = object ? object->image.color[16 * 32 + 16] & 0xFFFFFF : 0;
    DestroyIcon(icon);
    return colour;
}

std::vector<BYTE> LibraryOf(std::uint32_t colour) {
    win16::IconImage image;
    image.color.assign(32 * 32, 0xFF000000 | colour);
    image.mask.assign(32 * 32, 0);
    using namespace win16::shell;
    return WriteNeFile(MakeIconResources({{1, "", {EncodeImage(image, ImageFormat::Bpp4)}}}), {"LIB", "", true});
}

TEST_F(TaskSlice, AnIconFileChangedWhileTheTaskYieldedIsReadAgain) {
    win16::shell::WriteFileBytes(m_drive.path() / "LIB.DLL", LibraryOf(0xFF0000));
    std::uint32_t first = 0, again = 0, afterYield = 0;
    InTask([&] {
        first = CentreOfIcon("C:\\LIB.DLL", 0);
        // The same size: a time set apart tells the change.
        const auto stamp = fs::last_write_time(m_drive.path() / "LIB.DLL");
        win16::shell::WriteFileBytes(m_drive.path() / "LIB.DLL", LibraryOf(0x0000FF));
        fs::last_write_time(m_drive.path() / "LIB.DLL", stamp + std::chrono::seconds(5));
        again = CentreOfIcon("C:\\LIB.DLL", 0);
    });
    InTask([&] { afterYield = CentreOfIcon("C:\\LIB.DLL", 0); });
    EXPECT_EQ(first, 0xFF0000u);
    EXPECT_EQ(again, 0xFF0000u);  // not looked at again before the task yields
    EXPECT_EQ(afterYield, 0x0000FFu);
}

}  // namespace
