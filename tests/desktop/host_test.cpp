// The host's command line as a whole: what it prints and its exit status before anything
// runs, and that a bad script or option changes nothing.
#include "desktop/host.h"
#include "desktop/keys.h"
#include "desktop/stop_signal.h"
#include "win16/host.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct PlanRun {
    desktop::HostPlan plan;
    std::string out;
    std::string err;
};

std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

PlanRun Plan(const std::vector<std::string>& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    PlanRun run{desktop::PlanHost(args, out, err), {}, {}};
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kestrilon-host-test-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "drive");
        // The default drive would be copied here; nothing must appear unless a run starts.
        ::setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
        // No display here, whatever the machine has.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return m_dir / name;
    }
    fs::path m_dir;
};

TEST_F(HostTest, HelpAndVersion) {
    PlanRun help = Plan({"--help"});
    EXPECT_EQ(help.plan.mode, desktop::HostPlan::Mode::Exit);
    EXPECT_EQ(help.plan.exitStatus, 0);
    EXPECT_NE(help.out.find("usage: kestrilon-desktop"), std::string::npos);
    EXPECT_NE(help.out.find("--scale"), std::string::npos);
    EXPECT_EQ(help.err, "");
    PlanRun version = Plan({"--version"});
    EXPECT_EQ(version.plan.exitStatus, 0);
    EXPECT_EQ(version.out, std::string("kestrilon-desktop ") + KESTRILON_VERSION + "\n");
}

TEST_F(HostTest, BadUsagePrintsUsageAndExitsTwo) {
    fs::path script = Write("ok.txt", "state\n");
    const std::vector<std::string> cases[] = {
        {"--nonsense"},
        {"--script", (m_dir / "missing.txt").string()},
        {"--script", m_dir.string()},  // a folder is no script
        {"--drive", "C=" + (m_dir / "nope").string(), "--script", script.string()},
        {"--font", (m_dir / "nofont.pcf").string(), "--script", script.string()},
        {"--window"},  // without a display
    };
    for (const auto& args : cases) {
        PlanRun run = Plan(args);
        EXPECT_EQ(run.plan.mode, desktop::HostPlan::Mode::Exit) << args[0];
        EXPECT_EQ(run.plan.exitStatus, 2) << args[0];
        EXPECT_NE(run.err.find("kestrilon-desktop: "), std::string::npos) << args[0];
        EXPECT_NE(run.err.find("usage: kestrilon-desktop"), std::string::npos) << args[0];
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(m_dir / "data"));
}

TEST_F(HostTest, BadScriptNamesTheLineAndChangesNothing) {
    fs::path script = Write("bad.txt", "# a scenario\nstart progman\n\nkey Enter Bogus\n");
    PlanRun run = Plan({"--script", script.string()});
    EXPECT_EQ(run.plan.mode, desktop::HostPlan::Mode::Exit);
    EXPECT_EQ(run.plan.exitStatus, 1);
    EXPECT_EQ(run.err, "kestrilon-desktop: " + script.string() + ": line 4: unknown key Bogus; the keys are " +
                           desktop::KeyNamesText() + " (usage: key NAME...)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(m_dir / "data"));  // no drive was made
}

TEST_F(HostTest, WithoutScriptOrDisplayTheDemoRuns) {
    PlanRun run = Plan({});
    EXPECT_EQ(run.plan.mode, desktop::HostPlan::Mode::Demo);
    EXPECT_TRUE(run.plan.demoInsteadOfWindow);
    PlanRun demo = Plan({"--demo"});
    EXPECT_EQ(demo.plan.mode, desktop::HostPlan::Mode::Demo);
    EXPECT_FALSE(demo.plan.demoInsteadOfWindow);
    // The demo is planned on the sample drive, which it copies before it runs: the user's
    // drive is neither used nor made.
    if (fs::is_directory(KESTRILON_BUILD_DRIVE)) {
        EXPECT_EQ(demo.plan.config.drives.at('C'), fs::path(KESTRILON_BUILD_DRIVE));
    }
    EXPECT_FALSE(fs::exists(m_dir / "data"));
    // A drive C: given is what the demo copies.
    PlanRun given = Plan({"--demo", "--drive", "C=" + (m_dir / "drive").string()});
    EXPECT_EQ(given.plan.config.drives.at('C'), m_dir / "drive");
}

TEST_F(HostTest, GoodScriptIsPlannedWithItsDrives) {
    fs::path script = Write("ok.txt", "start progman\nstate\n");
    PlanRun run = Plan({"--script", script.string(), "--drive", "C=" + (m_dir / "drive").string(), "--screen", "800x600"});
    ASSERT_EQ(run.plan.mode, desktop::HostPlan::Mode::Script) << run.err;
    EXPECT_EQ(run.plan.script.commands.size(), 2u);
    EXPECT_EQ(run.plan.config.drives.at('C'), m_dir / "drive");
    EXPECT_EQ(run.plan.config.screenWidth, 800);
    EXPECT_FALSE(fs::exists(m_dir / "data"));  // --drive C= replaces the default drive
}

TEST_F(HostTest, DefaultDriveIsTheUsersCopyOfTheBuildDrive) {
    if (!fs::is_directory(KESTRILON_BUILD_DRIVE))
        GTEST_SKIP() << "the build has not laid out the sample drive at " << KESTRILON_BUILD_DRIVE;
    fs::path script = Write("ok.txt", "state\n");
    PlanRun run = Plan({"--script", script.string(), "--drive", "D=" + (m_dir / "drive").string()});
    ASSERT_EQ(run.plan.mode, desktop::HostPlan::Mode::Script) << run.err;
    EXPECT_EQ(run.plan.config.drives.at('C'), m_dir / "data" / "kestrilon" / "drive-c");
    EXPECT_TRUE(fs::is_directory(m_dir / "data" / "kestrilon" / "drive-c"));
    EXPECT_EQ(run.plan.config.drives.at('D'), m_dir / "drive");
}

}  // namespace

namespace {

std::map<std::string, std::uintmax_t> Files(const fs::path& root) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        files[fs::relative(e.path(), root).string()] = e.is_regular_file() ? e.file_size() : 0;
    return files;
}

TEST_F(HostTest, ARunWritesNothingOfItsOwnToTheDrive) {
    if (!fs::is_directory(KESTRILON_BUILD_DRIVE))
        GTEST_SKIP() << "the build has not laid out the sample drive at " << KESTRILON_BUILD_DRIVE;
    fs::path script = Write("run.txt", "start progman\npm new \"x\"\nscreenshot shot.png\nstate\nend-session\n");
    fs::path cwd = fs::current_path();
    fs::current_path(m_dir);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = desktop::RunHost({"--script", script.string()}, out, err);
    fs::current_path(cwd);
    std::string printed = ReadAll(out);
    EXPECT_EQ(ReadAll(err), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed.rfind("task 1 started PROGMAN C:\\WINDOWS\\PROGMAN.EXE\n", 0), 0u);
    EXPECT_TRUE(fs::exists(m_dir / "shot.png"));  // relative to where the host runs
    // Only what Program Manager keeps changed: its new group's file and PROGMAN.INI (group
    // files also take the windows' places at the end).
    const fs::path drive = m_dir / "data" / "kestrilon" / "drive-c";
    EXPECT_TRUE(fs::exists(drive / "WINDOWS" / "X.GRP"));
    auto others = [](std::map<std::string, std::uintmax_t> files) {
        std::erase_if(files, [](const auto& f) {
            return f.first == "WINDOWS/PROGMAN.INI" || f.first.ends_with(".GRP");
        });
        return files;
    };
    EXPECT_EQ(others(Files(drive)), others(Files(KESTRILON_BUILD_DRIVE)));
}

}  // namespace

namespace {

std::string DriveFile(const fs::path& root, const std::string& relative) {
    std::ifstream in(root / "data" / "kestrilon" / "drive-c" / relative, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(missing)";
}

// The end of a run ends the programs as the end of the session does: Kestrilon writes its
// settings (the new group among them) and gives Program Manager's windows back before the
// platform is reset. SIGTERM stops the script between commands and ends them the same way.
TEST_F(HostTest, TheEndOfARunAndASignalEndTheProgramsAsTheSessionsEnd) {
    if (!fs::is_directory(KESTRILON_BUILD_DRIVE))
        GTEST_SKIP() << "the build has not laid out the sample drive at " << KESTRILON_BUILD_DRIVE;
    // Written by Kestrilon at the end of the session: its list in order, the new groups and
    // the sample drive's four (in code page 932), and nothing of a line never reached.
    const std::string kWindow = "[Window]\r\nPosition=24,24,504,384\r\nHide=0\r\n\r\n[Groups]\r\n";
    const std::string kSample[] = {
        "\"\x83\x41\x83\x4e\x83\x5a\x83\x54\x83\x8a\",,-1\r\n",
        "\"\x83\x51\x81\x5b\x83\x80\",,-1\r\n",
        "\"\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x41\x83\x62\x83\x76\",,-1\r\n",
        "\"\x83\x81\x83\x43\x83\x93\",,-1\r\n",
    };
    auto settings = [&](std::vector<std::string> groups) {
        for (const std::string& g : kSample)
            groups.push_back(g);
        std::string text = kWindow;
        for (std::size_t i = 0; i < groups.size(); ++i)
            text += "Group" + std::to_string(i + 1) + "=" + groups[i];
        return text;
    };
    struct Case {
        const char* what;
        bool signal;
        int status;
        const char* err;
        std::string settings;
    } cases[] = {
        {"end of the script", false, 0, "", settings({"\"Never\",,-1\r\n", "\"Signal\",,-1\r\n"})},
        {"SIGTERM", true, 128 + SIGTERM, "kestrilon-desktop: run.txt: stopped by SIGTERM before line 4\n",
         settings({"\"Signal\",,-1\r\n"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_dir / "data");
        fs::path script = Write("run.txt", "start progman\nstart kestrilon\npm new \"Signal\"\npm new \"Never\"\n");
        // The signal comes while Kestrilon takes in the new group, in the middle of line 3.
        int cookie = 0;
        if (c.signal)
            cookie = win16::AddTraceHook([](const win16::TraceEvent& e) {
                if (e.kind == win16::TraceEvent::Kind::Dispatch && e.message == WM_USER && !desktop::StopRequested())
                    std::raise(SIGTERM);
            });
        fs::path cwd = fs::current_path();
        fs::current_path(m_dir);
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        int status = desktop::RunHost({"--script", "run.txt"}, out, err);
        fs::current_path(cwd);
        if (cookie)
            win16::RemoveTraceHook(cookie);
        std::string printed = ReadAll(out);
        EXPECT_EQ(ReadAll(err), c.err);
        EXPECT_EQ(status, c.status);
        EXPECT_NE(printed.find("task 1 ended PROGMAN\ntask 2 ended KESTRIL\n"), std::string::npos) << printed;
        EXPECT_EQ(DriveFile(m_dir, "WINDOWS/KESTRIL.INI"), c.settings);
    }
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);  // the host gave the handler back
}

}  // namespace
