#pragma once
#include <vector>

#include "platform/core/StateField.h"

namespace hb {

/// How the game's window sits on the display.
enum class WindowMode { Windowed = 0, Borderless = 1, Exclusive = 2 };

/// A width and height in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// One engine's drawable size in pixels and window wishes. The window sets the size; headless runs keep 1280x720.
struct ScreenState {
    int width = 1280;
    int height = 720;
    /// Asks the platform to keep the display awake (the window honours it; headless ignores it).
    bool keepAwake = false;
    /// The player's window mode (the setting, --fullscreen, F11); the window follows it, headless ignores it.
    WindowMode windowMode = WindowMode::Windowed;
    /// The full-screen mode F11 goes to from a window: the one the player chose last.
    WindowMode fullScreenMode = WindowMode::Borderless;
    /// Exclusive full screen's display mode; 0x0 is the display's own.
    PixelSize exclusiveSize{};
    /// The display's modes as the window found them, largest first (the settings screen offers them).
    std::vector<PixelSize> displayModes;
    /// Frames wait for the display's refresh (where the driver offers it).
    bool vsync = true;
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
    static constexpr StateField<&ScreenState::windowMode> windowMode{};
    static constexpr StateField<&ScreenState::fullScreenMode> fullScreenMode{};
    static constexpr StateField<&ScreenState::exclusiveSize> exclusiveSize{};
    static constexpr StateField<&ScreenState::displayModes> displayModes{};
    static constexpr StateField<&ScreenState::vsync> vsync{};
    static constexpr StateField<&ScreenState::frameRateCap> frameRateCap{};

    /// Borderless or exclusive full screen.
    static bool fullScreen() { return ScreenState::current().windowMode != WindowMode::Windowed; }
};

}  // namespace hb
