#pragma once
#include <functional>
#include <string>

#include "platform/core/Screen.h"

namespace hb {

/// How the game window opens and how long it runs.
struct WindowOptions {
    /// Window size in screen points (the drawable may hold more pixels on a high-DPI display).
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    /// When set: after `frames` frames, save the screen as a PNG here and quit.
    std::string screenshot;
    /// When above 0: quit after this many frames. Screenshot runs step a fixed 1/60 s per frame, so pictures repeat.
    int frames = 0;
    /// When set: asked before each frame; true makes that frame the last, and the screenshot's when one is asked for.
    std::function<bool()> lastFrameWhen;
    /// Called after each frame has been drawn and shown, with the number of frames so far (benchmarks, tests).
    std::function<void(long frame)> afterFrame;
    /// When set: each frame's real length, instead of the clock's (a replay's frames).
    std::function<float()> frameLength;
};

}  // namespace hb
