#pragma once
#include <string>

namespace hb {

/// A device event in the platform's own terms; the window loop turns SDL events into these.
struct InputEvent {
    enum class Kind {
        KeyDown, KeyUp,            // key: SDL key name as SDL_GetKeyName gives it ("W", "Left", "Escape", "Space", "E")
        MouseMove,                 // x, y: pixels from the top left; dx, dy: relative motion in pixels
        MouseDown, MouseUp,        // button: 1 left, 2 middle, 3 right; x, y
        FingerDown, FingerMove, FingerUp,  // finger id; x, y in pixels; dx, dy
        PadButtonDown, PadButtonUp,        // key: SDL_GameControllerGetStringForButton name ("a", "start", "dpup")
        PadAxis,                   // key: SDL_GameControllerGetStringForAxis name ("leftx", "righttrigger"); value -1..1
        FocusLost, FocusGained,
    };
    Kind kind = Kind::KeyDown;
    std::string key;
    int button = 0;
    long long finger = 0;
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
    float value = 0.0f;
    bool repeat = false;
};

}  // namespace hb
