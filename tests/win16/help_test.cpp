// WinHelp: every call reaches the host with its file, command and data; it succeeds only
// when the help program is on the drive and known to the platform. The help program then
// runs as a task of its own with one window, which later calls reuse, and which closes when
// the last program that asked for help quits it.
#include "msg_recorder.h"
#include "shell_fixtures.h"

#include "win16/help/help.h"
#include "win16/help/viewer.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <filesystem>

namespace {

struct Call {
    std::string file;
    UINT command;
    DWORD data;
    bool operator==(const Call&) const = default;
};

constexpr char kHelpFile[] = "C:\\KESTRIL\\KESTRIL.HLP";

class Help : public msgtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::filesystem::create_directories(m_drive.path() / "WINDOWS");
        std::filesystem::create_directories(m_drive.path() / "KESTRIL");
        win16::dos::UnmapAllDrives();
        win16::dos::MapDrive('C', m_drive.path());
        win16::HostEventHandlers events;
        events.winHelp = [this](const std::string& file, UINT command, DWORD data) {
            m_calls.push_back({file, command, data});
        };
        win16::SetHostEventHandlers(std::move(events));
        // The host knows WINHELP.EXE as the help program's module, as the desktop does.
        win16::SetProgramResolver([](const std::string& path) {
            return path.ends_with("\\WINHELP.EXE") ? std::string(win16::help::kViewerModule) : std::string();
        });
    }
    void TearDown() override {
        win16::SetProgramResolver(nullptr);
        win16::SetHostEventHandlers({});
        win16::dos::UnmapAllDrives();
        PlatformTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        m_drive.Write(name, std::vector<BYTE>(text.begin(), text.end()));
    }
    // The help program on the drive and known to the platform, with a small help file.
    void InstallHelp() {
        ASSERT_TRUE(win16::RegisterModule(win16::help::ViewerModule()));
        Write("WINDOWS/WINHELP.EXE", "MZ");
        Write("KESTRIL/KESTRIL.HLP", ".help 1\n.title T\n.contents 3\n.topic 2 Two\nsee {three|3}\n.topic 3 Three\nx\n");
        Write("WINDOWS/WINHELP.HLP", ".help 1\n.topic 1 Using help\nx\n");
    }
    HWND Caller() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "HelpCaller";
        RegisterClass(&wc);
        return CreateWindow("HelpCaller", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    }
    static HWND Viewer() { return FindWindow(win16::help::kViewerClass, nullptr); }
    // The shown topic's title: the help window's topic pane carries it.
    static std::string ShownTopic() {
        win16::WindowInfo info = win16::DescribeWindow(Viewer());
        for (const win16::WindowInfo& child : info.children)
            if (child.className == "WinHelpTopic")
                return child.title;
        return "(no help window)";
    }
    static std::vector<std::string> Modules() {
        std::vector<std::string> names;
        for (const win16::TaskInfo& t : win16::Tasks())
            names.push_back(t.module);
        return names;
    }
    shell_test::TempDir m_drive;
    std::vector<Call> m_calls;
};

TEST_F(Help, EveryCallIsReportedAndFailsWithoutTheHelpProgram) {
    ASSERT_TRUE(win16::RegisterModule(win16::help::ViewerModule()));
    const Call kCalls[] = {
        {kHelpFile, HELP_CONTEXT, 0x20002},
        {kHelpFile, HELP_INDEX, 0},
        {kHelpFile, HELP_HELPONHELP, 0},
        {kHelpFile, HELP_QUIT, 0},
        {"OTHER.HLP", HELP_KEY, 0xDEADBEEF},
    };
    for (const Call& c : kCalls)
        EXPECT_FALSE(WinHelp(HWND(), c.file.c_str(), c.command, c.data));
    EXPECT_EQ(m_calls, std::vector<Call>(std::begin(kCalls), std::end(kCalls)));

    // A folder of that name is no program; nor is a WINHELP.EXE outside the Windows directory.
    std::filesystem::create_directories(m_drive.path() / "WINDOWS" / "WINHELP.EXE");
    EXPECT_FALSE(WinHelp(HWND(), "A.HLP", HELP_INDEX, 0));
    std::filesystem::remove(m_drive.path() / "WINDOWS" / "WINHELP.EXE");
    Write("WINDOWS/WINHELP.EXE", "MZ");
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("C:\\WIN31"));
    EXPECT_FALSE(WinHelp(HWND(), kHelpFile, HELP_INDEX, 0));
    ASSERT_TRUE(win16::dos::SetWindowsDirectory("C:\\WINDOWS"));
    win16::RunUntilIdle();
    EXPECT_TRUE(win16::Tasks().empty());
}

TEST_F(Help, WithoutItsModuleTheHelpProgramCannotStart) {
    // The file is there and the host names its module, but the platform has no such module.
    Write("WINDOWS/winhelp.exe", "MZ");  // found whatever its case on the host
    EXPECT_FALSE(WinHelp(HWND(), kHelpFile, HELP_CONTEXT, 0x20064));
    EXPECT_EQ(m_calls, (std::vector<Call>{{kHelpFile, HELP_CONTEXT, 0x20064}}));
}

TEST_F(Help, OneHelpWindowShowsEachRequestAndClosesWithItsLastCaller) {
    InstallHelp();
    HWND first = Caller(), second = Caller();
    // Nothing to quit: no help program starts for it.
    EXPECT_TRUE(WinHelp(first, nullptr, HELP_QUIT, 0));
    win16::RunUntilIdle();
    EXPECT_TRUE(Modules().empty());

    EXPECT_TRUE(WinHelp(first, kHelpFile, HELP_CONTEXT, 2));
    win16::RunUntilIdle();
    ASSERT_EQ(Modules(), std::vector<std::string>{"WINHELP"});
    HWND viewer = Viewer();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(IsWindowVisible(viewer));
    EXPECT_EQ(GetActiveWindow(), viewer);
    EXPECT_EQ(win16::DescribeWindow(viewer).title, "T");
    EXPECT_EQ(ShownTopic(), "Two");

    // Later calls go to the same window: the contents, a topic set as the contents, help on
    // help from the Windows directory.
    EXPECT_TRUE(WinHelp(second, kHelpFile, HELP_INDEX, 0));
    win16::RunUntilIdle();
    EXPECT_EQ(Viewer(), viewer);
    EXPECT_EQ(ShownTopic(), "Three");
    EXPECT_TRUE(WinHelp(second, kHelpFile, HELP_SETINDEX, 2));
    EXPECT_TRUE(WinHelp(second, kHelpFile, HELP_CONTENTS, 0));
    win16::RunUntilIdle();
    EXPECT_EQ(ShownTopic(), "Two");
    EXPECT_TRUE(WinHelp(second, kHelpFile, HELP_HELPONHELP, 0));
    win16::RunUntilIdle();
    EXPECT_EQ(ShownTopic(), "Using help");
    EXPECT_EQ(Modules(), std::vector<std::string>{"WINHELP"});

    // Help stays while a program that asked for it still wants it.
    EXPECT_TRUE(WinHelp(first, kHelpFile, HELP_QUIT, 0));
    win16::RunUntilIdle();
    EXPECT_EQ(Viewer(), viewer);
    EXPECT_TRUE(WinHelp(second, kHelpFile, HELP_QUIT, 0));
    win16::RunUntilIdle();
    EXPECT_TRUE(Modules().empty());
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_EQ(win16::HeldByModule().count("WINHELP"), 0u);
}

TEST_F(Help, AHelpFileThatCannotBeShownEndsTheHelpProgram) {
    InstallHelp();
    // The help program's message box waits for an answer; the request itself succeeded.
    EXPECT_TRUE(WinHelp(Caller(), "C:\\KESTRIL\\NONE.HLP", HELP_CONTEXT, 2));
    win16::RunUntilIdle();
    HWND box = GetActiveWindow();
    ASSERT_TRUE(box);
    EXPECT_NE(win16::DescribeWindow(box).task, 0);
    EXPECT_FALSE(IsWindowVisible(Viewer()));
    PostMessage(box, WM_COMMAND, IDOK, 0);
    win16::RunUntilIdle();
    EXPECT_TRUE(Modules().empty());
    EXPECT_EQ(win16::HeldByModule().count("WINHELP"), 0u);
}

}  // namespace
