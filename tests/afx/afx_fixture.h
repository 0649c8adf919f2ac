// Runs framework code inside a program task of the platform, as a program of the
// framework runs: a module whose WinMain is the framework's, with one application object
// per instance whose InitInstance runs the test's code.
#pragma once

#include "afx/afxwin.h"
#include "win16/kernel/accounting.h"
#include "win16/host.h"
#include "win16/user/resource_formats.h"

#include <functional>
#include <string>
#include <vector>

namespace afxtest {

// What InitInstance does in the instance that runs it; TRUE keeps the program running
// (its message loop runs until its main window is destroyed).
using Body = std::function<BOOL()>;
void SetBody(Body body);

// A fresh platform with the test module registered (resources optional).
void ResetWithModule(std::vector<win16::Resource> resources = {});
// Starts an instance from that DOS path and runs the platform until idle; the task number.
int Start(const std::string& dosPath = "C:\\AFXTEST\\AFXTEST.EXE");
// Tasks of the test module that ended since ResetWithModule, in order.
const std::vector<int>& EndedTasks();

// What the test module still holds of the platform's objects, as "windows=1 gdi=2"; empty
// when it holds nothing.
std::string Leftovers();

// A string table resource holding one string.
win16::Resource StringTable(UINT id, const std::string& text);
// A menu and an accelerator table resource with that number.
win16::Resource MenuResource(WORD id, const std::vector<win16::MenuItemTemplate>& items);
win16::Resource AccelResource(WORD id, const std::vector<win16::AccelEntry>& entries);
win16::Resource DialogResource(WORD id, const win16::DialogTemplate& dialog);

// Maps C: to a fresh folder with C:\WINDOWS, holding C:\WINDOWS\WINHELP.EXE when asked,
// so that the platform's WinHelp starts (or fails to start) its help program: a quiet one,
// that takes every request and shows nothing.
void MapTestDrive(bool withHelpProgram);

// Commands that the test application's own map handles: each appends "app(XXXX)" (the
// command in hexadecimal) to AppTrace(). The application's map also holds ID_APP_EXIT (the
// framework's), and the help commands as a program binds them.
constexpr UINT ID_APP_ONLY = 0x8101;
constexpr UINT ID_FRAME_AND_APP = 0x8102;
std::string& AppTrace();
// Whether the application's map is seen to handle ID_HELP (it is, unless a test says not).
void SetAppHandlesHelp(bool handles);

// Records what the platform tells the host: message boxes as "msgbox(CAPTION|TEXT|STYLE)"
// and help calls as "winhelp(FILE|COMMAND|DATA)", style, command and data in hexadecimal.
std::vector<std::string>& HostTrace();

}  // namespace afxtest
