// A small program "KESTRIL" whose plain main window stands in for Kestrilon's frame: it
// creates the group list, attaches to Program Manager and loads the saved choices, passes
// the group notifications to the list, and saves and detaches when it is destroyed. Tests
// and benchmarks run Kestrilon's registry and icon override through it.
#pragma once

#include "groups/group_list.h"
#include "progman/group_messages.h"
#include "progman/progman_link.h"

#include <functional>
#include <string>
#include <vector>

namespace kestest {

// Runs a piece of test code inside the program's own task.
#define WM_RUNTEST (WM_USER + 100)

class CTestMainWnd : public CWnd {
public:
    CTestMainWnd() : m_link(&m_list) {}

    CGroupListBox m_list;
    ProgmanLink m_link;
    std::vector<std::string>* m_pEvents = nullptr;  // what the window saw, for order checks

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void PostNcDestroy() override;
    LRESULT OnGroupCreated(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupDestroyed(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunTest(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

// Starts "KESTRIL" as a task; its main window attaches at once.
bool RegisterTestProgram();

// Runs `fn` in the program's task (its main window `hwnd`), then lets the desktop run
// until it is idle. Call from the host thread.
void RunInProgram(HWND hwnd, const std::function<void(CTestMainWnd&)>& fn);
// The stand-in main window, or 0.
HWND FindTestMainWindow();

}  // namespace kestest
