// The application object: one per instance, start-up values, the message loop and its end.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct InstanceSeen {
    CWinApp* app = nullptr;
    HINSTANCE instance;
    HINSTANCE appInstance;
    HINSTANCE prevInstance;
    int cmdShow = -1;
    std::string title, exeName, profile, help;
    HWND mainWnd;
    bool otherMainIsForeign = false;
};

TEST(CWinApp, StartUpValuesFromTheExecutablesPath) {
    struct Case {
        const char* path;
        bool titleString;
        const char* title;
        const char* exeName;
        const char* profile;
        const char* help;
    };
    const Case cases[] = {
        {"C:\\KESTRIL\\KESTRIL.EXE", true, "Kestrilon", "KESTRIL", "KESTRIL.INI", "C:\\KESTRIL\\KESTRIL.HLP"},
        {"C:\\OTHER\\NAME.EXE", true, "Kestrilon", "NAME", "NAME.INI", "C:\\OTHER\\NAME.HLP"},
        {"C:\\OTHER\\NAME.EXE", false, "NAME", "NAME", "NAME.INI", "C:\\OTHER\\NAME.HLP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<win16::Resource> resources;
        if (c.titleString)
            resources.push_back(afxtest::StringTable(AFX_IDS_APP_TITLE, "Kestrilon"));
        afxtest::ResetWithModule(resources);
        InstanceSeen seen;
        afxtest::SetBody([&seen] {
            CWinApp* app = AfxGetApp();
            seen.title = app->m_pszAppName;
            seen.exeName = app->m_pszExeName;
            seen.profile = app->m_pszProfileName;
            seen.help = app->m_pszHelpFilePath;
            seen.cmdShow = app->m_nCmdShow;
            return FALSE;
        });
        afxtest::Start(c.path);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.exeName, c.exeName);
        EXPECT_EQ(seen.profile, c.profile);
        EXPECT_EQ(seen.help, c.help);
        EXPECT_EQ(seen.cmdShow, SW_SHOWNORMAL);
    }
}

TEST(CString, LoadStringReadsTheProgramsTable) {
    afxtest::ResetWithModule({afxtest::StringTable(2048, "\x83\x76\x83\x8D"),  // katakana bytes
                              afxtest::StringTable(2, "Kestrilon")});
    struct {
        BOOL found2048 = FALSE, found2 = FALSE, missing = TRUE;
        std::string s2048, s2, sMissing = "x";
    } seen;
    afxtest::SetBody([&seen] {
        CString s;
        seen.found2048 = s.LoadString(2048);
        seen.s2048 = static_cast<LPCSTR>(s);
        seen.found2 = s.LoadString(2);
        seen.s2 = static_cast<LPCSTR>(s);
        seen.missing = s.LoadString(2049);
        seen.sMissing = static_cast<LPCSTR>(s);
        return FALSE;
    });
    afxtest::Start();
    EXPECT_TRUE(seen.found2048);
    EXPECT_EQ(seen.s2048, "\x83\x76\x83\x8D");
    EXPECT_TRUE(seen.found2);
    EXPECT_EQ(seen.s2, "Kestrilon");
    EXPECT_FALSE(seen.missing);
    EXPECT_EQ(seen.sMissing, "");
}

// The framework's own strings are found as if they were the program's; a program's string
// of the same number wins.
TEST(CString, LoadStringFallsBackToTheFrameworksStrings) {
    const std::string kFailedToLaunchHelp =
        "\x83\x77\x83\x8b\x83\x76\x82\xcc\x8b\x4e\x93\xae\x82\xc9\x8e\xb8\x94\x73\x82\xb5"
        "\x82\xdc\x82\xb5\x82\xbd\x81\x42";
    struct Case {
        bool programHasIt;
        std::string expected;
    };
    const Case cases[] = {{false, kFailedToLaunchHelp}, {true, "own text"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programHasIt);
        std::vector<win16::Resource> resources;
        if (c.programHasIt)
            resources.push_back(afxtest::StringTable(AFX_IDP_FAILED_TO_LAUNCH_HELP, "own text"));
        afxtest::ResetWithModule(resources);
        BOOL found = FALSE;
        std::string text;
        afxtest::SetBody([&] {
            CString s;
            found = s.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
            text = static_cast<LPCSTR>(s);
            return FALSE;
        });
        afxtest::Start();
        EXPECT_TRUE(found);
        EXPECT_EQ(text, c.expected);
    }
}

// Two instances of one program, the second started while the first runs: each has its own
// application object and handle map; the second closes the first's main window, whose
// destruction ends the first instance's message loop.
TEST(CWinApp, TwoInstancesKeepTheirOwnState) {
    afxtest::ResetWithModule();
    std::vector<InstanceSeen> seen;
    int mainObjectsDeleted = 0;
    class CMain : public CWnd {
    public:
        explicit CMain(int* deleted) : m_deleted(deleted) {}
        void PostNcDestroy() override {
            ++*m_deleted;
            delete this;
        }
        int* m_deleted;
    };
    afxtest::SetBody([&seen, &mainObjectsDeleted] {
        InstanceSeen s;
        CWinApp* app = AfxGetApp();
        s.app = app;
        s.instance = AfxGetInstanceHandle();
        s.appInstance = app->m_hInstance;
        s.prevInstance = app->m_hPrevInstance;
        HWND first = ::FindWindow(AfxRegisterWndClass(0), "Main");
        if (first) {
            // Another instance runs: its window is foreign here.
            s.otherMainIsForeign = CWnd::FromHandlePermanent(first) == nullptr &&
                                   CWnd::FromHandle(first) != nullptr;
            s.mainWnd = first;
            seen.push_back(s);
            ::SendMessage(first, WM_CLOSE, 0, 0);
            return FALSE;
        }
        CMain* main = new CMain(&mainObjectsDeleted);
        app->m_pMainWnd = main;
        main->CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                       HWND(), HMENU(), nullptr);
        s.mainWnd = main->m_hWnd;
        seen.push_back(s);
        return TRUE;
    });
    int first = afxtest::Start();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(afxtest::EndedTasks().empty());  // the first runs its message loop
    int second = afxtest::Start();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].app, seen[1].app);
    EXPECT_NE(seen[0].instance, seen[1].instance);
    EXPECT_EQ(seen[0].appInstance, seen[0].instance);
    EXPECT_EQ(seen[1].appInstance, seen[1].instance);
    EXPECT_FALSE(seen[0].prevInstance);
    EXPECT_EQ(seen[1].prevInstance, seen[0].instance);
    EXPECT_TRUE(seen[1].otherMainIsForeign);
    EXPECT_EQ(seen[1].mainWnd, seen[0].mainWnd);
    // Both ended: the second at once, the first when its main window was gone.
    std::vector<int> ended = afxtest::EndedTasks();
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<int>{first, second}));
    EXPECT_EQ(mainObjectsDeleted, 1);
    EXPECT_FALSE(::IsWindow(seen[0].mainWnd));
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// Temporary objects made while a message is handled live until the program is idle: the
// message loop's idle processing deletes them, and only then.
constexpr UINT WM_PROBE = WM_USER + 7;
size_t g_tempsAtProbe;
size_t g_tempsAfterFromHandle;
HWND g_bare;  // a window without an object, in the first instance

class CProbe : public CWnd {
public:
    LRESULT OnProbe(WPARAM, LPARAM) {
        g_tempsAtProbe = AfxGetModuleState()->m_mapHWND.TemporaryCount();
        CWnd::FromHandle(g_bare);
        g_tempsAfterFromHandle = AfxGetModuleState()->m_mapHWND.TemporaryCount();
        ::DestroyWindow(g_bare);
        DestroyWindow();
        return 0;
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbe, CWnd)
    ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()

TEST(CWinApp, TemporaryObjectsLastUntilTheProgramIsIdle) {
    g_tempsAtProbe = g_tempsAfterFromHandle = 99;
    afxtest::ResetWithModule();
    afxtest::SetBody([] {
        CWinApp* app = AfxGetApp();
        HWND running = ::FindWindow(AfxRegisterWndClass(0), "Probe");
        if (running) {  // the second start pokes the first instance
            ::SendMessage(running, WM_PROBE, 0, 0);
            return FALSE;
        }
        CProbe* probe = new CProbe;
        app->m_pMainWnd = probe;
        probe->CreateEx(0, AfxRegisterWndClass(0), "Probe", WS_OVERLAPPED, 0, 0, 10, 10, HWND(),
                        HMENU(), nullptr);
        g_bare = ::CreateWindow(AfxRegisterWndClass(0), "Bare", WS_OVERLAPPED, 0, 0, 10, 10, HWND(),
                                HMENU(), AfxGetInstanceHandle(), nullptr);
        CWnd::FromHandle(g_bare);  // a temporary object made at start-up
        return TRUE;
    });
    afxtest::Start();
    afxtest::Start();
    EXPECT_EQ(g_tempsAtProbe, 0u);  // the first instance went idle in between
    EXPECT_EQ(g_tempsAfterFromHandle, 1u);
    EXPECT_EQ(afxtest::EndedTasks().size(), 2u);
    EXPECT_EQ(afxtest::Leftovers(), "");
}

// The end of the session discards the program's windows without their last messages; the
// main window's object still gets its PostNcDestroy, once.
class CSelfDeleting : public CWnd {
public:
    explicit CSelfDeleting(int* deleted) : m_deleted(deleted) {}
    void PostNcDestroy() override {
        ++*m_deleted;
        delete this;
    }
    int* m_deleted;
};

TEST(CWinApp, MainWindowObjectIsReleasedWhenTheSessionEnds) {
    int deleted = 0;
    afxtest::ResetWithModule();
    afxtest::SetBody([&deleted] {
        CSelfDeleting* main = new CSelfDeleting(&deleted);
        AfxGetApp()->m_pMainWnd = main;
        main->CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                       100, HWND(), HMENU(), nullptr);
        return TRUE;
    });
    afxtest::Start();
    EXPECT_TRUE(win16::EndSession(false));
    win16::RunUntilIdle();
    EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
    EXPECT_EQ(deleted, 1);
}

}  // namespace
