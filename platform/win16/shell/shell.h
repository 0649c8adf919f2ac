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
//
// An .ico file is one icon. An NE file's icons are its group icon resources in resource
// table order, a PE file's in resource directory order. In a damaged file:
// - an .ico file whose directory is cut short, or none of whose images starts inside the
//   file, is no icon file (1); an image that does not decode gives 0 for its icon;
// - an NE or PE file whose resource table or directory is cut short, points outside the
//   file or loops keeps the icons read before the damage; a group whose directory or every
//   image lies outside the file is not counted; a group whose images do not decode gives 0.
// The image taken is the one that best fits 32 x 32 and the display's colours (the rule is
// in shell/icon_reader.h); an image of another size is scaled to 32 x 32.
HICON ExtractIcon(HINSTANCE instance, LPCSTR dosPath, UINT index);

// A new icon held by the calling module, from an AND mask (1 bit per pixel) and a colour
// image, both rows from the top, each row padded to a WORD as in Windows 3.1 bitmaps. The
// image has one plane of 1 bit (0 black, 1 white), 4 bits (the 16 standard colours), 24
// or 32 bits (blue, green, red, and a fourth byte that is ignored) per pixel. 0 for other
// formats, sizes outside 1 to 256, or missing bits.
HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPixel,
                 const void* andBits, const void* xorBits);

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

// Forgets cached files and resource icons (destroying those) and sets the display back to
// 16 colours: a platform reset between tests calls it. The system icons stay.
void ResetShell();

// How LoadIcon finds the resources of a module from an instance handle: by default the
// module of the running instance (ModuleOfInstance); tests may put another lookup in its
// place, and nullptr restores the default.
using ModuleResourcesLookup = const std::vector<Resource>* (*)(HINSTANCE instance);
void SetModuleResourcesLookup(ModuleResourcesLookup lookup);

}  // namespace win16
