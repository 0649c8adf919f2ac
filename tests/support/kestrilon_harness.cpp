/*
 * Builds a windowed test program and lets host code act inside its task. CTestApp::InitInstance
 * creates the main window, whose OnCreate makes the list, attaches the link and then loads the
 * groups; OnDestroy saves before it detaches and then ends the message loop. RunInProgram posts
 * the address of a function, and OnRunTest calls it with the window.
 */
#include "kestrilon_harness.h"

#include "res/resources.h"
#include "win16/host.h"

namespace kestest {

BEGIN_MESSAGE_MAP(CTestMainWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_GROUPCREATED, OnGroupCreated)
    ON_MESSAGE(WM_GROUPDESTROYED, OnGroupDestroyed)
    ON_MESSAGE(WM_RUNTEST, OnRunTest)
END_MESSAGE_MAP()

int CTestMainWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_list.CreatePane(this);
    if (!m_link.AttachProgman())
        return -1;
    m_list.LoadGroups();
    return 0;
}

void CTestMainWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && m_list.m_hWnd)
        m_list.MoveWindow(0, 0, cx, cy);
}

void CTestMainWnd::OnClose()
{
    if (m_pEvents)
        m_pEvents->push_back("main WM_CLOSE");
    DestroyWindow();
}

void CTestMainWnd::OnDestroy()
{
    m_list.SaveGroups();
    m_link.DetachProgman();
    if (m_pEvents)
        m_pEvents->push_back("main detached");
    CWnd::OnDestroy();
    PostQuitMessage(0);
}

void CTestMainWnd::PostNcDestroy()
{
    AfxGetApp()->m_pMainWnd = nullptr;
    // The window object was made with new in InitInstance and owns itself; this is its last call,
    // so nothing may touch it afterwards.
    delete this;
}

LRESULT CTestMainWnd::OnGroupCreated(WPARAM wParam, LPARAM)
{
    m_list.AddGroupWindow(HWND(wParam));
    return 0;
}

LRESULT CTestMainWnd::OnGroupDestroyed(WPARAM wParam, LPARAM)
{
    m_list.RemoveGroupWindow(HWND(wParam));
    return 0;
}

LRESULT CTestMainWnd::OnRunTest(WPARAM, LPARAM lParam)
{
    (*reinterpret_cast<const std::function<void(CTestMainWnd&)>*>(lParam))(*this);
    return 0;
}

BOOL CTestApp::InitInstance()
{
    CTestMainWnd* pWnd = new CTestMainWnd;
    m_pMainWnd = pWnd;
    LPCSTR lpszClass = AfxRegisterWndClass(0);
    if (!pWnd->CreateEx(0, lpszClass, "Test main window", WS_OVERLAPPEDWINDOW, 20, 20, 200, 300,
                        HWND(), HMENU())) {
        // No delete here: a failed CreateEx, as when OnCreate returns -1, ends in PostNcDestroy,
        // which has already freed pWnd and cleared m_pMainWnd.
        return FALSE;
    }
    // Left hidden, so that it covers none of Program Manager's windows.
    return TRUE;
}

AFX_APP_ENTRY(CTestApp, theTestApp, TestKestrilWinMain)

bool RegisterTestProgram()
{
    win16::ModuleDesc desc;
    desc.name = "KESTRIL";
    desc.resources = KestrilonModuleResources();
    desc.winMain = TestKestrilWinMain;
    return win16::RegisterModule(std::move(desc));
}

void RunInProgram(HWND hwnd, const std::function<void(CTestMainWnd&)>& fn)
{
    // Only the address travels, so `fn` must live until OnRunTest has run; RunUntilIdle handles
    // the posted message before this returns.
    PostMessage(hwnd, WM_RUNTEST, 0, reinterpret_cast<LPARAM>(&fn));
    win16::RunUntilIdle();
}

HWND FindTestMainWindow()
{
    for (const win16::WindowInfo& w : win16::WindowTree())
        if (w.title == "Test main window")
            return w.hwnd;
    return HWND();
}

}  // namespace kestest
