/*
 * Works out how loud a sound is, and on which side, from its place relative to the listener.
 */
#include "platform/audio/Spatial.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace hb {

float rolloffGain(float distance, const Rolloff& r) {
    // These floors keep the division below from zero and far from falling under near.
    const float near = std::max(0.01f, r.minDistance);
    const float far = std::max(near, r.maxDistance);
    if (distance >= far) return 0.0f;
    const float falling = distance <= near ? 1.0f : near / distance;
    // With the defaults the fade starts at 32.2 m and is half done at 36.1 m.
    const float fadeFrom = far - 0.2f * (far - near);
    const float fade = distance <= fadeFrom ? 1.0f : (far - distance) / (far - fadeFrom);
    return falling * fade;
}

VoiceShape placeSound(const Listener& listener, const glm::vec3& at, const Rolloff& rolloff) {
    VoiceShape shape;
    const glm::vec3 to = at - listener.position;
    const float distance = glm::length(to);
    shape.gain = rolloffGain(distance, rolloff);
    // On top of the listener there is no direction to divide out; the pan stays centred.
    if (distance < 1e-4f) return shape;
    const glm::vec3 direction = to / distance;
    // Within half a metre the sound is all around the head rather than to one side.
    const float spread = std::clamp(distance / 0.5f, 0.0f, 1.0f);
    shape.pan = std::clamp(glm::dot(direction, listener.right), -1.0f, 1.0f) * spread;
    const float behind = std::max(0.0f, -glm::dot(direction, listener.forward));
    // Straight behind leaves three quarters of the gain.
    shape.gain *= 1.0f - 0.25f * behind;
    return shape;
}

}  // namespace hb
