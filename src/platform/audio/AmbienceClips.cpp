#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/SynthClip.h"

namespace hb::synth {
namespace {

/// Traffic a few streets away: a low rumble that swells and fades as cars pass, `period` seconds a car.
float traffic(float t, Noise& n, float period) {
    const float rumble = n.smooth(1, n.smooth(0, n.next(), 0.02f), 0.05f) * 12.0f;
    const float pass = 0.55f + 0.45f * std::sin(pi2 * t / period);
    return rumble * pass;
}

/// A bird's call in some of the half-second slots: two or three quick falling whistles.
float birds(float t) {
    const int slot = static_cast<int>(t / 0.5f);
    if (scatter(slot) > 0.45f) return 0.0f;
    const float at = t - static_cast<float>(slot) * 0.5f - 0.2f * scatter(slot + 1000);
    if (at < 0.0f || at > 0.3f) return 0.0f;
    const float chirp = std::fmod(at, 0.1f);
    const float high = 3200.0f + 1800.0f * scatter(slot + 2000);
    const float phase = high * chirp - 9000.0f * chirp * chirp;
    return std::sin(pi2 * phase) * std::sin(3.14159f * chirp / 0.1f) * 0.5f;
}

float day(float t, Noise& n) { return 0.6f * traffic(t, n, 4.0f) + birds(t); }

/// Crickets: a high trill in short trains, two insects a little out of step.
float dusk(float t, Noise& n) {
    const auto cricket = [t](float hz, float every, float offset) {
        const float at = std::fmod(t + offset, every);
        if (at > 0.45f) return 0.0f;
        const float pulse = std::pow(std::max(0.0f, std::sin(pi2 * 32.0f * at)), 3.0f);
        return pulse * sine(hz, t) * std::sin(3.14159f * at / 0.45f);
    };
    return 0.3f * cricket(4400.0f, 1.0f, 0.0f) + 0.22f * cricket(4900.0f, 1.5f, 0.4f) + 0.25f * traffic(t, n, 6.0f);
}

/// Gusts: the colour and the strength of the noise rise and fall together.
float wind(float t, Noise& n) {
    const float gust = 0.5f + 0.3f * std::sin(pi2 * t / 8.0f) + 0.2f * std::sin(pi2 * t / 2.0f + 1.0f);
    const float air = n.smooth(0, n.next(), 0.01f + 0.05f * gust);
    return air * gust * 14.0f;
}

/// Snow and fog: the world far off and soft, a faint low breath.
float hush(float t, Noise& n) {
    const float breath = 0.7f + 0.3f * std::sin(pi2 * t / 6.0f);
    return n.smooth(1, n.smooth(0, n.next(), 0.01f), 0.02f) * breath * 40.0f;
}

/// A room: its faint air, the fridge's hum from the kitchen and a clock's tick and tock once a second.
float room(float t, Noise& n) {
    const float air = n.smooth(0, n.next(), 0.03f) * 2.0f;
    const float hum = 0.25f * sine(50.0f, t) + 0.15f * sine(100.0f, t) + 0.06f * sine(150.0f, t);
    const int second = static_cast<int>(t);
    const float at = t - static_cast<float>(second);
    const float tick = at < 0.03f ? sine(second % 2 ? 2100.0f : 2500.0f, at) * std::exp(-at * 220.0f) : 0.0f;
    return air + hum + 0.9f * tick;
}

}  // namespace

std::span<const Clip> ambienceClips() {
    static const std::array<Clip, 5> c{{
        {"amb_day", 8.0f, true, day},
        {"amb_dusk", 6.0f, true, dusk},
        {"amb_wind", 8.0f, true, wind},
        {"amb_hush", 6.0f, true, hush},
        {"amb_room", 4.0f, true, room},
    }};
    return c;
}

}  // namespace hb::synth
