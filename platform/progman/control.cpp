// The host's actions on Program Manager, carried out in Program Manager's own task.
//
// The host thread queues an action and posts WM_PM_CONTROL to Program Manager's main
// window; Program Manager takes the oldest action from the queue when it handles the
// message, does it with the messages a user's command would cause, and leaves its result
// in the action. Only one task or the host runs at a time, so the queue needs no lock.
#include "platform/progman/control.h"

#include "platform/progman/progman.h"
#include "platform/progman/saved_groups.h"
#include "platform/progman/res/resources.h"
#include "progman_icons.h"
#include "win16/host.h"

#include <deque>
#include <memory>

namespace progman {
namespace {

enum class Action { New, Close, Rename, Minimize, Restore, Arrange, Exit };

struct Request {
    Action action = Action::New;
    std::string title;
    std::string newTitle;
    int k = 1;
    bool minimized = false;
    bool done = false;
    bool result = false;
    bool abandoned = false;  // the host stopped waiting: do nothing when it comes
};

std::deque<std::shared_ptr<Request>>& Queue() {
    static std::deque<std::shared_ptr<Request>> queue;
    return queue;
}

bool Run(Request request) {
    HWND main = FindWindow(kMainClass, nullptr);
    if (!main)
        return false;
    auto shared = std::make_shared<Request>(std::move(request));
    Queue().push_back(shared);
    if (!PostMessage(main, WM_PM_CONTROL, 0, 0)) {
        Queue().pop_back();
        return false;
    }
    win16::RunUntilIdle();
    if (!shared->done) {
        // Program Manager did not get to it (it is held in a modal loop, or it ended).
        shared->abandoned = true;
        return false;
    }
    return shared->result;
}

bool Perform(HWND hwndMain, Request& r) {
    HWND client = ClientWindow();
    if (!client)
        return false;
    switch (r.action) {
    case Action::New:
        return bool(CreateGroup(r.title, r.minimized));
    case Action::Arrange:
        SendMessage(client, WM_MDIICONARRANGE, 0, 0);
        return true;
    case Action::Exit:
        // Program Manager ends without the end-Windows question that its Close asks.
        DestroyWindow(hwndMain);
        return true;
    default:
        break;
    }
    HWND group = FindGroup(r.title, r.k);
    if (!group)
        return false;
    switch (r.action) {
    case Action::Close:  // File > Delete: the group window goes, and its group file
        DeletingGroup(group);
        SendMessage(client, WM_MDIDESTROY, group.value(), 0);
        break;
    case Action::Rename:  // File > Properties with a new description
        if (Group* g = GroupOf(group)) {
            g->data.title = r.newTitle;
            MarkChanged(*g);
        }
        SetWindowText(group, r.newTitle.c_str());
        break;
    case Action::Minimize:  // the minimise button
        SendMessage(group, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case Action::Restore:
        SendMessage(client, WM_MDIRESTORE, group.value(), 0);
        break;
    default:
        break;
    }
    return true;
}

}  // namespace

void RunQueuedControl(HWND hwndMain) {
    // Actions the host gave up on (their message came too late, or went to a Program
    // Manager that has ended) are dropped; at most one live action waits at any time.
    auto& queue = Queue();
    while (!queue.empty() && queue.front()->abandoned)
        queue.pop_front();
    if (queue.empty())
        return;
    std::shared_ptr<Request> request = queue.front();
    queue.pop_front();
    request->result = Perform(hwndMain, *request);
    request->done = true;
}

bool RegisterModule() {
    win16::ModuleDesc desc;
    desc.name = kModuleName;
    desc.winMain = &WinMain;
    desc.resources = ProgmanIconResources();
    for (win16::Resource& resource : ProgmanResources())
        desc.resources.push_back(std::move(resource));
    return win16::RegisterModule(std::move(desc));
}

int Start(int cmdShow) { return win16::StartProgram(kModuleName, kDefaultPath, cmdShow); }

bool NewGroup(const std::string& title, bool minimized) {
    Request r;
    r.action = Action::New;
    r.title = title;
    r.minimized = minimized;
    return Run(std::move(r));
}

namespace {
bool OnGroup(Action action, const std::string& title, int k, const std::string& newTitle = {}) {
    if (k < 1)
        return false;
    Request r;
    r.action = action;
    r.title = title;
    r.k = k;
    r.newTitle = newTitle;
    return Run(std::move(r));
}
}  // namespace

bool CloseGroup(const std::string& title, int k) { return OnGroup(Action::Close, title, k); }
bool RenameGroup(const std::string& title, const std::string& newTitle, int k) {
    return OnGroup(Action::Rename, title, k, newTitle);
}
bool MinimizeGroup(const std::string& title, int k) { return OnGroup(Action::Minimize, title, k); }
bool RestoreGroup(const std::string& title, int k) { return OnGroup(Action::Restore, title, k); }

bool ArrangeIcons() {
    Request r;
    r.action = Action::Arrange;
    return Run(std::move(r));
}

bool Exit() {
    Request r;
    r.action = Action::Exit;
    return Run(std::move(r));
}

}  // namespace progman
