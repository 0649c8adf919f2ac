// The Program Manager stand-in as the host and Kestrilon see it: its windows, its groups,
// the messages its client window gets, and what it leaves behind when it ends.
#include "platform/progman/control.h"
#include "platform/progman/progman.h"
#include "scratch_drive.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/accounting.h"
#include "win16/kernel/dos.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Titles in code page 932.
const std::string kMain = "\x83\x81\x83\x43\x83\x93";
const std::string kAccessories = "\x83\x41\x83\x4e\x83\x5a\x83\x54\x83\x8a";
const std::string kGames = "\x83\x51\x81\x5b\x83\x80";
const std::string kStartup = "\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x41\x83\x62\x83\x76";

// One message a window procedure of Program Manager's task was called with.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool hwndAlive;      // the window named by LOWORD(lParam) (WM_PARENTNOTIFY) exists
    int groupsAlive;     // group windows that existed at that moment (WM_DESTROY)
};

class ProgmanTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        ASSERT_TRUE(progman::RegisterModule());
        win16::SetTaskEndedHandler([this](int task, const std::string& module) {
            m_ended.push_back(std::to_string(task) + " " + module);
        });
    }
    void TearDown() override {
        StopRecording();
        win16::SetTaskEndedHandler(nullptr);
        win16::ResetPlatform();
    }

    int StartProgman() {
        int task = progman::Start();
        win16::RunUntilIdle();
        return task;
    }

    void WriteIni(const std::string& text) {
        std::ofstream(m_drive.path() / "WINDOWS" / "PROGMAN.INI", std::ios::binary) << text;
    }

    static win16::WindowInfo Main() {
        for (const win16::WindowInfo& w : win16::WindowTree())
            if (w.className == "Progman")
                return w;
        return {};
    }
    static win16::WindowInfo Client() {
        for (const win16::WindowInfo& c : Main().children)
            if (c.className == "MDIClient")
                return c;
        return {};
    }
    // The group windows by id, which is their creation order while none was destroyed.
    static std::vector<win16::WindowInfo> Groups() {
        std::vector<win16::WindowInfo> groups;
        for (const win16::WindowInfo& g : Client().children)
            if (g.className == "PMGroup")
                groups.push_back(g);
        std::sort(groups.begin(), groups.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        return groups;
    }
    static HWND ClientWindowOf() { return Client().hwnd; }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& g : Groups())
            titles.push_back(g.title);
        return titles;
    }
    static HWND GroupNamed(const std::string& title) {
        for (const auto& g : Groups())
            if (g.title == title)
                return g.hwnd;
        return HWND();
    }

    // Records the messages Program Manager's client and group windows are called with.
    void Record() {
        m_client = Client().hwnd;
        m_cookie = win16::AddTraceHook([this](const win16::TraceEvent& e) {
            if (e.kind != win16::TraceEvent::Kind::Call)
                return;
            if (e.message != WM_CREATE && e.message != WM_DESTROY && e.message != WM_PARENTNOTIFY &&
                e.message != WM_NCDESTROY)
                return;
            char name[16] = {};
            GetClassName(e.hwnd, name, sizeof name);
            if (e.hwnd != m_client && std::string(name) != "PMGroup")
                return;
            int alive = 0;
            for (HWND g : m_knownGroups)
                alive += IsWindow(g) ? 1 : 0;
            HWND named = HWND(LOWORD(e.lParam));
            m_seen.push_back(Seen{e.hwnd, e.message, e.wParam, e.lParam,
                                  e.message == WM_PARENTNOTIFY && bool(IsWindow(named)), alive});
        });
    }
    void StopRecording() {
        if (m_cookie) {
            win16::RemoveTraceHook(m_cookie);
            m_cookie = 0;
        }
    }

    harness::ScratchDrive m_drive{"progman-test"};
    std::vector<std::string> m_ended;
    int m_cookie = 0;
    HWND m_client;
    std::vector<HWND> m_knownGroups;
    std::vector<Seen> m_seen;
};

TEST_F(ProgmanTest, StartsWithTheFourStandardGroupsInItsMdiClient) {
    ASSERT_NE(StartProgman(), 0);
    win16::WindowInfo main = Main();
    ASSERT_TRUE(main.hwnd);
    EXPECT_EQ(main.title, progman::kMainTitle);
    EXPECT_EQ(main.title, "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x20\x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83");
    EXPECT_TRUE(main.visible);
    EXPECT_EQ(HWND(FindWindow("Progman", nullptr)), main.hwnd);
    ASSERT_TRUE(Client().hwnd);

    std::vector<win16::WindowInfo> groups = Groups();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(Titles(), (std::vector<std::string>{kMain, kAccessories, kGames, kStartup}));
    // Main opens restored, the others as icons.
    EXPECT_FALSE(groups[0].iconic);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(groups[i].iconic) << i;
    for (const auto& g : groups) {
        EXPECT_TRUE(g.visible);
        EXPECT_EQ(g.task, main.task);
        EXPECT_EQ(g.wndprocModule, "PROGMAN");
        EXPECT_EQ(GetWindowLong(g.hwnd, GWL_WNDPROC), GetWindowLong(groups[0].hwnd, GWL_WNDPROC));
    }
    // The group class carries Program Manager's own icon.
    bool found = false;
    for (const win16::ClassInfo& c : win16::Classes())
        if (c.name == "PMGroup") {
            found = true;
            EXPECT_EQ(c.module, "PROGMAN");
            EXPECT_TRUE(c.icon);
            EXPECT_EQ(HICON(GetClassWord(groups[0].hwnd, GCW_HICON)), c.icon);
        }
    EXPECT_TRUE(found);
}

TEST_F(ProgmanTest, ReadsItsGroupsFromProgmanIni) {
    // By number, not by line; keys without a number or a title are no groups.
    WriteIni("[Settings]\r\nGroup9=Wrong\r\n[Groups]\r\nGroup2=Second\r\ngroup1=First\r\n"
             "Other=Nothing\r\nGroup3=\r\nGroup10=\x83\x51\x81\x5b\x83\x80\r\n");
    ASSERT_NE(StartProgman(), 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"First", "Second", kGames}));
    std::vector<win16::WindowInfo> groups = Groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_FALSE(groups[0].iconic);
    EXPECT_TRUE(groups[1].iconic);
}

TEST_F(ProgmanTest, AnIniWithoutGroupsGivesTheStandardOnes) {
    WriteIni("[Settings]\r\nAutoArrange=1\r\n");
    ASSERT_NE(StartProgman(), 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{kMain, kAccessories, kGames, kStartup}));
}

TEST_F(ProgmanTest, EveryGroupCreatedOrClosedIsNotifiedToTheClientWhileItExists) {
    ASSERT_NE(StartProgman(), 0);
    Record();
    ASSERT_TRUE(progman::NewGroup("New", false));
    HWND created = GroupNamed("New");
    ASSERT_TRUE(created);
    m_knownGroups = {created};
    ASSERT_TRUE(progman::CloseGroup("New"));
    EXPECT_FALSE(IsWindow(created));
    StopRecording();

    // Creation: the group's WM_CREATE, then the client's notice naming it. Destruction: the
    // notice while the group still exists, then the group's WM_DESTROY and WM_NCDESTROY.
    std::vector<std::string> got;
    for (const Seen& s : m_seen) {
        std::string who = s.hwnd == m_client ? "client " : s.hwnd == created ? "group " : "other ";
        std::string what = win16::MessageName(s.message);
        if (s.message == WM_PARENTNOTIFY) {
            what += "(" + win16::MessageName(s.wParam) + ")";
            EXPECT_EQ(HWND(LOWORD(s.lParam)), created);
            EXPECT_TRUE(s.hwndAlive) << "notice for a window that is gone";
        }
        got.push_back(who + what);
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "group WM_CREATE", "client WM_PARENTNOTIFY(WM_CREATE)",
                       "client WM_PARENTNOTIFY(WM_DESTROY)", "group WM_DESTROY",
                       "group WM_NCDESTROY"}));
}

TEST_F(ProgmanTest, ActsOnTheKthGroupOfATitleAndRefusesTitlesThatNameNone) {
    ASSERT_NE(StartProgman(), 0);
    ASSERT_TRUE(progman::NewGroup("Twin", false));
    ASSERT_TRUE(progman::NewGroup("Twin", true));
    std::vector<win16::WindowInfo> groups = Groups();
    ASSERT_EQ(groups.size(), 6u);
    HWND first = groups[4].hwnd, second = groups[5].hwnd;
    EXPECT_FALSE(groups[4].iconic);
    EXPECT_TRUE(groups[5].iconic);

    struct Case {
        const char* what;
        bool (*action)();
        bool result;
    };
    const Case cases[] = {
        {"minimise the first Twin", [] { return progman::MinimizeGroup("Twin", 1); }, true},
        {"restore the second Twin", [] { return progman::RestoreGroup("Twin", 2); }, true},
        {"rename the second Twin", [] { return progman::RenameGroup("Twin", "Other", 2); }, true},
        {"no third Twin", [] { return progman::MinimizeGroup("Twin", 3); }, false},
        {"k of 0", [] { return progman::RestoreGroup("Twin", 0); }, false},
        {"unknown title", [] { return progman::CloseGroup("Nothing"); }, false},
        {"a title differing in case", [] { return progman::CloseGroup("twin"); }, false},
        {"a renamed title is gone", [] { return progman::RenameGroup("Twin", "X", 2); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.action(), c.result) << c.what;

    EXPECT_TRUE(IsIconic(first));
    EXPECT_FALSE(IsIconic(second));
    // Restored, the second Twin became the active group, on top of the others.
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(GetWindow(Client().hwnd, GW_CHILD), second);
    EXPECT_EQ(win16::DescribeWindow(second).title, "Other");
    EXPECT_EQ(win16::DescribeWindow(first).title, "Twin");
    EXPECT_EQ(Groups().size(), 6u);  // nothing was closed by the refused calls

    ASSERT_TRUE(progman::CloseGroup("Other"));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(IsWindow(first));
}

TEST_F(ProgmanTest, ArrangeLinesTheIconsUpAlongTheBottomOfTheClient) {
    ASSERT_NE(StartProgman(), 0);
    // Main goes to the first free cell, after the three icons it started with.
    ASSERT_TRUE(progman::MinimizeGroup(kMain));
    ASSERT_TRUE(progman::ArrangeIcons());
    win16::WindowInfo client = Client();
    std::vector<POINT> corners;
    for (const auto& g : Groups()) {
        ASSERT_TRUE(g.iconic);
        EXPECT_EQ(g.rect.right - g.rect.left, 36);
        EXPECT_EQ(g.rect.bottom - g.rect.top, 36);
        corners.push_back(POINT{INT16(g.rect.left - client.client.left),
                                INT16(g.rect.top - client.client.top)});
    }
    // Four cells in the bottom row from the left, each SM_CXICONSPACING wide.
    std::sort(corners.begin(), corners.end(), [](POINT a, POINT b) { return a.x < b.x; });
    int height = client.client.bottom - client.client.top;
    int cx = GetSystemMetrics(SM_CXICONSPACING), cy = GetSystemMetrics(SM_CYICONSPACING);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_GE(corners[0].x, 0);
    EXPECT_LE(corners[0].x + 36, cx);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i].x, corners[0].x + int(i) * cx) << i;
        EXPECT_EQ(corners[i].y, corners[0].y) << i;
    }
    EXPECT_GE(corners[0].y, height - cy);
    EXPECT_LE(corners[0].y + 36, height);
}

TEST_F(ProgmanTest, EndingDestroysTheClientBeforeItsGroupsAndLeavesNothingHeld) {
    int task = StartProgman();
    ASSERT_NE(task, 0);
    for (const auto& g : Groups())
        m_knownGroups.push_back(g.hwnd);
    ASSERT_EQ(m_knownGroups.size(), 4u);
    Record();
    ASSERT_TRUE(progman::Exit());
    StopRecording();

    // The client's WM_DESTROY comes while all four groups exist, before any of theirs.
    std::size_t clientDestroy = m_seen.size();
    for (std::size_t i = 0; i < m_seen.size(); ++i)
        if (m_seen[i].hwnd == m_client && m_seen[i].message == WM_DESTROY) {
            clientDestroy = i;
            break;
        }
    ASSERT_LT(clientDestroy, m_seen.size());
    EXPECT_EQ(m_seen[clientDestroy].groupsAlive, 4);
    int groupDestroys = 0;
    for (std::size_t i = 0; i < m_seen.size(); ++i)
        if (m_seen[i].hwnd != m_client && m_seen[i].message == WM_DESTROY) {
            ++groupDestroys;
            EXPECT_GT(i, clientDestroy);
        }
    EXPECT_EQ(groupDestroys, 4);

    EXPECT_EQ(m_ended, (std::vector<std::string>{std::to_string(task) + " PROGMAN"}));
    EXPECT_FALSE(FindWindow("Progman", nullptr));
    for (win16::Held kind : {win16::Held::Window, win16::Held::Icon, win16::Held::Property,
                             win16::Held::Atom, win16::Held::GdiObject})
        EXPECT_EQ(win16::HeldBy("PROGMAN", kind), 0) << win16::HeldName(kind);
    // Nothing answers any more.
    EXPECT_FALSE(progman::NewGroup("Late", false));
    EXPECT_FALSE(progman::ArrangeIcons());
}

TEST_F(ProgmanTest, ASecondStartEndsAndLeavesTheFirstRunning) {
    int first = StartProgman();
    int second = StartProgman();
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_EQ(m_ended, (std::vector<std::string>{std::to_string(second) + " PROGMAN"}));
    int mains = 0;
    for (const auto& w : win16::WindowTree())
        mains += w.className == "Progman" ? 1 : 0;
    EXPECT_EQ(mains, 1);
    EXPECT_EQ(Groups().size(), 4u);
}

// What Kestrilon relies on: all group windows share one class icon; while it is none,
// a minimised group window is drawn by its own procedure (WM_ERASEBKGND and WM_PAINT),
// otherwise the platform draws the class icon (WM_ICONERASEBKGND, WM_PAINTICON).
TEST_F(ProgmanTest, WithoutAClassIconAMinimisedGroupIsLeftToItsProcedure) {
    ASSERT_NE(StartProgman(), 0);
    HWND games = GroupNamed(kGames);
    ASSERT_TRUE(IsIconic(games));
    std::vector<UINT> seen;
    int cookie = win16::AddTraceHook([&](const win16::TraceEvent& e) {
        if (e.kind == win16::TraceEvent::Kind::Call && e.hwnd == games &&
            (e.message == WM_ERASEBKGND || e.message == WM_PAINT || e.message == WM_ICONERASEBKGND ||
             e.message == WM_PAINTICON))
            seen.push_back(e.message);
    });
    WORD icon = SetClassWord(games, GCW_HICON, 0);
    EXPECT_NE(icon, 0);
    EXPECT_EQ(GetClassWord(GroupNamed(kStartup), GCW_HICON), 0);  // one class for all
    InvalidateRect(games, nullptr, TRUE);
    win16::RunUntilIdle();
    std::vector<UINT> without = seen;
    seen.clear();
    SetClassWord(games, GCW_HICON, icon);
    InvalidateRect(games, nullptr, TRUE);
    win16::RunUntilIdle();
    win16::RemoveTraceHook(cookie);
    EXPECT_EQ(without, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(seen, (std::vector<UINT>{WM_PAINTICON, WM_ICONERASEBKGND}));
}

// Ctrl+F6 goes on to the next group window and Ctrl+F4 closes the active one to an icon,
// through Program Manager's message loop (TranslateMDISysAccel); F6 alone does neither.
// Closing never deletes a group.
TEST_F(ProgmanTest, ControlF6AndControlF4ActOnTheActiveGroup) {
    ASSERT_NE(StartProgman(), 0);
    HWND main = GroupNamed(kMain);
    ASSERT_EQ(GetFocus(), main);
    auto press = [](std::initializer_list<WORD> keys) {
        for (WORD k : keys)
            win16::PostKeyEvent(k, true);
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            win16::PostKeyEvent(*it, false);
        win16::RunUntilIdle();
    };
    press({VK_F6});
    EXPECT_EQ(GetFocus(), main);
    press({VK_CONTROL, VK_F6});
    HWND next = GetFocus();
    EXPECT_NE(next, main);
    EXPECT_EQ(win16::DescribeWindow(next).className, "PMGroup");
    SendMessage(ClientWindowOf(), WM_MDIRESTORE, next.value(), 0);
    win16::RunUntilIdle();
    ASSERT_FALSE(IsIconic(next));
    ASSERT_EQ(GetFocus(), next);
    press({VK_CONTROL, VK_F4});
    EXPECT_TRUE(IsWindow(next));
    EXPECT_TRUE(IsIconic(next));
    EXPECT_EQ(Groups().size(), 4u);
    EXPECT_TRUE(IsWindow(main));
}

// Pixels of the screen in a rectangle of a window's client area that are not white (the
// group window's background, COLOR_WINDOW).
int InkIn(const win16::WindowInfo& w, int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ink += (win16::Screen().At(w.client.left + x, w.client.top + y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

TEST_F(ProgmanTest, ARestoredGroupShowsItsProgramItems) {
    ASSERT_NE(StartProgman(), 0);
    win16::WindowInfo main = Groups()[0];
    ASSERT_FALSE(main.iconic);
    int width = main.client.right - main.client.left;
    ASSERT_GE(width, 96);
    ASSERT_GE(main.client.bottom - main.client.top, 2 * 72);
    // Items sit in rows of cells 96 wide and 72 high: the icon centred at the top of its
    // cell ((96 - 32) / 2, 4), the caption under it. Main has five items (the fifth is
    // Kestrilon); a sixth cell stays blank.
    int perRow = width / 96;
    for (int cell = 0; cell < 6; ++cell) {
        int x = (cell % perRow) * 96, y = (cell / perRow) * 72;
        int icon = InkIn(main, x + 32, y + 4, x + 64, y + 36);
        int caption = InkIn(main, x, y + 38, x + 96, y + 72);
        if (cell < 5) {
            EXPECT_GT(icon, 100) << "icon " << cell;
            EXPECT_GT(caption, 10) << "caption " << cell;
        } else {
            EXPECT_EQ(icon + caption, 0) << "cell " << cell;
        }
    }
    // A new group has no items and shows nothing but its background.
    ASSERT_TRUE(progman::NewGroup("Empty", false));
    win16::WindowInfo empty = win16::DescribeWindow(GroupNamed("Empty"));
    EXPECT_EQ(InkIn(empty, 0, 0, 96, 72), 0);
}

}  // namespace
