#include "platform/app/Display.h"

#include <SDL.h>

namespace hb {

bool displayAvailable() {
    static const bool available = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        const bool any = SDL_GetNumVideoDisplays() > 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return any;
    }();
    return available;
}

}  // namespace hb
