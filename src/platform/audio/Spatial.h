#pragma once
#include <glm/vec3.hpp>

#include "platform/audio/VoiceShape.h"

namespace hb {

/// Where the ears are: the camera's place and its right-hand direction.
struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 right{-1.0f, 0.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

/// How a source fades with distance: full level up to minDistance, then falling as minDistance / distance, and gone
/// (faded out over the last fifth) at maxDistance.
struct Rolloff {
    float minDistance = 1.0f;
    float maxDistance = 40.0f;
};

/// The level (0..1) of a source at `distance` metres.
float rolloffGain(float distance, const Rolloff& rolloff);

/// The gain and pan of a source at `at` as the listener hears it; a source behind is a little quieter, one very near
/// sits in the middle. Pitch and muffle are left as they come.
VoiceShape placeSound(const Listener& listener, const glm::vec3& at, const Rolloff& rolloff);

}  // namespace hb
