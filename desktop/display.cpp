#include "desktop/window.h"

#include <SDL.h>

namespace desktop {

bool DisplayAvailable(std::string& why) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_Quit();
    return true;
}

}  // namespace desktop
