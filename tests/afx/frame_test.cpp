// CFrameWnd in a running program: creation with a menu, the pane's layout, the command
// route to the application, menu items greyed for want of a handler, accelerators, and the
// close of the main window down to the end of the program.
#include "afx_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using afxtest::AppTrace;
using afxtest::ID_APP_ONLY;
using afxtest::ID_FRAME_AND_APP;

constexpr UINT ID_FRAME_ONLY = 0x8100;
constexpr UINT ID_NOBODY = 0x8103;
constexpr UINT ID_CLOSE_INSIDE = 0x8104;
constexpr WORD IDR_TEST = 2;

std::string g_trace;

void Trace(const std::string& s) { g_trace += s + " "; }

std::string Hex(UINT v) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", v);
    return text;
}

struct FrameEvents {
    bool deleted = false;
    bool mainClearedAtDelete = false;
    bool popupHiddenAtDestroy = false;
    bool bottomAtDestroy = false;
    HWND popup;
};
FrameEvents g_events;

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    ~CTestFrame() override {
        g_events.deleted = true;
        g_events.mainClearedAtDelete = AfxGetApp() && AfxGetApp()->m_pMainWnd == nullptr;
        Trace("deleted");
    }
    bool m_bFailCreate = false;
    bool m_bMakePane = false;
    CWnd m_pane;  // made with an empty rectangle, as a program makes its pane
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        Trace("create");
        if (m_bMakePane)
            m_pane.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                            HMENU(WORD(AFX_IDW_PANE_FIRST)), nullptr);
        return m_bFailCreate ? -1 : 0;
    }
    void OnShowWindow(BOOL bShow, UINT nStatus) {
        CFrameWnd::OnShowWindow(bShow, nStatus);
        Trace("show(" + std::to_string(bShow) + "," + std::to_string(nStatus) + ")");
    }
    void OnDestroy() {
        Trace("destroy");
        if (g_events.popup)
            g_events.popupHiddenAtDestroy = !::IsWindowVisible(g_events.popup);
        g_events.bottomAtDestroy = ::GetWindow(m_hWnd, GW_HWNDLAST) == m_hWnd;
        CFrameWnd::OnDestroy();
    }
    void OnFrameOnly() { Trace("frame(" + Hex(ID_FRAME_ONLY) + ")"); }
    // A handler during which the window is closed, as a modal dialog's command may find
    // its frame gone when the dialog returns; it still reads its own members afterwards.
    void OnCloseInside() {
        SendMessage(WM_CLOSE);
        Trace(m_bMakePane ? "after-close(pane)" : "after-close");
    }
    void OnFrameAndApp() { Trace("frame(" + Hex(ID_FRAME_AND_APP) + ")"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_COMMAND(ID_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_FRAME_AND_APP, OnFrameAndApp)
    ON_COMMAND(ID_CLOSE_INSIDE, OnCloseInside)
END_MESSAGE_MAP()

void ResetEvents() {
    g_trace.clear();
    g_events = FrameEvents();
}

// The test's main frame, made as a program makes it: `new`, stored as the main window
// before its window exists, created with the default rectangle.
CTestFrame* NewMainFrame(LPCSTR menuName = nullptr, bool failCreate = false, bool makePane = false) {
    auto* frame = new CTestFrame;
    frame->m_bFailCreate = failCreate;
    frame->m_bMakePane = makePane;
    AfxGetApp()->m_pMainWnd = frame;
    if (!frame->Create(AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                       nullptr, menuName))
        return nullptr;
    return frame;
}

// A menu of one popup: items for each kind of handler, a separator, and an item that
// starts greyed although the frame handles it.
std::vector<win16::MenuItemTemplate> TestMenu() {
    win16::MenuItemTemplate popup;
    popup.flags = MF_POPUP;
    popup.text = "Test";
    popup.items = {
        {0, WORD(ID_FRAME_ONLY), "Frame", {}},
        {0, WORD(ID_APP_ONLY), "App", {}},
        {0, 0, "", {}},
        {0, WORD(ID_NOBODY), "Nobody", {}},
        {MF_GRAYED, WORD(ID_FRAME_AND_APP), "Both", {}},
    };
    return {popup};
}

TEST(CFrameWnd, RuntimeClassAndDefaultRectangle) {
    EXPECT_STREQ(RUNTIME_CLASS(CTestFrame)->m_lpszClassName, "CTestFrame");
    EXPECT_TRUE(RUNTIME_CLASS(CTestFrame)->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)));
    CObject* made = RUNTIME_CLASS(CTestFrame)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    delete made;
    EXPECT_EQ(CFrameWnd::rectDefault.left, CW_USEDEFAULT);
    EXPECT_EQ(CFrameWnd::rectDefault.top, CW_USEDEFAULT);
    EXPECT_EQ(CFrameWnd::rectDefault.right, 0);
    EXPECT_EQ(CFrameWnd::rectDefault.bottom, 0);
}

// Commands go to the frame's map, then to the application's; the frame's handler hides the
// application's of the same command.
TEST(CFrameWnd, CommandsRouteFromTheFrameToTheApplication) {
    struct Case {
        UINT id;
        const char* frameTrace;
        const char* appTrace;
    };
    const Case cases[] = {
        {ID_FRAME_ONLY, "frame(8100) ", ""},
        {ID_FRAME_AND_APP, "frame(8102) ", ""},
        {ID_APP_ONLY, "", "app(8101) "},
        {ID_NOBODY, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.id));
        afxtest::ResetWithModule();
        ResetEvents();
        std::string frameTrace;
        BOOL queryEndSession = FALSE;
        afxtest::SetBody([&] {
            CTestFrame* frame = NewMainFrame();
            if (!frame)
                return FALSE;
            g_trace.clear();
            frame->SendMessage(WM_COMMAND, WPARAM(c.id), 0);
            frameTrace = g_trace;
            queryEndSession = BOOL(frame->SendMessage(WM_QUERYENDSESSION));
            frame->DestroyWindow();
            return FALSE;
        });
        afxtest::Start();
        EXPECT_EQ(frameTrace, c.frameTrace);
        EXPECT_EQ(AppTrace(), c.appTrace);
        EXPECT_TRUE(queryEndSession);  // the frame agrees to the end of the session
        EXPECT_TRUE(g_events.deleted);
        EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Window), 0);
    }
}

// The pane fills the client area after every size change but minimising.
TEST(CFrameWnd, PaneFillsTheClientArea) {
    afxtest::ResetWithModule();
    ResetEvents();
    struct Seen {
        RECT client, pane;
    };
    std::vector<Seen> seen;
    RECT paneBeforeMinimise{}, paneWhileMinimised{};
    afxtest::SetBody([&] {
        CTestFrame* frame = NewMainFrame(nullptr, false, true);
        if (!frame)
            return FALSE;
        CWnd& pane = frame->m_pane;
        auto record = [&] {
            Seen s;
            frame->GetClientRect(&s.client);
            pane.GetWindowRect(&s.pane);
            ::ScreenToClient(frame->m_hWnd, reinterpret_cast<POINT*>(&s.pane.left));
            ::ScreenToClient(frame->m_hWnd, reinterpret_cast<POINT*>(&s.pane.right));
            seen.push_back(s);
        };
        record();  // laid out by the size change at creation
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(10, 20, 300, 200);
        record();
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        record();
        frame->ShowWindow(SW_RESTORE);
        pane.GetWindowRect(&paneBeforeMinimise);
        frame->ShowWindow(SW_SHOWMINIMIZED);
        pane.GetWindowRect(&paneWhileMinimised);
        frame->ShowWindow(SW_RESTORE);
        record();
        frame->DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        const RECT& c = seen[i].client;
        const RECT& p = seen[i].pane;
        EXPECT_GT(c.right, 0);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.right, c.right);
        EXPECT_EQ(p.bottom, c.bottom);
    }
    EXPECT_EQ(seen[1].client.right, seen[1].pane.right);
    EXPECT_NE(seen[0].client.right, seen[1].client.right);  // the move changed the size
    // Minimised, the pane keeps the size it had.
    EXPECT_EQ(paneWhileMinimised.right - paneWhileMinimised.left,
              paneBeforeMinimise.right - paneBeforeMinimise.left);
    EXPECT_EQ(paneWhileMinimised.bottom - paneWhileMinimised.top,
              paneBeforeMinimise.bottom - paneBeforeMinimise.top);
    EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Window), 0);
}

// Before a popup opens the frame enables the items that some map of the route handles and
// greys the others; separators and the system menu are left alone.
TEST(CFrameWnd, InitMenuPopupGreysItemsWithoutHandler) {
    afxtest::ResetWithModule({afxtest::MenuResource(IDR_TEST, TestMenu())});
    ResetEvents();
    std::vector<UINT> states, sysStates;
    BOOL created = FALSE;
    afxtest::SetBody([&] {
        CTestFrame* frame = NewMainFrame(MAKEINTRESOURCE(IDR_TEST));
        created = frame != nullptr;
        if (!frame)
            return FALSE;
        HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
        auto stateOf = [&] {
            std::vector<UINT> s;
            for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
                s.push_back(::GetMenuState(popup, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
            return s;
        };
        // Told it is the system menu, the frame changes nothing.
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(popup.value()), MAKELPARAM(0, TRUE));
        sysStates = stateOf();
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(popup.value()), MAKELPARAM(0, FALSE));
        states = stateOf();
        frame->DestroyWindow();
        return FALSE;
    });
    afxtest::Start();
    ASSERT_TRUE(created);
    const std::vector<UINT> asLoaded = {0, 0, 0, 0, MF_GRAYED};
    EXPECT_EQ(sysStates, asLoaded);
    //                                  frame app separator nobody both
    const std::vector<UINT> expected = {0, 0, 0, MF_GRAYED, 0};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Menu), 0);
    EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Window), 0);
}

// The frame's accelerators are translated by the message loop; a key whose command has no
// handler finds its item greyed and sends nothing.
TEST(CFrameWnd, AcceleratorsReachTheRouteUnlessGreyed) {
    afxtest::ResetWithModule({
        afxtest::MenuResource(IDR_TEST, TestMenu()),
        afxtest::AccelResource(IDR_TEST, {{FVIRTKEY | FNOINVERT, VK_F2, WORD(ID_FRAME_ONLY)},
                                          {FVIRTKEY | FNOINVERT, VK_F3, WORD(ID_APP_ONLY)},
                                          {FVIRTKEY | FNOINVERT, VK_F4, WORD(ID_NOBODY)}}),
    });
    ResetEvents();
    BOOL loaded = FALSE, missingLoaded = TRUE;
    HWND hFrame;
    afxtest::SetBody([&] {
        CTestFrame* frame = NewMainFrame(MAKEINTRESOURCE(IDR_TEST));
        if (!frame)
            return FALSE;
        missingLoaded = frame->LoadAccelTable(MAKEINTRESOURCE(77));
        loaded = frame->LoadAccelTable(MAKEINTRESOURCE(IDR_TEST));
        frame->ShowWindow(SW_SHOWNORMAL);
        hFrame = frame->m_hWnd;
        return TRUE;
    });
    afxtest::Start();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(missingLoaded);
    ASSERT_EQ(::GetFocus(), hFrame);
    for (WORD vk : {VK_F2, VK_F3, VK_F4}) {
        win16::PostKeyEvent(vk, true);
        win16::PostKeyEvent(vk, false);
        win16::RunUntilIdle();
    }
    EXPECT_EQ(g_trace, "create show(1,0) frame(8100) ");
    EXPECT_EQ(AppTrace(), "app(8101) ");
    ::PostMessage(hFrame, WM_CLOSE, 0, 0);
    win16::RunUntilIdle();
    EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
}

// Closing the main window: hidden first (the program sees the hide as any other), its popups
// hidden, moved to the bottom, destroyed; then the object is deleted, the application
// forgets it and the message loop ends. ID_APP_EXIT goes the same way.
TEST(CFrameWnd, CloseHidesThenDestroysAndEndsTheProgram) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {{"WM_CLOSE", WM_CLOSE, 0},
                          {"ID_APP_EXIT", WM_COMMAND, ID_APP_EXIT},
                          // The object outlives the window until its handler has returned.
                          {"inside a handler", WM_COMMAND, ID_CLOSE_INSIDE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        afxtest::ResetWithModule();
        ResetEvents();
        HWND hFrame;
        afxtest::SetBody([&] {
            CTestFrame* frame = NewMainFrame();
            if (!frame)
                return FALSE;
            frame->ShowWindow(SW_SHOWNORMAL);
            // Another top-level window below the frame, and a popup the frame owns.
            ::ShowWindow(::CreateWindow(AfxRegisterWndClass(0), "Other", WS_OVERLAPPED, 0, 0, 50, 50,
                                        HWND(), HMENU(), AfxGetInstanceHandle(), nullptr),
                         SW_SHOWNOACTIVATE);
            frame->BringWindowToTop();
            g_events.popup = ::CreateWindow(AfxRegisterWndClass(0), "Popup", WS_POPUP | WS_VISIBLE, 0,
                                            0, 50, 50, frame->m_hWnd, HMENU(), AfxGetInstanceHandle(),
                                            nullptr);
            hFrame = frame->m_hWnd;
            g_trace.clear();
            return TRUE;
        });
        int task = afxtest::Start();
        ASSERT_TRUE(afxtest::EndedTasks().empty());
        ::PostMessage(hFrame, c.message, c.wParam, 0);
        win16::RunUntilIdle();
        EXPECT_EQ(g_trace, c.wParam == ID_CLOSE_INSIDE ? "show(0,0) destroy after-close deleted "
                                                       : "show(0,0) destroy deleted ");
        EXPECT_TRUE(g_events.popupHiddenAtDestroy);
        EXPECT_TRUE(g_events.bottomAtDestroy);
        EXPECT_TRUE(g_events.deleted);
        EXPECT_TRUE(g_events.mainClearedAtDelete);
        EXPECT_FALSE(::IsWindow(hFrame));
        EXPECT_EQ(afxtest::EndedTasks(), std::vector<int>{task});
    }
}

// Alt+F4 in the pane: the pane's key reaches the frame (WM_SYSCOMMAND SC_CLOSE), which
// closes and, once the handlers have returned, deletes itself and with it the pane object,
// whose own handler of the key was still running when the frame's returned.
TEST(CFrameWnd, ClosedFromItsPaneTheFrameGoesAfterThePanesHandlerReturned) {
    afxtest::ResetWithModule();
    ResetEvents();
    HWND hFrame, hPane;
    afxtest::SetBody([&] {
        CTestFrame* frame = NewMainFrame(nullptr, false, true);
        if (!frame)
            return FALSE;
        frame->ShowWindow(SW_SHOWNORMAL);
        hFrame = frame->m_hWnd;
        hPane = frame->m_pane.m_hWnd;
        g_trace.clear();
        return TRUE;
    });
    int task = afxtest::Start();
    ASSERT_TRUE(hPane);
    ::PostMessage(hPane, WM_SYSKEYDOWN, VK_F4, LPARAM(1) | (LPARAM(1) << 29));
    win16::RunUntilIdle();
    EXPECT_EQ(g_trace, "show(0,0) destroy deleted ");
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(afxtest::EndedTasks(), std::vector<int>{task});
}

// A creation that fails, whether OnCreate refuses it or no window can be made at all (no
// such menu, no such class): Create says FALSE, no window or menu is left, the frame is
// deleted and the application no longer names it as its main window.
TEST(CFrameWnd, FailedCreationDeletesTheFrameAndItsMenu) {
    struct Case {
        const char* name;
        LPCSTR className;  // null: the framework's class
        WORD menu;
        bool failCreate;
        const char* trace;
    };
    const Case cases[] = {
        {"OnCreate fails", nullptr, IDR_TEST, true, "create destroy deleted "},
        {"no such menu", nullptr, 77, false, "deleted "},
        {"no such class", "NoSuchClass", IDR_TEST, false, "deleted "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        afxtest::ResetWithModule({afxtest::MenuResource(IDR_TEST, TestMenu())});
        ResetEvents();
        BOOL created = TRUE;
        bool mainCleared = false;
        afxtest::SetBody([&] {
            auto* frame = new CTestFrame;
            frame->m_bFailCreate = c.failCreate;
            AfxGetApp()->m_pMainWnd = frame;
            created = frame->Create(c.className ? c.className : AfxRegisterWndClass(0), "Frame",
                                    WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                                    MAKEINTRESOURCE(c.menu));
            mainCleared = AfxGetApp()->m_pMainWnd == nullptr;
            return FALSE;
        });
        afxtest::Start();
        EXPECT_FALSE(created);
        EXPECT_TRUE(mainCleared);
        EXPECT_TRUE(g_events.deleted);
        EXPECT_EQ(g_trace, c.trace);
        EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Menu), 0);
        EXPECT_EQ(win16::HeldBy("AFXTEST", win16::Held::Window), 0);
        EXPECT_EQ(afxtest::EndedTasks().size(), 1u);
    }
}

}  // namespace
