// The application and its main window from the outside: what the running program does
// to the window tree and to its settings file when it is started again, hidden and shown,
// and when the session's end is asked for. The scenarios in tests/scenarios/kestrilon_*
// run the same program through the host; these cover what a script cannot see, such as
// the settings file in the middle of a run.
#include "app_fixture.h"

#include "kestrilon_fixture.h"
#include "res/resource.h"

namespace apptest {
namespace {

bool Contains(const std::optional<std::string>& text, const std::string& part)
{
    return text && text->find(part) != std::string::npos;
}

// ---- A program of another class whose window is titled "Kestrilon" --------------------

LRESULT CALLBACK OtherWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

int OtherWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = OtherWndProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "OtherMain";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("OtherMain", "Kestrilon", WS_OVERLAPPEDWINDOW, 300, 200, 200, 100,
                             HWND(), HMENU(), hInstance, nullptr);
    ShowWindow(hWnd, nCmdShow);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);
    return 0;
}

TEST_F(KestrilonAppTest, AWindowOfAnotherClassTitledKestrilonIsNotTakenForARunningInstance)
{
    win16::ModuleDesc other;
    other.name = "OTHER";
    other.winMain = &OtherWinMain;
    ASSERT_TRUE(win16::RegisterModule(std::move(other)));
    ASSERT_NE(win16::StartProgram("OTHER", "C:\\OTHER.EXE", SW_SHOWNORMAL), 0);
    win16::RunUntilIdle();
    StartProgman();

    StartKestrilon();

    HWND hWnd = MainWindow();
    ASSERT_TRUE(hWnd) << "the program took the other window for itself and ended";
    EXPECT_TRUE(Describe(hWnd).visible);
    EXPECT_TRUE(m_ended.empty());
    for (const win16::WindowInfo& w : win16::WindowTree())
        if (w.className == "OtherMain") {
            EXPECT_TRUE(w.visible);
            PostMessage(w.hwnd, WM_CLOSE, 0, 0);
        }
    win16::RunUntilIdle();
}

// ---- Start -----------------------------------------------------------------------------

// A minimised group shows Kestrilon's own icon, the icon of the main window's class, and
// the list is the main window's one child.
TEST_F(KestrilonAppTest, MinimisedGroupsShowTheApplicationIconOnceStarted)
{
    StartProgman();
    ASSERT_TRUE(progman::MinimizeGroup(kestest::kMain));
    StartKestrilon();
    HWND hWnd = MainWindow();
    ASSERT_TRUE(hWnd);
    win16::WindowInfo main = Describe(hWnd);
    ASSERT_EQ(main.children.size(), 1u);
    EXPECT_EQ(main.children[0].className, "LISTBOX");

    HICON appIcon;
    for (const win16::ClassInfo& c : win16::Classes())
        if (c.name == main.className)
            appIcon = c.icon;
    ASSERT_TRUE(appIcon);

    // Hidden, so that it covers nothing of Program Manager's.
    Command(ID_OPTION_HIDE);
    bool seen = false;
    for (const win16::WindowInfo& g : GroupWindows())
        if (g.title == kestest::kMain) {
            ASSERT_TRUE(g.iconic);
            EXPECT_TRUE(kestest::ShowsIcon(appIcon, g.rect.left + 2, g.rect.top + 2));
            seen = true;
        }
    EXPECT_TRUE(seen);
}

TEST_F(KestrilonAppTest, TheGroupListShowsNoScrollBarsWhileItsGroupsFit)
{
    StartProgman();
    StartKestrilon();
    HWND hWnd = MainWindow();
    ASSERT_TRUE(hWnd);
    win16::WindowInfo main = Describe(hWnd);
    ASSERT_EQ(main.children.size(), 1u);
    const win16::WindowInfo& list = main.children[0];
    ASSERT_EQ(list.className, "LISTBOX");
    ASSERT_GT(SendMessage(list.hwnd, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(list.style & (WS_VSCROLL | WS_HSCROLL), 0u);
    // The items take the list's whole width.
    EXPECT_EQ(list.client.right, list.rect.right);
    EXPECT_EQ(list.client.bottom, list.rect.bottom);
}

// ---- The end of the session -----------------------------------------------------------

TEST_F(KestrilonAppTest, AnEndOfTheSessionCalledOffSavesTheSettingsAndKeepsEverythingAttached)
{
    StartProgman();
    StartKestrilon();
    Command(ID_OPTION_HIDE);
    ASSERT_FALSE(Describe(MainWindow()).visible);

    EXPECT_FALSE(win16::EndSession(true));
    win16::RunUntilIdle();

    EXPECT_TRUE(Contains(Settings(), "Hide=1\r\n")) << Settings().value_or("(no file)");
    EXPECT_TRUE(Contains(Settings(), "Position=")) << Settings().value_or("(no file)");
    ASSERT_TRUE(MainWindow());
    std::vector<win16::WindowInfo> groups = GroupWindows();
    ASSERT_EQ(groups.size(), 4u);
    for (const win16::WindowInfo& g : groups) {
        EXPECT_EQ(g.wndprocModule, "KESTRIL") << g.title;
        EXPECT_EQ(g.props.size(), 1u) << g.title;
    }

    // Shown again by a second start, then asked again: written again, now shown.
    StartKestrilon();
    ASSERT_TRUE(Describe(MainWindow()).visible);
    EXPECT_FALSE(win16::EndSession(true));
    win16::RunUntilIdle();
    EXPECT_TRUE(Contains(Settings(), "Hide=0\r\n")) << Settings().value_or("(no file)");

    // The close hides the window first, so what it stores is "hidden".
    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_TRUE(Contains(Settings(), "Hide=1\r\n")) << Settings().value_or("(no file)");
    for (const win16::WindowInfo& g : GroupWindows()) {
        EXPECT_EQ(g.wndprocModule, "PROGMAN") << g.title;
        EXPECT_TRUE(g.props.empty()) << g.title;
    }
}

TEST_F(KestrilonAppTest, TheRealEndOfTheSessionSavesAndLeavesNothingHeld)
{
    StartProgman();
    StartKestrilon();

    EXPECT_TRUE(win16::EndSession(false));
    win16::RunUntilIdle();

    EXPECT_TRUE(Contains(Settings(), "Hide=0\r\n")) << Settings().value_or("(no file)");
    EXPECT_FALSE(MainWindow());
    EXPECT_EQ(m_ended.size(), 2u);
    EXPECT_EQ(HeldByKestrilon(), 0);
}

// Only a ShowWindow call of the window's own counts; a change because an owner was
// minimised, restored, or another window zoomed does not, nor do minimising and restoring.
TEST_F(KestrilonAppTest, OnlyAShowWindowCallChangesTheStoredHideFlag)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* stored;
    };
    const Case cases[] = {
        {"hidden by ShowWindow", WM_SHOWWINDOW, FALSE, 0, "Hide=1\r\n"},
        {"shown by ShowWindow", WM_SHOWWINDOW, TRUE, 0, "Hide=0\r\n"},
        {"owner minimised", WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING, "Hide=0\r\n"},
        {"another window zoomed", WM_SHOWWINDOW, FALSE, SW_OTHERZOOM, "Hide=0\r\n"},
        {"minimised", WM_SYSCOMMAND, SC_MINIMIZE, 0, "Hide=0\r\n"},
        {"restored", WM_SYSCOMMAND, SC_RESTORE, 0, "Hide=0\r\n"},
    };
    StartProgman();
    StartKestrilon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostMessage(MainWindow(), c.message, c.wParam, c.lParam);
        win16::RunUntilIdle();
        EXPECT_FALSE(win16::EndSession(true));
        win16::RunUntilIdle();
        EXPECT_TRUE(Contains(Settings(), c.stored)) << Settings().value_or("(no file)");
    }
}

// ---- Another name ---------------------------------------------------------------------

TEST_F(KestrilonAppTest, UnderAnotherNameTheSettingsFollowTheFileTitleAndTheLookUpDoesNot)
{
    StartProgman();
    StartKestrilon("C:\\OTHER\\NAME.EXE");
    ASSERT_TRUE(MainWindow());

    // The second start under the usual name finds the first all the same.
    Command(ID_OPTION_HIDE);
    StartKestrilon();
    EXPECT_TRUE(Describe(MainWindow()).visible);
    EXPECT_EQ(m_ended.size(), 1u);

    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_TRUE(Contains(ReadDriveFile("WINDOWS/NAME.INI"), "[Window]\r\n"));
    EXPECT_FALSE(Settings());
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// ---- The keyboard after the window opens from its icon --------------------------------

// Minimised, the window has no focus; opened again (by a double click on its icon, or by
// the system menu's Restore), the list has it back and the arrow keys move its selection
// without a click first. Enter on the icon is the accelerator of a menu item, which a
// minimised window does not carry out.
TEST_F(KestrilonAppTest, OpenedFromItsIconTheListHasTheFocusAgain)
{
    StartProgman();
    StartKestrilon();
    HWND hWndMain = MainWindow();
    HWND hWndList = GetWindow(hWndMain, GW_CHILD);
    ASSERT_TRUE(hWndList);
    ASSERT_EQ(GetFocus(), hWndList);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Restore" : "double click");
        PostMessage(hWndMain, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        win16::RunUntilIdle();
        ASSERT_TRUE(IsIconic(hWndMain));
        SetActiveWindow(hWndMain);
        win16::RunUntilIdle();
        if (byKey) {
            Press({{VK_RETURN}});
            ASSERT_TRUE(IsIconic(hWndMain));
            EXPECT_FALSE(FindWindow("#32770", nullptr));  // no icon dialog
            PostMessage(hWndMain, WM_SYSCOMMAND, SC_RESTORE, 0);
            win16::RunUntilIdle();
        } else {
            RECT rc;
            GetWindowRect(hWndMain, &rc);
            POINT pt{INT16(rc.left + 18), INT16(rc.top + 18)};
            win16::ForgetLastClick();
            for (int i = 0; i < 2; ++i) {
                win16::PostMouseButton(win16::MouseButton::Left, true, pt);
                win16::PostMouseButton(win16::MouseButton::Left, false, pt);
            }
            win16::RunUntilIdle();
        }
        ASSERT_FALSE(IsIconic(hWndMain));
        EXPECT_EQ(GetFocus(), hWndList);
        LRESULT before = SendMessage(hWndList, LB_GETCURSEL, 0, 0);
        Press({{VK_HOME}, {VK_DOWN}});
        EXPECT_EQ(SendMessage(hWndList, LB_GETCURSEL, 0, 0), 1) << "was " << before;
    }
}

}  // namespace
}  // namespace apptest
