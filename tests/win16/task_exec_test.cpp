// WinExec: a command line names a program file on the drive; the host says which module
// starts for it. Errors are the small numbers Windows 3.1 gives; a start returns the new
// instance and is told to the host. ExitWindows leaves a request the host takes once.
#include "msg_recorder.h"

#include "win16/host.h"
#include "win16/kernel/dos.h"
#include "win16/win16.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace msgtest;

int AppMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }

class WinExecTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        char pattern[] = "/tmp/winexec-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        for (const char* file : {"WINDOWS/APP.EXE", "TOOLS/APP.EXE", "WINDOWS/NOTES.TXT"}) {
            fs::create_directories((m_root / file).parent_path());
            std::ofstream(m_root / file) << "x";
        }
        win16::dos::MapDrive('C', m_root);
        win16::ModuleDesc app;
        app.name = "APP";
        app.winMain = &AppMain;
        ASSERT_TRUE(win16::RegisterModule(std::move(app)));
        win16::SetProgramResolver([](const std::string& path) {
            return path.size() >= 7 && path.substr(path.size() - 7) == "APP.EXE" ? "APP" : "";
        });
        win16::SetTaskStartedHandler([this](int task, const std::string& module, const std::string& path) {
            m_started.push_back(std::to_string(task) + " " + module + " " + path);
        });
    }
    void TearDown() override {
        win16::SetProgramResolver(nullptr);
        win16::SetTaskStartedHandler(nullptr);
        PlatformTest::TearDown();
        win16::dos::UnmapAllDrives();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    fs::path m_root;
    std::vector<std::string> m_started;
};

TEST_F(WinExecTest, StartsTheModuleTheHostNamesForAFileOnTheDrive) {
    struct Case {
        const char* commandLine;
        const char* started;  // the path the task was started from; null: an error
        UINT error;
    };
    const Case cases[] = {
        {"C:\\TOOLS\\APP.EXE", "C:\\TOOLS\\APP.EXE", 0},
        {"c:\\tools\\app.exe /x", "C:\\TOOLS\\APP.EXE", 0},  // case and arguments
        {"app", "C:\\WINDOWS\\APP.EXE", 0},                  // the Windows directory, .EXE
        {"  APP.EXE", "C:\\WINDOWS\\APP.EXE", 0},
        {"C:\\TOOLS\\GONE.EXE", nullptr, 2},                 // not on the drive
        {"", nullptr, 2},
        {"C:\\TOOLS", nullptr, 2},                           // a folder is no file
        {"C:\\WINDOWS\\NOTES.TXT", nullptr, 11},             // no program the host knows
        {"C:\\A*B\\APP.EXE", nullptr, 3},                    // no valid path
    };
    for (const Case& c : cases) {
        m_started.clear();
        UINT result = WinExec(c.commandLine, SW_SHOWNORMAL);
        if (!c.started) {
            EXPECT_EQ(result, c.error) << c.commandLine;
            EXPECT_TRUE(m_started.empty()) << c.commandLine;
            continue;
        }
        ASSERT_GT(result, 32u) << c.commandLine;
        ASSERT_EQ(m_started.size(), 1u) << c.commandLine;
        std::vector<win16::TaskInfo> tasks = win16::Tasks();
        ASSERT_FALSE(tasks.empty());
        const win16::TaskInfo& task = tasks.back();
        EXPECT_EQ(task.path, c.started) << c.commandLine;
        EXPECT_EQ(task.instance.value(), result) << c.commandLine;
        EXPECT_EQ(m_started[0], std::to_string(task.task) + " APP " + c.started);
        win16::RunUntilIdle();  // the program ends at once
    }
}

TEST_F(WinExecTest, WithoutAResolverNoFileIsAProgram) {
    win16::SetProgramResolver(nullptr);
    EXPECT_EQ(WinExec("C:\\TOOLS\\APP.EXE", SW_SHOWNORMAL), 11u);
    EXPECT_TRUE(win16::Tasks().empty());
}

TEST(ExitWindows, LeavesOneRequestForTheHost) {
    win16::ResetPlatform();
    EXPECT_FALSE(win16::TakeExitWindowsRequest());
    EXPECT_TRUE(ExitWindows(0, 0));
    EXPECT_TRUE(win16::TakeExitWindowsRequest());
    EXPECT_FALSE(win16::TakeExitWindowsRequest());
    // One that nobody took goes with the platform's reset.
    ExitWindows(0, 0);
    win16::ResetPlatform();
    EXPECT_FALSE(win16::TakeExitWindowsRequest());
}

}  // namespace
