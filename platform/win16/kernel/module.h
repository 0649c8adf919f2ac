// Programs as the platform knows them: a module (name, resources, entry point) registered
// with the platform, started as instances, each running as a task of its own.
#pragma once

#include "win16/types.h"

#include <string>
#include <vector>

namespace win16 {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

// Load options of a resource, as an NE file's resource table stores them.
inline constexpr WORD kResourceMoveable = 0x0010;
inline constexpr WORD kResourcePure = 0x0020;
inline constexpr WORD kResourcePreload = 0x0040;
inline constexpr WORD kResourceDiscardable = 0x1000;

// A resource of a module, in the binary form of the Windows 3.1 resource formats.
struct Resource {
    WORD type = 0;      // RT_* number
    WORD id = 0;        // numeric name, or 0 when named by a string
    std::string name;   // string name (upper case), empty when numeric
    std::vector<BYTE> data;
    WORD flags = kResourceMoveable | kResourcePure | kResourceDiscardable;
};

struct ModuleDesc {
    std::string name;            // "KESTRIL", "PROGMAN"
    std::vector<Resource> resources;
    WinMainProc winMain = nullptr;
};

}  // namespace win16

#define RT_CURSOR 1
#define RT_BITMAP 2
#define RT_ICON 3
#define RT_MENU 4
#define RT_DIALOG 5
#define RT_STRING 6
#define RT_ACCELERATOR 9
#define RT_GROUP_CURSOR 12
#define RT_GROUP_ICON 14
