#include "afx_fixture.h"

#include "win16/controls/controls.h"

#include <cstdio>

namespace afxtest {
namespace {

Body g_body;
std::vector<int> g_ended;

std::string g_appTrace;

void AppCommand(UINT nID) {
    char text[16];
    std::snprintf(text, sizeof text, "app(%04X) ", nID);
    g_appTrace += text;
}

class CTestApp : public CWinApp {
public:
    BOOL InitInstance() override { return g_body ? g_body() : FALSE; }
    void OnAppOnly() { AppCommand(ID_APP_ONLY); }
    void OnFrameAndApp() { AppCommand(ID_FRAME_AND_APP); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
    ON_COMMAND(ID_FRAME_AND_APP, OnFrameAndApp)
END_MESSAGE_MAP()

AFX_APP_ENTRY(CTestApp, theApp, TestWinMain)

}  // namespace

void SetBody(Body body) { g_body = std::move(body); }

std::string& AppTrace() { return g_appTrace; }

void ResetWithModule(std::vector<win16::Resource> resources) {
    win16::ResetPlatform();
    // The window manager will register the built-in controls itself; a second
    // registration changes nothing.
    win16::RegisterBuiltinControls();
    g_ended.clear();
    g_appTrace.clear();
    win16::SetTaskEndedHandler([](int task, const std::string&) { g_ended.push_back(task); });
    win16::ModuleDesc module;
    module.name = "AFXTEST";
    module.resources = std::move(resources);
    module.winMain = &TestWinMain;
    win16::RegisterModule(std::move(module));
}

int Start(const std::string& dosPath) {
    int task = win16::StartProgram("AFXTEST", dosPath, SW_SHOWNORMAL);
    win16::RunUntilIdle();
    return task;
}

const std::vector<int>& EndedTasks() { return g_ended; }

std::string Leftovers() {
    std::string held;
    for (int kind = 0; kind < win16::kHeldKinds; ++kind) {
        long n = win16::HeldBy("AFXTEST", win16::Held(kind));
        if (n)
            held += std::string(held.empty() ? "" : " ") + win16::HeldName(win16::Held(kind)) + "=" +
                    std::to_string(n);
    }
    return held;
}

win16::Resource StringTable(UINT id, const std::string& text) {
    win16::Resource r;
    r.type = RT_STRING;
    r.id = WORD((id >> 4) + 1);
    for (UINT i = 0; i < 16; ++i) {
        if (i == (id & 15)) {
            r.data.push_back(BYTE(text.size()));
            r.data.insert(r.data.end(), text.begin(), text.end());
        } else {
            r.data.push_back(0);
        }
    }
    return r;
}

win16::Resource MenuResource(WORD id, const std::vector<win16::MenuItemTemplate>& items) {
    win16::Resource r;
    r.type = RT_MENU;
    r.id = id;
    r.data = win16::BuildMenuTemplate(items);
    return r;
}

win16::Resource AccelResource(WORD id, const std::vector<win16::AccelEntry>& entries) {
    win16::Resource r;
    r.type = RT_ACCELERATOR;
    r.id = id;
    r.data = win16::BuildAcceleratorTable(entries);
    return r;
}

}  // namespace afxtest
