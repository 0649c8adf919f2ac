// The host's hold on the Program Manager stand-in: registering its module, and the actions
// that a user would take in its windows.
//
// Every action runs inside Program Manager's own task: the call queues it, posts a private
// message to Program Manager's main window and lets the platform run until it is idle, so
// Program Manager does the work from its message loop, in its own messages, exactly as it
// would for a menu command. Call these from the host thread only (never from a task).
// Each returns false when Program Manager is not running, or when no group window bears
// that title (k counts the windows of that title from 1, in the order of their creation).
#pragma once

#include <string>

namespace progman {

inline constexpr char kModuleName[] = "PROGMAN";
inline constexpr char kDefaultPath[] = "C:\\WINDOWS\\PROGMAN.EXE";

// Makes the module "PROGMAN" known to the platform; false when it is already known.
bool RegisterModule();
// Starts an instance as C:\WINDOWS\PROGMAN.EXE: the task number, 0 when it is not registered.
int Start(int cmdShow = 1);

// Titles are code page 932 byte strings.
bool NewGroup(const std::string& title, bool minimized);
bool CloseGroup(const std::string& title, int k = 1);
bool RenameGroup(const std::string& title, const std::string& newTitle, int k = 1);
bool MinimizeGroup(const std::string& title, int k = 1);
bool RestoreGroup(const std::string& title, int k = 1);
// Arranges the minimised group windows along the bottom of the client.
bool ArrangeIcons();
// Closes the main window, which ends Program Manager.
bool Exit();

}  // namespace progman
