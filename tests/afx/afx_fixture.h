// Runs framework code inside a program task of the platform, as a program of the
// framework runs: a module whose WinMain is the framework's, with one application object
// per instance whose InitInstance runs the test's code.
#pragma once

#include "afx/afxwin.h"
#include "win16/kernel/accounting.h"
#include "win16/user/platform.h"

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
// Tasks that ended since ResetWithModule, in order.
const std::vector<int>& EndedTasks();

// What the test module still holds of the platform's objects, as "windows=1 gdi=2"; empty
// when it holds nothing.
std::string Leftovers();

// A string table resource holding one string.
win16::Resource StringTable(UINT id, const std::string& text);

}  // namespace afxtest
