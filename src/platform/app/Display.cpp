#include "platform/app/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace hb {

bool displayAvailable() {
    static const bool available = [] {
        // Without a display server named there is nothing to ask (and asking makes the drivers print noise).
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* forced = std::getenv("SDL_VIDEODRIVER");
        if (!(x11 && *x11) && !(wayland && *wayland) && !(forced && *forced)) return false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // SDL falls back to its offscreen driver when nothing else works: that is no display for a player.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool any = SDL_GetNumVideoDisplays() > 0 && driver && std::strcmp(driver, "offscreen") != 0 &&
                         std::strcmp(driver, "dummy") != 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return any;
    }();
    return available;
}

}  // namespace hb
