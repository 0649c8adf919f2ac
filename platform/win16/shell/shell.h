// SHELL: icons from files (ExtractIcon) and from modules' resources (LoadIcon), the system
// icons, and the display colour depth that decides which image of an icon is taken.
#pragma once

#include "win16/kernel/module.h"
#include "win16/types.h"

#include <string_view>
#include <vector>

// System icons, loaded with LoadIcon(NULL, IDI_*). They are shared: DestroyIcon refuses them.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// The icon at `index` of an icon file, program or library given by its DOS path: a new
// icon held by the calling module; 0 when the file has no icon at that index; for index
// 0xFFFF (-1) the number of icons; 1 for a file that is none of these, or that is missing.
HICON ExtractIcon(HINSTANCE instance, LPCSTR dosPath, UINT index);

// An icon of a module's resources (shared by every instance of the module, never destroyed
// by DestroyIcon), or, with a null instance, one of the system icons IDI_*.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

namespace win16 {

// Display colour depth for choosing among an icon's images: 16 (the default), 256, or
// kTrueColor. Other values are refused.
inline constexpr long kTrueColor = 1L << 24;
bool SetDisplayColors(long colors);
// "16", "256" or "true", as the host's --colors option gives them.
bool SetDisplayColors(std::string_view text);
long DisplayColors();

// An icon of a resource list (RT_GROUP_ICON named `name` and its RT_ICON images, in the
// binary resource formats): a shared icon, the same handle for the same resource on every
// call, 0 when there is none. Names are MAKEINTRESOURCE ids, "#123" or strings (case is
// ignored). The window manager's module registry calls this from LoadIcon's lookup.
HICON LoadIconFromResources(const std::vector<Resource>& resources, LPCSTR name);
// Destroys the shared icons made from that resource list (a module going away).
void ReleaseResourceIcons(const std::vector<Resource>& resources);

// How LoadIcon finds the resources of a module from an instance or module handle; the window
// manager installs it. Without it, LoadIcon with an instance gives 0.
using ModuleResourcesLookup = const std::vector<Resource>* (*)(HINSTANCE instance);
void SetModuleResourcesLookup(ModuleResourcesLookup lookup);

}  // namespace win16
