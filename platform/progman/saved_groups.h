// The running Program Manager's side of its saved groups: what its start, its changes and
// its end do with PROGMAN.INI and the group files (the files themselves: group_store.h).
// One store per instance, as the data segment of Windows 3.1 keeps one.
#pragma once

#include "platform/progman/group_store.h"

#include <functional>
#include <string>
#include <vector>

namespace progman {

// The groups to open at the start: those PROGMAN.INI lists, or, when it lists none (and no
// listed file failed), `standard()`, taken as saved as they are. Each listed file that
// cannot be read is reported in a message box owned by `owner` and left as it is.
std::vector<ProgramGroup> LoadSavedGroups(HWND owner,
                                          const std::function<ProgramGroup(const std::string&)>& titled,
                                          const std::function<std::vector<ProgramGroup>()>& standard);
// A group the user deleted: its entry and its file go.
void DeleteSavedGroup(const ProgramGroup& group);

struct OpenGroup {
    HWND hwnd;
    ProgramGroup* group;
};
// The end of Program Manager (its window closing, or the session ending). With the
// options' saveSettings: the windows' places into the group files, Order= (the active
// group last) and the main window's place; the options themselves always.
void SaveAtEnd(HWND main, const std::vector<OpenGroup>& groups, HWND active, const Options& options);

// ---- The hooks of the running Program Manager (its groups: progman.h) -----------------
// Its start: the main window put where it was saved (the show command to use is the
// result), then the options read and the groups opened.
int PlaceMainWindow(HWND main, int cmdShow);
void OpenSavedGroups(HWND main);
// After every message it handled: groups and options that changed are written.
void SyncSavedGroups(UINT message);
// The group window is being deleted by the user (File > Delete, the host's pm close).
void DeletingGroup(HWND hwndGroup);
// Its end: the window closing, or the session ending.
void SaveProgmanAtEnd(HWND main);

// The place of a group window as its group file keeps it (client coordinates of the MDI
// client); false for a window that is gone.
bool PlacementOf(HWND hwnd, GroupPlacement& placement);

}  // namespace progman
