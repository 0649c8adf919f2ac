// The application object's settings-file helpers, on a drive of the test's own.
#include "afx_fixture.h"
#include "win16/kernel/dos.h"
#include "win16/kernel/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(CWinApp, ProfileHelpersUseTheSettingsFileOfTheExecutable) {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array,
    // not a pointer to a literal.
    char pattern[] = "/tmp/afx_profile_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path root = pattern;
    fs::create_directories(root / "WINDOWS");
    fs::create_directories(root / "OTHER");
    afxtest::ResetWithModule();
    win16::dos::UnmapAllDrives();
    win16::dos::MapDrive('C', root);
    win16::dos::SetWindowsDirectory("C:\\WINDOWS");
    win16::profile::FlushCache();

    struct {
        // The start values differ from the expected "" and 0, so the reads of missing entries must
        // really answer.
        std::string missing = "x", withDefault, position, longValue;
        UINT hideMissing = 99, hide = 99, negative = 0;
        BOOL wroteString = FALSE, wroteInt = FALSE;
    } seen;
    afxtest::SetBody([&seen] {
        CWinApp* app = AfxGetApp();
        // These three reads must stay ahead of the writes: they test the defaults while the
        // entries don't exist yet.
        seen.missing = static_cast<LPCSTR>(app->GetProfileString("Window", "Position"));
        seen.withDefault = static_cast<LPCSTR>(app->GetProfileString("Window", "Position", "none"));
        seen.hideMissing = app->GetProfileInt("Window", "Hide", 0);
        // 65526 is -10 as an unsigned 16-bit number; stored as a string, it has to come back
        // exactly as written.
        seen.wroteString = app->WriteProfileString("Window", "Position", "65526,10,300,200");
        seen.wroteInt = app->WriteProfileInt("Window", "Hide", 1);
        app->WriteProfileInt("Window", "Negative", -5);
        app->WriteProfileString("Window", "Long", std::string(300, 'a').c_str());
        seen.position = static_cast<LPCSTR>(app->GetProfileString("Window", "Position"));
        seen.hide = app->GetProfileInt("Window", "Hide", 0);
        seen.negative = app->GetProfileInt("Window", "Negative", 0);
        seen.longValue = static_cast<LPCSTR>(app->GetProfileString("Window", "Long"));
        return FALSE;
    });
    // The executable sits outside the Windows directory, so the checks below can tell which of the
    // two directories received the file.
    afxtest::Start("C:\\OTHER\\NAME.EXE");

    EXPECT_EQ(seen.missing, "");
    EXPECT_EQ(seen.withDefault, "none");
    EXPECT_EQ(seen.hideMissing, 0);
    EXPECT_TRUE(seen.wroteString);
    EXPECT_TRUE(seen.wroteInt);
    EXPECT_EQ(seen.position, "65526,10,300,200");
    EXPECT_EQ(seen.hide, 1);
    // GetProfileInt returns an unsigned value; cutting it to a signed 16-bit one gives -5 whether
    // the result was 16 or 32 bits wide.
    EXPECT_EQ(INT16(seen.negative), -5);
    // 260 characters less the terminator leave 259 of the 300 written.
    EXPECT_EQ(seen.longValue, std::string(259, 'a'));  // read with a path-sized buffer
    // The file is the executable's file title with .INI, in the Windows directory.
    std::ifstream in(root / "WINDOWS" / "NAME.INI", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The 45 characters are 10 for the section line, 27 for Position and 8 for Hide, which also
    // fixes the order and the line ends.
    EXPECT_EQ(bytes.substr(0, 45), "[Window]\r\nPosition=65526,10,300,200\r\nHide=1\r\n");
    EXPECT_NE(bytes.find("Negative=-5\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "OTHER" / "NAME.INI"));

    // The cache and the drive mapping are dropped before the directory behind them is removed.
    win16::profile::FlushCache();
    win16::dos::UnmapAllDrives();
    fs::remove_all(root);
}

}  // namespace
