#pragma once
#include "platform/core/StateField.h"

namespace hb {

/// One engine's drawable size in pixels and window wishes. The window sets the size; headless runs keep 1280x720.
struct ScreenState {
    int width = 1280;
    int height = 720;
    /// Asks the platform to keep the display awake (the window honours it; headless ignores it).
    bool keepAwake = false;
    /// Fullscreen or a window (the player's setting, --fullscreen); the window follows it, headless ignores it.
    bool fullScreen = false;
    /// The player's frame-rate cap for the window: 0 follows Time::targetFrameRate (60 when the game sets none), -1 is
    /// no cap, above 0 frames per second.
    int frameRateCap = 0;

    /// The current engine's (the one running a frame, else the latest made).
    static ScreenState& current();
};

/// The current engine's screen under the names the game uses (`Screen::width`).
struct Screen {
    static constexpr StateField<&ScreenState::width> width{};
    static constexpr StateField<&ScreenState::height> height{};
    static constexpr StateField<&ScreenState::keepAwake> keepAwake{};
    static constexpr StateField<&ScreenState::fullScreen> fullScreen{};
    static constexpr StateField<&ScreenState::frameRateCap> frameRateCap{};
};

}  // namespace hb
