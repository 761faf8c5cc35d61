/*
 * Measures a window through SDL, then lets the X server's answer replace both sizes when the
 * window is an X11 one.
 */
#include "platform/app/WindowPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

namespace hb {

WindowExtent measureWindow(SDL_Window* window) {
    WindowExtent e;
    SDL_GetWindowSizeInPixels(window, &e.pixelWidth, &e.pixelHeight);
    SDL_GetWindowSize(window, &e.pointWidth, &e.pointHeight);
#if defined(HB_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    // X11 has no points apart from pixels: what the server says is both.
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        e.pixelWidth = e.pointWidth = attributes.width;
        e.pixelHeight = e.pointHeight = attributes.height;
    }
#endif
    // The window loop divides pixels by points; raising zeros to 1 keeps that division defined.
    e.pixelWidth = std::max(1, e.pixelWidth);
    e.pixelHeight = std::max(1, e.pixelHeight);
    e.pointWidth = std::max(1, e.pointWidth);
    e.pointHeight = std::max(1, e.pointHeight);
    return e;
}

}  // namespace hb
