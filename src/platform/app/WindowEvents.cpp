/*
 * Translates SDL events one at a time into the game's own input events, keeping no state between
 * calls. Each case fills only the fields its kind needs and leaves the rest at their defaults.
 * Positions and motion leave here in drawable pixels, whether they came from the mouse or from
 * touch, so the caller must pass the current window scale and drawable size.
 */
#include "platform/app/WindowEvents.h"

#include <SDL.h>

#include <algorithm>

namespace hb {
namespace {
using Kind = InputEvent::Kind;

InputEvent make(Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}
}  // namespace

std::optional<InputEvent> translateEvent(const SDL_Event& ev, glm::vec2 scale, glm::vec2 drawable) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent e = make(ev.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
            // The name comes from the keycode, so it follows the keyboard layout. It is the same
            // kind of name the settings store for actions, such as "E" or "Escape".
            e.key = SDL_GetKeyName(ev.key.keysym.sym);
            e.repeat = ev.key.repeat != 0;
            // SDL gives an empty name to a key it doesn't know; nothing could be bound to it.
            if (e.key.empty()) return std::nullopt;
            return e;
        }
        case SDL_MOUSEMOTION: {
            // Touch also arrives as fingers; its mouse copy would count twice.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            InputEvent e = make(Kind::MouseMove);
            // Window points to pixels: at a scale of 2, x = 100 becomes 200, and a motion of 3
            // becomes 6.
            e.x = static_cast<float>(ev.motion.x) * scale.x;
            e.y = static_cast<float>(ev.motion.y) * scale.y;
            e.dx = static_cast<float>(ev.motion.xrel) * scale.x;
            e.dy = static_cast<float>(ev.motion.yrel) * scale.y;
            return e;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // As with motion, the finger events already carry this press.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            InputEvent e = make(ev.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp);
            e.button = ev.button.button;
            e.x = static_cast<float>(ev.button.x) * scale.x;
            e.y = static_cast<float>(ev.button.y) * scale.y;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            InputEvent e = make(ev.type == SDL_FINGERDOWN ? Kind::FingerDown : ev.type == SDL_FINGERUP ? Kind::FingerUp : Kind::FingerMove);
            e.finger = static_cast<long long>(ev.tfinger.fingerId);
            // Touch positions are fractions of the window, so they take the drawable size and not
            // the scale: 0.5 on a drawable 1920 wide is 960.
            e.x = ev.tfinger.x * drawable.x;
            e.y = ev.tfinger.y * drawable.y;
            e.dx = ev.tfinger.dx * drawable.x;
            e.dy = ev.tfinger.dy * drawable.y;
            return e;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
            if (!name) return std::nullopt;
            InputEvent e = make(ev.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadButtonDown : Kind::PadButtonUp);
            // The bare SDL name, such as "a", without the "pad:" prefix.
            e.key = name;
            return e;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(ev.caxis.axis));
            if (!name) return std::nullopt;
            InputEvent e = make(Kind::PadAxis);
            e.key = name;
            // The raw range is lopsided, -32768 to 32767, so full negative travel comes out just
            // below -1 and the clamp brings it back.
            e.value = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
            return e;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return make(Kind::FocusLost);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return make(Kind::FocusGained);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace hb
