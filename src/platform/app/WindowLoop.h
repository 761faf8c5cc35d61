#pragma once
#include "platform/app/WindowOptions.h"

namespace hb {

class Engine;

/// Opens the game window (SDL2, OpenGL 3.3 core) and runs the engine's frames in it until the window is closed, the
/// engine asks to quit, or `options.frames` have run. Each frame measures its real time (capped at 1/3 s), honours
/// Time::targetFrameRate, turns device events into InputQueue events, and draws through the engine's RenderSystem.
/// While the window has lost focus the game is paused: frames go on with no game time passing.
/// F11 and Alt+Enter switch between a window and the player's full-screen mode; after every switch the UI is laid
/// out for the window's real size. Returns the exit code: 0 when done; 1 when no window can be opened (one
/// line on stderr) or the screenshot cannot be written. Game thread only; one window at a time.
int runWindowLoop(Engine& engine, const WindowOptions& options);

}  // namespace hb
