// WinHelp: every call reaches the host with its file, command and data; it succeeds only
// when the help program is on the drive.
#include "msg_recorder.h"
#include "shell_fixtures.h"

#include "win16/help/help.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"

#include <filesystem>

namespace {

struct Call {
    std::string file;
    UINT command;
    DWORD data;
    bool operator==(const Call&) const = default;
};

class Help : public msgtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::filesystem::create_directories(m_drive.path() / "WINDOWS");
        win16::dos::UnmapAllDrives();
        win16::dos::MapDrive('C', m_drive.path());
        win16::HostEventHandlers events;
        events.winHelp = [this](const std::string& file, UINT command, DWORD data) {
            m_calls.push_back({file, command, data});
        };
        win16::SetHostEventHandlers(std::move(events));
    }
    void TearDown() override {
        win16::SetHostEventHandlers({});
        win16::dos::UnmapAllDrives();
        PlatformTest::TearDown();
    }
    shell_test::TempDir m_drive;
    std::vector<Call> m_calls;
};

TEST_F(Help, EveryCallIsReportedAndFailsWithoutTheHelpProgram) {
    const Call kCalls[] = {
        {"C:\\KESTRIL\\KESTRIL.HLP", HELP_CONTEXT, 0x20002},
        {"C:\\KESTRIL\\KESTRIL.HLP", HELP_INDEX, 0},
        {"C:\\KESTRIL\\KESTRIL.HLP", HELP_HELPONHELP, 0},
        {"C:\\KESTRIL\\KESTRIL.HLP", HELP_QUIT, 0},
        {"OTHER.HLP", HELP_KEY, 0xDEADBEEF},
    };
    for (const Call& c : kCalls)
        EXPECT_FALSE(WinHelp(HWND(), c.file.c_str(), c.command, c.data));
    EXPECT_EQ(m_calls, std::vector<Call>(std::begin(kCalls), std::end(kCalls)));

    // A folder of that name is no program.
    std::filesystem::create_directories(m_drive.path() / "WINDOWS" / "WINHELP.EXE");
    EXPECT_FALSE(WinHelp(HWND(), "A.HLP", HELP_INDEX, 0));
}

TEST_F(Help, SucceedsWhenWinhelpIsInTheWindowsDirectory) {
    m_drive.Write("WINDOWS/winhelp.exe", {'M', 'Z'});  // found whatever its case on the host
    EXPECT_TRUE(WinHelp(HWND(), "C:\\KESTRIL\\KESTRIL.HLP", HELP_CONTEXT, 0x20064));
    EXPECT_EQ(m_calls, (std::vector<Call>{{"C:\\KESTRIL\\KESTRIL.HLP", HELP_CONTEXT, 0x20064}}));
    // Only in the Windows directory.
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("C:\\WIN31"));
    EXPECT_FALSE(WinHelp(HWND(), "C:\\KESTRIL\\KESTRIL.HLP", HELP_INDEX, 0));
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("C:\\WINDOWS"));
    EXPECT_TRUE(WinHelp(HWND(), nullptr, HELP_QUIT, 0));
    EXPECT_EQ(m_calls.back(), (Call{"", HELP_QUIT, 0}));
}

}  // namespace
