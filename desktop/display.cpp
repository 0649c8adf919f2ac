#include "desktop/window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

bool DisplayAvailable(std::string& why) {
    // SDL falls back to drivers that open no window anyone can see (offscreen, dummy) or
    // that take over the console; without a display server those are not a display. A
    // driver chosen with SDL_VIDEODRIVER is taken at its word.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    bool server = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
                  (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
    if (!forced && !server) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    SDL_Quit();
    if (!forced && invisible) {
        why = std::string("SDL found only the ") + (driver ? driver : "no") + " video driver";
        return false;
    }
    return true;
}

}  // namespace desktop
