// Kestrilon's module as the platform knows it: its name, its resources and its WinMain.
#pragma once

// The program's module name; its executable is normally C:\KESTRIL\KESTRIL.EXE.
inline constexpr char kKestrilonModuleName[] = "KESTRIL";
inline constexpr char kKestrilonDefaultPath[] = "C:\\KESTRIL\\KESTRIL.EXE";

// Makes the module "KESTRIL" known to the platform; false when it is known already.
bool RegisterKestrilonModule();
