#pragma once

struct SDL_Window;

namespace hb {

/// A window's size as the window system has it: in drawable pixels and in the points its events are measured in.
struct WindowExtent {
    int pixelWidth = 1, pixelHeight = 1;
    int pointWidth = 1, pointHeight = 1;
};

/// Asks the window system itself. SDL's own idea of the size follows what it asked for: on a display without a
/// window manager a switch to full screen is never carried out, and SDL would still say the screen's size.
WindowExtent measureWindow(SDL_Window* window);

}  // namespace hb
