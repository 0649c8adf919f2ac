// Inside the Program Manager stand-in: its names, private messages and group records.
#pragma once

#include "platform/progman/program_item.h"
#include "win16/win16.h"

#include <string>
#include <vector>

namespace progman {

inline constexpr char kMainClass[] = "Progman";
inline constexpr char kGroupClass[] = "PMGroup";
inline constexpr char kIniFile[] = "PROGMAN.INI";
// "プログラム マネージャ"
inline constexpr char kMainTitle[] =
    "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80 \x83\x7d\x83\x6c\x81\x5b\x83\x57\x83\x83";

// The client's id among the main window's children, and the first group window's id.
inline constexpr UINT kClientId = 1;
inline constexpr UINT kFirstGroupId = 100;

// A queued action of the host is waiting (control.cpp).
inline constexpr UINT WM_PM_CONTROL = WM_USER + 0x100;

// The kinds of program item icon Program Manager draws.
enum class ItemIcon { Files, Control, Print, Dos, Notes, Paint, Calc, Clock, Calendar, Terminal,
                      Cards, Reversi, Puzzle, Count };

struct StandardItem {
    std::string caption;  // code page 932
    ItemIcon icon;
};

struct InitialGroup {
    std::string title;
    bool minimized = false;
};

// The four groups of a new installation, the first one open.
std::vector<InitialGroup> DefaultGroups();
// The groups of PROGMAN.INI ("[Groups]", "GroupN=TITLE", by N); empty when it lists none.
std::vector<InitialGroup> GroupsFromIni();
// The items a group of that title shows (those of a default group, none for others).
std::vector<StandardItem> ItemsFor(const std::string& title);

// Icons made from Program Manager's built-in pictures, held by the calling module (used
// where the module's resources carry no icon of that kind).
HICON CreateGroupIcon();
HICON CreateMainIcon();
HICON CreateItemIcon(ItemIcon kind);

// Performs the oldest queued host action in the running Program Manager (control.cpp).
void RunQueuedControl(HWND hwndMain);
// Group actions control.cpp asks of the running Program Manager (progman.cpp).
HWND CreateGroup(const std::string& title, bool minimized);
// The k-th (from 1) group window of that title in creation order, 0 when there is none.
HWND FindGroup(const std::string& title, int k);
HWND ClientWindow();

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

}  // namespace progman
