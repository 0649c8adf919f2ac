// The session in-process: what it prints as tasks start and end, what the state object
// holds, and that Program Manager leaves nothing behind.
#include "desktop/session.h"

#include "desktop/drive.h"
#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/gdi/png.h"
#include "win16/shell/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a live session over its own copy of the sample drive. The printer writes to a
// temporary file, so what a test caused to be printed can be read back and compared as text.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(KESTRILON_BUILD_DRIVE))
            GTEST_SKIP() << "the build has not laid out the sample drive";
        // The process number keeps test runs side by side apart. Tests within one process share
        // the name, so leftovers are removed before the copy.
        m_dir = fs::temp_directory_path() / ("kestrilon-session-test-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        ASSERT_EQ(desktop::EnsureDriveCopy(KESTRILON_BUILD_DRIVE, m_dir / "drive-c"), "");
        m_out = std::tmpfile();
        m_printer = std::make_unique<desktop::Printer>(m_out);
        desktop::SessionConfig config;
        config.drives['C'] = m_dir / "drive-c";
        config.screenshotDir = m_dir;
        m_session = std::make_unique<desktop::Session>(config, *m_printer);
        ASSERT_EQ(m_session->Error(), "");
    }
    void TearDown() override {
        // The session goes first, while its output file and the folder behind drive C still exist.
        // A test may have ended it already; resetting an empty pointer does nothing.
        m_session.reset();
        // GoogleTest calls TearDown even when SetUp skipped or failed, and then the file may not
        // have been opened.
        if (m_out)
            std::fclose(m_out);
        fs::remove_all(m_dir);
    }
    // Returns what was printed since the last call and empties the file, so each comparison sees
    // only new output. The flush comes first to move buffered text into the file.
    std::string Printed() {
        std::fflush(m_out);
        std::rewind(m_out);
        std::string text;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_out)) > 0)
            text.append(buffer, n);
        // Cutting the file does not move the write position. Without going back to the start, the
        // next text would land at its old offset behind a run of zero bytes.
        std::rewind(m_out);
        if (ftruncate(fileno(m_out), 0) != 0)
            ADD_FAILURE() << "cannot truncate";
        return text;
    }
    std::string Run(desktop::CommandArgs command) { return m_session->Execute(command); }

    fs::path m_dir;
    std::FILE* m_out = nullptr;
    std::unique_ptr<desktop::Printer> m_printer;
    std::unique_ptr<desktop::Session> m_session;
};

// Searches depth first, a window before its children, and returns the first match or null. The
// pointer goes into the vector passed in, so it is good only while that snapshot is neither
// destroyed nor assigned over.
const desktop::WindowState* FindByClass(const std::vector<desktop::WindowState>& windows, const std::string& cls) {
    for (const auto& w : windows) {
        if (w.className == cls)
            return &w;
        if (const auto* found = FindByClass(w.children, cls))
            return found;
    }
    return nullptr;
}

TEST_F(SessionTest, ProgramManagerStartsAndEndsCleanly) {
    using namespace desktop;
    // An empty result means success; otherwise Execute returns the error text.
    ASSERT_EQ(Run(StartCommand{Program::Progman, std::nullopt, 1}), "");
    EXPECT_EQ(Printed(), "task 1 started PROGMAN C:\\WINDOWS\\PROGMAN.EXE\n");

    DesktopState s = m_session->Snapshot();
    EXPECT_EQ(s.screenWidth, 640);
    ASSERT_EQ(s.tasks.size(), 1u);
    EXPECT_EQ(s.tasks[0].module, "PROGMAN");
    const WindowState* main = FindByClass(s.windows, "Progman");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->wndproc, "PROGMAN");
    const WindowState* client = FindByClass(main->children, "MDIClient");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->children.size(), 4u);  // the four groups of a new installation

    ASSERT_EQ(Run(PmCommand{PmAction::Exit, "", "", 1, false}), "");
    EXPECT_EQ(Printed(), "task 1 ended PROGMAN\n");
    // Assigning over s ends the life of what main and client point to, so the window is searched
    // for again below.
    s = m_session->Snapshot();
    EXPECT_TRUE(s.tasks.empty());
    EXPECT_EQ(FindByClass(s.windows, "Progman"), nullptr);
    // Nothing Program Manager made outlives it.
    EXPECT_EQ(s.held.count("PROGMAN"), 0u);
}

TEST_F(SessionTest, ProgramsStartFromAnyPathOnAMappedDrive) {
    using namespace desktop;
    // The program is built in: a drive without its file (one made for a test) will do.
    ASSERT_EQ(Run(StartCommand{Program::Progman, std::string("c:\\progs\\pm.exe"), 2}), "");
    // The path is put into upper case, and the module keeps its name PROGMAN although the file is
    // called PM.EXE.
    EXPECT_EQ(Printed(), "task 1 started PROGMAN C:\\PROGS\\PM.EXE\n");
    DesktopState s = m_session->Snapshot();
    ASSERT_EQ(s.tasks.size(), 1u);
    EXPECT_EQ(s.tasks[0].path, "C:\\PROGS\\PM.EXE");
    const WindowState* main = FindByClass(s.windows, "Progman");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->iconic);  // show command 2: SW_SHOWMINIMIZED
}

TEST_F(SessionTest, GroupCommandsAndTheirErrors) {
    using namespace desktop;
    EXPECT_NE(Run(PmCommand{PmAction::New, "A", "", 1, false}).find("not running"), std::string::npos);
    ASSERT_EQ(Run(StartCommand{Program::Progman, std::nullopt, 1}), "");
    ASSERT_EQ(Run(PmCommand{PmAction::New, "A", "", 1, false}), "");
    ASSERT_EQ(Run(PmCommand{PmAction::New, "A", "", 1, true}), "");
    DesktopState s = m_session->Snapshot();
    const WindowState* client = FindByClass(s.windows, "MDIClient");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->children.size(), 6u);

    // The number counts among groups of the same title, from 1. Only two are called A, so 3 finds
    // none; with number 1, as in the next line, the message leaves the number out.
    EXPECT_EQ(Run(PmCommand{PmAction::Close, "A", "", 3, false}), "pm close: no group window number 3 titled \"A\"");
    EXPECT_EQ(Run(PmCommand{PmAction::Minimize, "B", "", 1, false}), "pm minimize: no group window titled \"B\"");
    // Renaming the second A leaves one group of that name, so number 1 below closes the one that
    // was not made minimised. The loop tells them apart: the B that stays must be iconic.
    ASSERT_EQ(Run(PmCommand{PmAction::Rename, "A", "B", 2, false}), "");
    ASSERT_EQ(Run(PmCommand{PmAction::Close, "A", "", 1, false}), "");
    s = m_session->Snapshot();
    client = FindByClass(s.windows, "MDIClient");
    ASSERT_NE(client, nullptr);
    int named = 0;
    for (const auto& group : client->children) {
        EXPECT_NE(group.title, "A");
        if (group.title == "B") {
            ++named;
            EXPECT_TRUE(group.iconic);  // the second "A" was made minimised
        }
    }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(client->children.size(), 5u);
}

TEST_F(SessionTest, CommandsThatNameNothingFailAndChangeNothing) {
    using namespace desktop;
    ClickCommand click;
    // Handles are printed in decimal: 0xFFF0 is 65520.
    click.hwnd = 0xFFF0;
    EXPECT_EQ(Run(click), "click: no window #65520");
    DragCommand drag;
    drag.hwnd = 0xFFF0;
    EXPECT_EQ(Run(drag), "drag: no window #65520");
    EXPECT_EQ(Run(AnswerCommand{Button::Ok}), "answer: no open message box has a button OK");
    EXPECT_EQ(Run(FileDialogCommand{std::nullopt}), "filedialog: no open-file dialog is open");
    // Each path breaks a different rule. The first is brought to C:\WINDOWS before the check and
    // turns out to be a folder; the second contains a parent step; the third has a name of 17
    // characters where DOS allows 8; the last uses a drive that SetUp does not map.
    struct BadPath {
        const char* path;
        const char* error;
    } badPaths[] = {
        {"c:/windows", "start: C:\\WINDOWS is a folder, not a program"},
        {"C:\\..\\PROGMAN.EXE", "start: C:\\..\\PROGMAN.EXE is not a valid DOS path"},
        {"C:\\LONGER-THAN-EIGHT.EXE", "start: C:\\LONGER-THAN-EIGHT.EXE is not a valid DOS path"},
        {"Q:\\PROGMAN.EXE", "start: Q:\\PROGMAN.EXE: no drive Q: is mapped"},
    };
    for (const BadPath& b : badPaths)
        EXPECT_EQ(Run(StartCommand{Program::Progman, std::string(b.path), 1}), b.error);
    EXPECT_TRUE(m_session->Snapshot().tasks.empty());
    // Errors come back as the result of Execute and are not printed.
    EXPECT_EQ(Printed(), "");
}

TEST_F(SessionTest, PlatformEventsArePrintedAsTheyHappen) {
    const win16::HostEventHandlers& events = win16::HostEvents();
    ASSERT_TRUE(events.messageBox && events.dialog && events.fileDialog && events.winHelp);
    // Text arrives in Shift-JIS and is printed as UTF-8, and the flags are printed as the icon's
    // name and the list of buttons.
    events.messageBox("Kestrilon", "\x83\x81\x83\x43\x83\x93?", 0x31);  // MB_ICONEXCLAMATION | MB_OKCANCEL
    events.dialog("\x83\x41\x83\x43\x83\x52\x83\x93");
    events.fileDialog("Open", "C:\\ICONS", "", {"Icons", "*.ico"});
    events.winHelp("C:\\KESTRIL\\KESTRIL.HLP", 3, 0);
    EXPECT_EQ(Printed(),
              "msgbox \"Kestrilon\" \"メイン?\" exclamation OK,Cancel\n"
              "dialog \"アイコン\"\n"
              "filedialog \"Open\" dir=\"C:\\\\ICONS\" file=\"\" filter=\"Icons|*.ico\"\n"
              "winhelp \"C:\\\\KESTRIL\\\\KESTRIL.HLP\" index 0x00000000\n");
    // The handlers go with the session.
    m_session.reset();
    EXPECT_FALSE(win16::HostEvents().messageBox);
}

}  // namespace

namespace {

// The session sets the platform up as the options ask, and puts it back when it ends.
TEST(SessionConfig, ScreenSizeAndColourDepth) {
    fs::path dir = fs::temp_directory_path() / ("kestrilon-session-config-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::FILE* out = std::tmpfile();
    desktop::Printer printer(out);
    struct Case {
        desktop::ColorDepth depth;
        long colors;
    } cases[] = {{desktop::ColorDepth::Colors16, 16}, {desktop::ColorDepth::Colors256, 256},
                 {desktop::ColorDepth::TrueColor, win16::kTrueColor}};
    for (const Case& c : cases) {
        desktop::SessionConfig config;
        config.drives['C'] = dir;
        config.screenWidth = 800;
        config.screenHeight = 600;
        config.colors = c.depth;
        config.screenshotDir = dir;
        {
            // The session lives only inside this block, so its destructor has run before the
            // colours are checked after it.
            desktop::Session session(config, printer);
            ASSERT_EQ(session.Error(), "");
            EXPECT_EQ(win16::DisplayColors(), c.colors);
            desktop::DesktopState s = session.Snapshot();
            EXPECT_EQ(s.screenWidth, 800);
            EXPECT_EQ(s.screenHeight, 600);
            // A relative name is taken from screenshotDir, which is why the file is read back from
            // dir.
            ASSERT_EQ(session.Execute(desktop::ScreenshotCommand{"shot.png"}), "");
            win16::Surface shot;
            std::string error;
            ASSERT_TRUE(win16::ReadPng(dir / "shot.png", shot, &error)) << error;
            EXPECT_EQ(shot.width, 800);
            EXPECT_EQ(shot.height, 600);
            EXPECT_NE(session.Execute(desktop::ScreenshotCommand{"no/such/folder/shot.png"}).find("screenshot: "),
                      std::string::npos);
        }
        // The first case would pass even if nothing were put back; the 256 and true colour cases
        // show that the session does it.
        EXPECT_EQ(win16::DisplayColors(), 16);
    }
    std::fclose(out);
    fs::remove_all(dir);
}

}  // namespace
