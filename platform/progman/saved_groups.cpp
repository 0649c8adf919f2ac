// Program Manager's start, changes and end as they touch PROGMAN.INI and the group files.
#include "platform/progman/saved_groups.h"

#include "platform/progman/progman.h"
#include "win16/kernel/instance.h"

#include <cstdio>
#include <cstdlib>

namespace progman {

namespace {

win16::Global<GroupStore> g_store;
win16::Global<bool> g_ended;  // the end was saved: nothing is written after it

}  // namespace

std::vector<ProgramGroup> LoadSavedGroups(HWND owner,
                                          const std::function<ProgramGroup(const std::string&)>& titled,
                                          const std::function<std::vector<ProgramGroup>()>& standard) {
    std::vector<GroupLoadProblem> problems;
    std::vector<ProgramGroup> groups = g_store->Load(problems, titled);
    for (const GroupLoadProblem& problem : problems)
        MessageBox(owner, GroupProblemText(problem).c_str(), kMainTitle, MB_OK | MB_ICONEXCLAMATION);
    if (groups.empty() && problems.empty() && standard) {
        groups = standard();
        for (ProgramGroup& group : groups)
            g_store->Adopt(group);
    }
    return groups;
}

void DeleteSavedGroup(const ProgramGroup& group) { g_store->Delete(group); }

bool PlacementOf(HWND hwnd, GroupPlacement& placement) {
    WINDOWPLACEMENT wp;
    if (!IsWindow(hwnd) || !GetWindowPlacement(hwnd, &wp))
        return false;
    placement.showCmd = IsIconic(hwnd) ? SW_SHOWMINIMIZED : IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.normal = wp.rcNormalPosition;
    placement.iconPosition = wp.ptMinPosition;
    if (IsIconic(hwnd)) {
        // Where the icon is now, also after it was dragged.
        RECT rect;
        GetWindowRect(hwnd, &rect);
        POINT at{rect.left, rect.top};
        ScreenToClient(GetParent(hwnd), &at);
        placement.iconPosition = at;
    }
    return true;
}

void SaveAtEnd(HWND main, const std::vector<OpenGroup>& groups, HWND active, const Options& options) {
    GroupStore::WriteOptions(options);
    std::vector<ProgramGroup*> all;
    for (const OpenGroup& open : groups)
        all.push_back(open.group);
    if (!options.saveSettings) {
        for (ProgramGroup* group : all)
            g_store->SaveIfChanged(*group, false, true);
        WritePrivateProfileString(nullptr, nullptr, nullptr, kIniFile);
        return;
    }
    std::vector<const ProgramGroup*> order;
    const ProgramGroup* last = nullptr;
    for (const OpenGroup& open : groups) {
        PlacementOf(open.hwnd, open.group->placement);
        g_store->SaveIfChanged(*open.group, true, true);
        if (open.hwnd == active)
            last = open.group;
        else
            order.push_back(open.group);
    }
    if (last)
        order.push_back(last);
    g_store->WriteOrder(order);
    WINDOWPLACEMENT wp;
    if (main && IsWindow(main) && GetWindowPlacement(main, &wp))
        GroupStore::WriteWindow(wp.rcNormalPosition, IsIconic(main) ? SW_SHOWMINIMIZED
                                                     : IsZoomed(main) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // Now, not when the task next yields: at the end of the session there is no next time.
    WritePrivateProfileString(nullptr, nullptr, nullptr, kIniFile);
}

// ---- The running Program Manager ----------------------------------------------------------

int PlaceMainWindow(HWND main, int cmdShow) {
    RECT rect;
    int show = SW_SHOWNORMAL;
    if (!GroupStore::ReadWindow(rect, show))
        return cmdShow;
    MoveWindow(main, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    // Saved maximised, it opens maximised; saved minimised, it opens as it is asked to.
    return show == SW_SHOWMAXIMIZED && cmdShow == SW_SHOWNORMAL ? SW_SHOWMAXIMIZED : cmdShow;
}

void OpenSavedGroups(HWND main) {
    CurrentOptions() = GroupStore::ReadOptions();
    std::vector<ProgramGroup> groups = LoadSavedGroups(main, &GroupTitled, &StandardGroups);
    for (ProgramGroup& group : groups) {
        const GroupPlacement placement = group.placement;
        HWND hwnd = CreateGroup(std::move(group), placement.showCmd == SW_SHOWMINIMIZED);
        if (!hwnd)
            continue;
        // Where its icon was: the platform's next free place otherwise.
        WINDOWPLACEMENT wp;
        if (IsIconic(hwnd) && placement.iconPosition != POINT{-1, -1} && GetWindowPlacement(hwnd, &wp)) {
            wp.flags = WPF_SETMINPOSITION;
            wp.ptMinPosition = placement.iconPosition;
            wp.showCmd = SW_SHOWMINNOACTIVE;
            SetWindowPlacement(hwnd, &wp);
        }
        if (placement.showCmd == SW_SHOWMAXIMIZED)
            SendMessage(ClientWindow(), WM_MDIMAXIMIZE, hwnd.value(), 0);
    }
}

void SyncSavedGroups(UINT message) {
    // Painting and the mouse's moves change no group; they come in floods.
    if (message == WM_PAINT || message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_TIMER)
        return;
    if (g_ended.get() || !MainWindow())
        return;
    // Only marked groups: comparing every group after every message made each message cost
    // as much as the number of groups.
    for (auto& group : Groups()) {
        if (group->changed) {
            if (group->hwnd && IsWindow(group->hwnd) && g_store->SaveIfChanged(group->data))
                group->changed = false;
        }
#ifndef NDEBUG
        else if (group->hwnd && IsWindow(group->hwnd) && !g_store->Holds(group->data)) {
            // A change made without MarkChanged would never reach the disk.
            std::fprintf(stderr, "progman: group \"%s\" changed without MarkChanged\n", group->data.title.c_str());
            std::abort();
        }
#endif
    }
    g_store->SaveOptionsIfChanged(CurrentOptions());
}

void DeletingGroup(HWND hwndGroup) {
    if (Group* group = GroupOf(hwndGroup))
        DeleteSavedGroup(group->data);
}

void SaveProgmanAtEnd(HWND main) {
    if (g_ended.get())
        return;
    std::vector<OpenGroup> open;
    for (auto& group : Groups())
        if (group->hwnd && IsWindow(group->hwnd))
            open.push_back(OpenGroup{group->hwnd, &group->data});
    const Group* active = ActiveGroup();
    SaveAtEnd(main, open, active ? active->hwnd : HWND(), CurrentOptions());
    g_ended = true;
}

}  // namespace progman
