/*
 * Checks where the per-user drive folder lies, how it is first filled from a source folder, and
 * how drive letters resolve to folders. The folder choice is tested on plain strings; the copying
 * and resolving run on a small source tree that the fixture builds anew for each test. Errors come
 * back as text, an empty string meaning success, so failures are matched by a fragment of their
 * message.
 */
#include "desktop/drive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's folders.
        m_root = fs::temp_directory_path() / ("kestrilon-drive-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "source" / "WINDOWS");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test copies it.
        std::ofstream(m_root / "source" / "WINDOWS" / "PROGMAN.INI") << "[Groups]\n";
    }
    void TearDown() override { fs::remove_all(m_root); }
    fs::path m_root;
};

TEST(DriveFolder, XdgDataHomeThenHome) {
    EXPECT_EQ(desktop::UserDriveFolder("/x/data", "/home/u"), fs::path("/x/data/kestrilon/drive-c"));
    EXPECT_EQ(desktop::UserDriveFolder("", "/home/u"), fs::path("/home/u/.local/share/kestrilon/drive-c"));
    // Null is what getenv gives for an unset variable; it must act like the empty string.
    EXPECT_EQ(desktop::UserDriveFolder(nullptr, "/home/u"), fs::path("/home/u/.local/share/kestrilon/drive-c"));
    // A relative XDG_DATA_HOME is to be ignored.
    EXPECT_EQ(desktop::UserDriveFolder("rel", "/home/u"), fs::path("/home/u/.local/share/kestrilon/drive-c"));
    EXPECT_FALSE(desktop::UserDriveFolder(nullptr, nullptr));
}

TEST_F(DriveTest, CopiedOnFirstUseAndKeptAfterwards) {
    fs::path target = m_root / "data" / "kestrilon" / "drive-c";
    ASSERT_EQ(desktop::EnsureDriveCopy(m_root / "source", target), "");
    ASSERT_TRUE(fs::exists(target / "WINDOWS" / "PROGMAN.INI"));
    // The user's changes survive the next start.
    std::ofstream(target / "WINDOWS" / "PROGMAN.INI") << "mine";
    // With the source file gone, a second copy could not pass unnoticed: the text would no longer
    // be "mine".
    fs::remove(m_root / "source" / "WINDOWS" / "PROGMAN.INI");
    ASSERT_EQ(desktop::EnsureDriveCopy(m_root / "source", target), "");
    std::ifstream in(target / "WINDOWS" / "PROGMAN.INI");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "mine");
    // Nothing but the copy is left beside it.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(target.parent_path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(DriveTest, Failures) {
    EXPECT_NE(desktop::EnsureDriveCopy(m_root / "missing", m_root / "t").find("is missing"), std::string::npos);
    // A failed copy must not leave a target behind, since an existing one is kept on the next
    // start.
    EXPECT_FALSE(fs::exists(m_root / "t"));
    std::ofstream(m_root / "file") << "x";
    EXPECT_NE(desktop::EnsureDriveCopy(m_root / "source", m_root / "file").find("not a folder"), std::string::npos);

    std::map<char, fs::path> out;
    EXPECT_NE(desktop::ResolveDrives({{'D', m_root / "nope"}}, out).find("--drive D"), std::string::npos);
    ASSERT_EQ(desktop::ResolveDrives({{'C', m_root / "source"}}, out), "");
    EXPECT_EQ(out.at('C'), m_root / "source");
}

}  // namespace
