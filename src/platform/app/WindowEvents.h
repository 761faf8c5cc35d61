#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "platform/core/InputEvent.h"

union SDL_Event;

namespace hb {

/// Turns one SDL event into the game's input event; nullopt for events the game does not see.
/// `pointsToPixels` scales window coordinates to drawable pixels (high-DPI); `drawable` is the drawable size in
/// pixels (touch coordinates arrive as fractions of the window).
std::optional<InputEvent> translateEvent(const SDL_Event& event, glm::vec2 pointsToPixels, glm::vec2 drawable);

}  // namespace hb
