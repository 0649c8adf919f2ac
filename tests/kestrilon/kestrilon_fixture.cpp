/*
 * Runs the programs under test on an emulated Win16 desktop whose drive C is a fresh temporary
 * directory, and reads the desktop's state back for the tests. SetUp resets the platform, maps the
 * drive and registers both programs; a test then starts the programs it needs, and each start runs
 * the desktop until it is idle. The queries walk the platform's window, class and atom tables
 * afresh on each call, so a result is a snapshot that later messages can outdate. TearDown closes
 * the harness program first and takes the drive away last.
 */
#include "kestrilon_fixture.h"


#include "win16/gdi/icon_object.h"
#include "win16/gdi/screen.h"

#include <algorithm>
#include <cstdlib>

namespace kestest {

const std::string kMain = "\x83\x81\x83\x43\x83\x93";
const std::string kAccessories = "\x83\x41\x83\x4e\x83\x5a\x83\x54\x83\x8a";
const std::string kGames = "\x83\x51\x81\x5b\x83\x80";
const std::string kStartup = "\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x41\x83\x62\x83\x76";

// The opaque pixels of the icon at (x, y) of the screen match the icon's own colours.
::testing::AssertionResult ShowsIcon(HICON icon, int x, int y)
{
    const win16::IconObject* object = win16::GetIconObject(icon);
    if (!object)
        return ::testing::AssertionFailure() << "no icon " << icon.value();
    const win16::IconImage& image = object->image;
    const win16::Surface& screen = win16::Screen();
    int opaque = 0;
    for (int row = 0; row < image.height; ++row)
        for (int col = 0; col < image.width; ++col) {
            // Mask and colours are stored row by row: in an image 32 wide, column 3 of row 2 is at
            // 2 * 32 + 3 = 67.
            std::size_t i = std::size_t(row) * image.width + col;
            // Where the mask is set or alpha is below 0xFF the background may show through, so
            // there is no fixed colour to compare.
            if (image.mask[i] != 0 || (image.color[i] >> 24) != 0xFF)
                continue;
            ++opaque;
            std::uint32_t want = image.color[i] & 0xFFFFFF;
            std::uint32_t got = screen.At(x + col, y + row) & 0xFFFFFF;
            if (want != got)
                return ::testing::AssertionFailure()
                       << "pixel (" << col << ", " << row << ") is " << std::hex << got << ", the icon has " << want;
        }
    // Without this check a wholly transparent icon would match whatever the screen shows.
    if (opaque == 0)
        return ::testing::AssertionFailure() << "the icon has no opaque pixel";
    return ::testing::AssertionSuccess();
}

void KestrilonTest::SetUp()
{
    win16::ResetPlatform();
    char pattern[] = "/tmp/kestrilon-test-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern has to be a writable array and is copied to
    // m_drive only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_drive = pattern;
    std::filesystem::create_directories(m_drive / "WINDOWS");
    win16::dos::MapDrive('C', m_drive);
    ASSERT_TRUE(progman::RegisterModule());
    ASSERT_TRUE(RegisterTestProgram());
    win16::SetTaskEndedHandler([this](int task, const std::string& module) {
        m_ended.push_back(std::to_string(task) + " " + module);
    });
}

void KestrilonTest::TearDown()
{
    // The program ends the way it does for a user, releasing what it holds.
    if (HWND hwnd = MainWindow()) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        win16::RunUntilIdle();
    }
    EXPECT_FALSE(MainWindow());
    // The handler captures this fixture, so it has to go while the fixture still exists.
    win16::SetTaskEndedHandler(nullptr);
    win16::ResetPlatform();
    win16::dos::UnmapAllDrives();
    std::error_code ec;
    std::filesystem::remove_all(m_drive, ec);
}

void KestrilonTest::StartProgman()
{
    ASSERT_NE(progman::Start(), 0);
    win16::RunUntilIdle();
}

void KestrilonTest::StartKestrilon()
{
    ASSERT_NE(win16::StartProgram("KESTRIL", "C:\\KESTRIL\\KESTRIL.EXE", SW_SHOWNORMAL), 0);
    win16::RunUntilIdle();
    // InKestrilon needs the main window, so the desktop runs first; m_events therefore holds
    // nothing from the start-up.
    InKestrilon([this](CTestMainWnd& w) { w.m_pEvents = &m_events; });
}

void KestrilonTest::InKestrilon(const std::function<void(CTestMainWnd&)>& fn)
{
    HWND hwnd = MainWindow();
    // A fatal assertion leaves only this helper, not the calling test: fn is skipped and variables
    // it was to set keep their old values.
    ASSERT_TRUE(hwnd) << "the program's main window is gone";
    RunInProgram(hwnd, fn);
}

HWND KestrilonTest::MainWindow() const
{
    return FindTestMainWindow();
}

HWND KestrilonTest::Client() const
{
    for (const win16::WindowInfo& w : win16::WindowTree())
        if (w.className == "Progman")
            for (const win16::WindowInfo& c : w.children)
                if (c.className == "MDIClient")
                    return c.hwnd;
    return HWND();
}

std::vector<GroupInfo> KestrilonTest::Groups() const
{
    std::vector<GroupInfo> groups;
    HWND client = Client();
    if (!client)
        return groups;
    for (const win16::WindowInfo& g : win16::DescribeWindow(client).children)
        if (g.className == "PMGroup")
            groups.push_back({g.hwnd, g.title});
    return groups;
}

HWND KestrilonTest::Group(const std::string& title, int k) const
{
    // Handles grow with creation order, which z-order does not keep.
    std::vector<HWND> found;
    for (const GroupInfo& g : Groups())
        if (g.title == title)
            found.push_back(g.hwnd);
    std::sort(found.begin(), found.end());
    // With two windows of one title, k = 2 gives the later one, while k = 0 or 3 gives a null
    // handle.
    return k >= 1 && k <= int(found.size()) ? found[k - 1] : HWND();
}

HICON KestrilonTest::ClassIcon() const
{
    for (const win16::ClassInfo& c : win16::Classes())
        if (c.name == "PMGroup")
            return c.icon;
    // Null means either that PMGroup is not registered or that its class has no icon; callers
    // cannot tell which.
    return HICON();
}

int KestrilonTest::AtomCount(const std::string& name) const
{
    for (const win16::AtomInfo& a : win16::Atoms())
        if (a.name == name)
            return a.count;
    return 0;
}

long KestrilonTest::Held(const std::string& module, win16::Held kind) const
{
    return win16::HeldBy(module, kind);
}

std::vector<KestrilonTest::Item> KestrilonTest::Items()
{
    std::vector<Item> items;
    InKestrilon([&](CTestMainWnd& w) {
        for (int i = 0; i < w.m_list.GetCount(); i++) {
            CString title;
            w.m_list.GetTitle(i, title);
            items.push_back({std::string(LPCSTR(title)), w.m_list.GetEntry(i)->m_windows.GetSize()});
        }
    });
    return items;
}

}  // namespace kestest
