/*
 * Checks the lengths and texts that the Windows and system directory calls return, and what a DOS
 * path's status reports about a real host file. Both tests change state that outlives them, the
 * Windows directory and the drive table, so each sets what it needs first and restores or clears
 * it at the end. The second builds a folder under /tmp, maps it as C: and compares the modified
 * time with the host's own stat.
 */
#include "win16/kernel/dos.h"
#include "win16/kernel/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(DosFiles, WindowsDirectoryFollowsTheBufferRule) {
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("C:\\WINDOWS"));
    struct Case {
        UINT size;
        UINT result;
        const char* text;  // nullptr: buffer untouched
    } const cases[] = {
        {64, 10, "C:\\WINDOWS"},
        {11, 10, "C:\\WINDOWS"},  // just fits with its zero byte
        {10, 11, nullptr},        // too small: the size needed, nothing copied
        {0, 11, nullptr},
    };
    for (const Case& c : cases) {
        // Filled anew for each case, so text left by an earlier one cannot pass for a result.
        char buffer[64] = "untouched";
        EXPECT_EQ(GetWindowsDirectory(buffer, c.size), c.result) << c.size;
        EXPECT_STREQ(buffer, c.text ? c.text : "untouched") << c.size;
    }
    char buffer[64];
    // The length leaves out the zero byte: 10 for C:\WINDOWS plus 7 for \SYSTEM.
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
    // A root already ends in a backslash, so SYSTEM joins without a second one: 3 + 6 = 9.
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("c:\\"));
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "C:\\");
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "C:\\SYSTEM");
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("C:\\WINDOWS"));
}

TEST(DosFiles, StatReportsExistingFilesAndFolders) {
    char pattern[] = "/tmp/dos_file_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path root = pattern;
    fs::create_directories(root / "ICONS");
    // The temporary stream closes at the end of the statement, so all 766 bytes are on disk before
    // Stat runs.
    std::ofstream(root / "ICONS" / "games.ico") << std::string(766, 'i');
    std::ofstream(root / "ICONS" / "RO.ICO") << "x";
    fs::permissions(root / "ICONS" / "RO.ICO", fs::perms::owner_read);
    std::ofstream(root / "ICONS" / "Long Name.ico") << "x";
    // A day-old time cannot be mistaken for the moment of the test.
    fs::last_write_time(root / "ICONS" / "games.ico", fs::file_time_type::clock::now() - std::chrono::hours(24));
    win16::dos::UnmapAllDrives();
    win16::dos::MapDrive('C', root);

    win16::dos::FileStatus status;
    ASSERT_TRUE(win16::dos::Stat("c:\\icons\\GAMES.ico", status));
    EXPECT_EQ(status.fullName, "C:\\ICONS\\GAMES.ICO");
    EXPECT_EQ(status.size, 766u);
    EXPECT_EQ(status.attributes, _A_ARCH);
    struct stat st;
    ASSERT_EQ(::stat((root / "ICONS" / "games.ico").c_str(), &st), 0);
    EXPECT_EQ(status.modified, st.st_mtim.tv_sec);

    ASSERT_TRUE(win16::dos::Stat("C:/ICONS/", status));
    EXPECT_EQ(status.fullName, "C:\\ICONS");
    EXPECT_EQ(status.attributes, _A_SUBDIR);
    EXPECT_EQ(status.size, 0u);
    ASSERT_TRUE(win16::dos::Stat("C:\\ICONS\\RO.ICO", status));
    EXPECT_EQ(status.attributes, _A_ARCH | _A_RDONLY);

    // In turn: no such file, no short alias for the long host name, a climb past the root, an
    // empty path, an unmapped drive.
    for (const char* missing : {"C:\\ICONS\\NONE.ICO", "C:\\ICONS\\LONGNA~1.ICO", "C:\\..\\ICONS", "", "D:\\X"})
        EXPECT_FALSE(win16::dos::Stat(missing, status)) << missing;

    win16::dos::UnmapAllDrives();
    fs::remove_all(root);
}

}  // namespace
