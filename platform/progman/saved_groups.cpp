// Program Manager's start, changes and end as they touch PROGMAN.INI and the group files.
#include "platform/progman/saved_groups.h"

#include "platform/progman/progman.h"
#include "win16/kernel/instance.h"

namespace progman {

namespace {

win16::Global<GroupStore> g_store;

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

void SaveChangedGroups(const std::vector<ProgramGroup*>& groups) {
    for (ProgramGroup* group : groups)
        g_store->SaveIfChanged(*group);
}

void DeleteSavedGroup(const ProgramGroup& group) { g_store->Delete(group); }

bool PlacementOf(HWND hwnd, GroupPlacement& placement) {
    WINDOWPLACEMENT wp;
    if (!IsWindow(hwnd) || !GetWindowPlacement(hwnd, &wp))
        return false;
    placement.showCmd = IsIconic(hwnd) ? SW_SHOWMINIMIZED : IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.normal = wp.rcNormalPosition;
    placement.iconPosition = wp.ptMinPosition;
    return true;
}

void SaveAtEnd(HWND main, const std::vector<OpenGroup>& groups, HWND active, const Options& options) {
    GroupStore::WriteOptions(options);
    std::vector<ProgramGroup*> all;
    for (const OpenGroup& open : groups)
        all.push_back(open.group);
    if (!options.saveSettings) {
        SaveChangedGroups(all);
        return;
    }
    std::vector<const ProgramGroup*> order;
    const ProgramGroup* last = nullptr;
    for (const OpenGroup& open : groups) {
        PlacementOf(open.hwnd, open.group->placement);
        g_store->SaveIfChanged(*open.group, true);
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
}

}  // namespace progman
