// Inside the Program Manager stand-in: its names, private messages, the live groups and
// the pieces its files share (group windows, items, commands, dialogs).
#pragma once

#include "platform/progman/program_item.h"
#include "platform/progman/settings.h"
#include "win16/win16.h"

#include <memory>
#include <string>
#include <vector>

namespace progman {

inline constexpr char kMainClass[] = "Progman";
inline constexpr char kGroupClass[] = "PMGroup";
inline constexpr char kIniFile[] = "PROGMAN.INI";
// "プログラム マネージャ"
inline constexpr char kMainTitle[] =
    "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80 \x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83";
// Program Manager's own file, whose icons the standard items show.
inline constexpr char kProgmanFile[] = "C:\\WINDOWS\\PROGMAN.EXE";

// The client's id among the main window's children, and the first group window's id.
inline constexpr UINT kClientId = 1;
inline constexpr UINT kFirstGroupId = 100;

// A queued action of the host is waiting (control.cpp).
inline constexpr UINT WM_PM_CONTROL = WM_USER + 0x100;

// A group as Program Manager runs it: its window, its contents and the selected item.
struct Group {
    HWND hwnd;
    ProgramGroup data;
    int selected = -1;  // index into data.items, -1 for none
    // Its title, file or items may differ from what its group file holds: only marked groups
    // are compared and written after a message, so a change that is not marked is lost.
    bool changed = true;
};

// Every change to a group's data goes with this mark.
inline void MarkChanged(Group& group) { group.changed = true; }

// ---- The running instance (progman.cpp) ---------------------------------------------------
HINSTANCE Instance();
HWND MainWindow();
HWND ClientWindow();
Options& CurrentOptions();
// Groups in the order of their creation.
std::vector<std::unique_ptr<Group>>& Groups();
Group* GroupOf(HWND hwnd);
// The active group window's group, or null.
Group* ActiveGroup();
// Makes a group window for `group` (its title, placement and items); 0 when none was made.
HWND CreateGroup(ProgramGroup group, bool minimized);
HWND CreateGroup(const std::string& title, bool minimized);
// The k-th (from 1) group window of that title in creation order, 0 when there is none.
HWND FindGroup(const std::string& title, int k);
// Text of a string resource.
std::string LoadText(UINT id);

// ---- Where the groups come from (groups.cpp) ----------------------------------------------
// The four groups of a new installation with their items, the first one open.
std::vector<ProgramGroup> StandardGroups();
// A group of that title: a standard group's items when it bears a standard group's title,
// else empty.
ProgramGroup GroupTitled(const std::string& title);

// ---- Program items (items.cpp) ------------------------------------------------------------
// Makes the item's icon from its icon path and index, or from its program, or Program
// Manager's default.
void LoadItemIcon(ProgramItem& item);
// Starts a command line as File > Run does; shows Program Manager's message and returns
// false when it cannot be started.
bool RunCommandLine(HWND owner, const std::string& commandLine, bool minimized);
bool StartItem(HWND owner, const ProgramItem& item);
// The program file of a command line: its first word.
std::string ProgramOf(const std::string& commandLine);
// "Ctrl+Alt+K" for a shortcut key, the text for none when 0; and back (false for text
// that names no key).
std::string HotKeyText(WORD hotKey);
bool ParseHotKey(const std::string& text, WORD* hotKey);

// ---- Group windows (group_window.cpp) -----------------------------------------------------
LRESULT CALLBACK GroupWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Cells of the item grid.
inline constexpr int kCellWidth = 96;
inline constexpr int kCellHeight = 72;
// Places every item of the group on the grid, in order, as wide as the window is.
void ArrangeItems(Group& group);
// The first free cell of the grid at the end of the group (for a new item).
POINT NextFreeCell(const Group& group);
void SelectItem(Group& group, int index);
// Adds an item to a group (at `at`, or at the next free cell) and selects it.
void AddItem(Group& group, ProgramItem item, const POINT* at = nullptr);
void RemoveItem(Group& group, int index);
// A copy of an item with an icon of its own.
ProgramItem CopyItem(const ProgramItem& item);

// ---- Menu commands (commands.cpp) ---------------------------------------------------------
void OnCommand(HWND hwndMain, UINT id);
void OnInitMenuPopup(HMENU popup);
// Checks the Options menu's items (in `menu` or one of its popups) as the options stand.
void CheckOptions(HMENU menu);
// Asks the end-Windows question; on OK the session ends.
void AskEndWindows(HWND hwndMain);

// ---- Dialogs (dialogs.cpp) ----------------------------------------------------------------
enum class NewKind { Group, Item };
bool NewDialog(HWND owner, NewKind* kind);
// Group properties: title and group file. False when cancelled.
bool GroupDialog(HWND owner, std::string* title, std::string* file);
// Item properties (the icon handle is left alone: the caller makes it anew).
bool ItemDialog(HWND owner, ProgramItem* item);
bool RunDialog(HWND owner, std::string* commandLine, bool* minimized);
// Move (copy false) or copy of an item: the index of the chosen group in Groups().
bool MoveCopyDialog(HWND owner, bool copy, const std::string& item, const std::string& from,
                    int* target);
// The icon picker: a file and the index of one of its icons.
bool IconDialog(HWND owner, std::string* file, int* index);
void AboutDialog(HWND owner);

// ---- Built-in pictures (icons.cpp) --------------------------------------------------------
HICON CreateGroupIcon();
HICON CreateMainIcon();
// Program Manager's default for an item whose file gives no icon.
HICON CreateProgramIcon();

// Performs the oldest queued host action in the running Program Manager (control.cpp).
void RunQueuedControl(HWND hwndMain);

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

}  // namespace progman
