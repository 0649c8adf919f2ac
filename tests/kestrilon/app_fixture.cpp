/*
 * Sets up and drives a whole platform for each test: a temporary folder becomes drive C, Program
 * Manager and Kestrilon are registered, and the helpers post input or commands and then run the
 * platform until it is idle. Because of that wait, a test can look at windows and files as soon as
 * such a helper returns. TearDown closes the main window if it is still open and fails the test if
 * the window stays or Kestrilon still holds platform objects.
 */
#include "app_fixture.h"

#include "res/resource.h"
#include "win16/kernel/dos.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace apptest {

void KestrilonAppTest::SetUp()
{
    win16::ResetPlatform();
    char pattern[] = "/tmp/kestrilon-app-XXXXXX";
    // mkdtemp writes the final name over the X characters, hence a writable array and not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_drive = pattern;
    std::filesystem::create_directories(m_drive / "WINDOWS");
    std::filesystem::create_directories(m_drive / "KESTRIL");
    win16::dos::MapDrive('C', m_drive);
    ASSERT_TRUE(progman::RegisterModule());
    ASSERT_TRUE(RegisterKestrilonModule());
    win16::SetTaskEndedHandler([this](int task, const std::string& module) {
        m_ended.push_back(std::to_string(task) + " " + module);
    });
}

void KestrilonAppTest::TearDown()
{
    if (HWND hwnd = MainWindow()) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        win16::RunUntilIdle();
    }
    EXPECT_FALSE(MainWindow());
    EXPECT_EQ(HeldByKestrilon(), 0) << "Kestrilon ended holding platform objects";
    // The handler holds a pointer to this fixture, so it must not outlast it.
    win16::SetTaskEndedHandler(nullptr);
    win16::ResetPlatform();
    win16::dos::UnmapAllDrives();
    std::error_code ec;
    std::filesystem::remove_all(m_drive, ec);
}

void KestrilonAppTest::StartProgman()
{
    ASSERT_NE(progman::Start(), 0);
    win16::RunUntilIdle();
}

int KestrilonAppTest::StartKestrilon(const std::string& dosPath, int cmdShow)
{
    int task = win16::StartProgram(kKestrilonModuleName, dosPath, cmdShow);
    // Not ASSERT_NE, which returns without a value and so works only in void functions.
    EXPECT_NE(task, 0);
    win16::RunUntilIdle();
    return task;
}

HWND KestrilonAppTest::MainWindow() const
{
    // The title alone is not enough, as another program may use it; the class must also begin with
    // Afx:.
    for (const win16::WindowInfo& w : win16::WindowTree())
        if (w.title == "Kestrilon" && w.className.rfind("Afx:", 0) == 0)
            return w.hwnd;
    return HWND();
}

std::vector<win16::WindowInfo> KestrilonAppTest::GroupWindows() const
{
    for (const win16::WindowInfo& w : win16::WindowTree())
        if (w.className == "Progman")
            for (const win16::WindowInfo& c : w.children)
                if (c.className == "MDIClient")
                    return c.children;
    return {};
}

void KestrilonAppTest::Press(std::initializer_list<Key> keys)
{
    for (const Key& k : keys) {
        // Alt goes down before Shift and comes up after it, so the key arrives with both held.
        if (k.alt)
            win16::PostKeyEvent(VK_MENU, true);
        if (k.shift)
            win16::PostKeyEvent(VK_SHIFT, true);
        win16::PostKeyEvent(k.vk, true);
        win16::PostKeyEvent(k.vk, false);
        if (k.shift)
            win16::PostKeyEvent(VK_SHIFT, false);
        if (k.alt)
            win16::PostKeyEvent(VK_MENU, false);
        win16::RunUntilIdle();
    }
}

void KestrilonAppTest::Command(WORD id)
{
    HWND hwnd = MainWindow();
    ASSERT_TRUE(hwnd);
    PostMessage(hwnd, WM_COMMAND, id, 0);
    win16::RunUntilIdle();
}

std::optional<std::string> KestrilonAppTest::ReadDriveFile(const std::string& relative) const
{
    std::ifstream in(m_drive / relative, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file gives an empty string, not nullopt: streaming nothing only sets a fail bit on
    // bytes, which does not affect str().
    bytes << in.rdbuf();
    return bytes.str();
}

void KestrilonAppTest::WriteDriveFile(const std::string& relative, const std::string& bytes) const
{
    std::filesystem::create_directories((m_drive / relative).parent_path());
    std::ofstream(m_drive / relative, std::ios::binary) << bytes;
}

long KestrilonAppTest::HeldByKestrilon() const
{
    long total = 0;
    for (int kind = 0; kind < win16::kHeldKinds; ++kind)
        total += win16::HeldBy(kKestrilonModuleName, win16::Held(kind));
    return total;
}

}  // namespace apptest
