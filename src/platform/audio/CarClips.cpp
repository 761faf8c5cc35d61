#include <array>
#include <cmath>

#include "platform/audio/SynthClip.h"

namespace hb::synth {
namespace {

/// The engine working hard: the idle hum's firing and fundamentals with a rasp of higher harmonics, so the two
/// layers keep one pitch as the revs bend them.
float engineLoad(float t, Noise& n) {
    const float firing = 0.5f + 0.5f * std::sin(pi2 * 28.0f * t);
    float tone = 0.0f;
    for (int h = 1; h <= 8; ++h) tone += sine(55.0f * static_cast<float>(h), t) / static_cast<float>(h);
    return firing * firing * tone + 0.15f * n.smooth(0, n.next(), 0.3f);
}

/// Tyres rolling on asphalt: a low, rough hiss.
float tyres(float, Noise& n) { return n.smooth(1, n.smooth(0, n.next(), 0.06f), 0.3f) * 6.0f; }

/// Rubber sliding: a squeal that wavers, over a hiss.
float skid(float t, Noise& n) {
    const float phase = 880.0f * t + 12.0f * std::sin(pi2 * 7.0f * t);
    return 0.6f * std::sin(pi2 * phase) + 0.25f * std::sin(pi2 * 2.0f * phase) + 0.3f * n.next();
}

/// The body hitting something: a deep knock and a crunch of metal.
float thump(float t, Noise& n) {
    const float body = std::sin(pi2 * (60.0f * t - 40.0f * t * t)) * std::exp(-t * 9.0f);
    const float crunch = n.smooth(0, n.next(), 0.4f) * std::exp(-t * 25.0f) * 2.0f;
    return 0.8f * body + 0.5f * crunch;
}

/// A car door: the handle's click, then the door swinging shut on its seal.
float door(float t, Noise& n) {
    const float latch = t < 0.03f ? n.next() * (1.0f - t / 0.03f) * 0.5f : 0.0f;
    const float shut = t - 0.18f;
    const float slam = shut < 0.0f ? 0.0f : (sine(85.0f, shut) + 0.4f * n.smooth(0, n.next(), 0.2f)) * std::exp(-shut * 14.0f);
    return latch + slam;
}

}  // namespace

std::span<const Clip> carClips() {
    static const std::array<Clip, 5> c{{
        {"engine_load", 1.0f, true, engineLoad},
        {"tyres", 2.0f, true, tyres},
        {"skid", 1.0f, true, skid},
        {"car_thump", 0.6f, false, thump},
        {"car_door", 0.7f, false, door},
    }};
    return c;
}

}  // namespace hb::synth
