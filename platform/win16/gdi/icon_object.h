// Icons as platform objects: an AND mask and a colour image, owned by the module that made
// them. Readers of icon files (shell/) build an IconImage; DrawIcon (gdi/) draws one.
#pragma once

#include "win16/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win16 {

struct IconImage {
    int width = 32;
    int height = 32;
    // One entry per pixel, rows from the top: 0xAARRGGBB. Without alpha the A byte is 0xFF.
    std::vector<std::uint32_t> color;
    // One entry per pixel, rows from the top: 1 where the AND mask keeps the background
    // (transparent, or inverted when the colour is not black), 0 where the colour replaces it.
    std::vector<std::uint8_t> mask;
    // A 32-bit image whose alpha channel is blended over what lies beneath.
    bool hasAlpha = false;
};

struct IconObject {
    IconImage image;
    std::string owner;  // module that holds it
    // Resource and system icons (LoadIcon): shared by every instance, counted against
    // nobody, and refused by DestroyIcon.
    bool shared = false;
};

// A new icon held by the current module; 0 for an image of the wrong size of data.
HICON CreateIconFromImage(IconImage image);
// A shared icon (see IconObject::shared); freed only by DestroySharedIcon.
HICON CreateSharedIcon(IconImage image);
BOOL DestroySharedIcon(HICON icon);
// The icon behind a handle, or null when the handle names no icon.
const IconObject* GetIconObject(HICON icon);
std::size_t LiveIconCount();

}  // namespace win16

BOOL DestroyIcon(HICON icon);
