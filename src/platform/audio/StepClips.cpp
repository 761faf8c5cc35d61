/*
 * Makes footsteps from noise and sines, one function for each floor, all shaped by the same
 * heel-and-toe envelope. The functions must be called sample by sample in time order, as the
 * filters in Noise remember the last value; a function that filters twice uses two slots to keep
 * them apart.
 */
#include <array>
#include <cmath>

#include "platform/audio/SynthClip.h"

namespace hb::synth {
namespace {

/// A heel, then the ball of the foot a little later and softer.
float heelToe(float t, float decay) {
    // The toe lands 55 ms after the heel, at 0.55 of its level.
    const float toe = t - 0.055f;
    return std::exp(-t * decay) + (toe > 0.0f ? 0.55f * std::exp(-toe * decay) : 0.0f);
}

float wood(float t, Noise& n) {
    const float knock = 0.6f * sine(190.0f, t) + 0.35f * sine(430.0f, t) + 0.15f * sine(910.0f, t);
    return (knock + 0.3f * n.smooth(0, n.next(), 0.5f)) * heelToe(t, 38.0f);
}

float tile(float t, Noise& n) {
    const float white = n.next();
    // Taking the low-passed noise away leaves the hard, bright part.
    const float bright = white - n.smooth(0, white, 0.15f);
    return (0.7f * bright + 0.3f * sine(2600.0f, t)) * heelToe(t, 70.0f);
}

// Two low-passes in a row leave a dull thud, and the factor 3 makes up for the level they take
// away.
float carpet(float t, Noise& n) { return n.smooth(1, n.smooth(0, n.next(), 0.08f), 0.2f) * 3.0f * heelToe(t, 30.0f); }

float grass(float t, Noise& n) {
    const float white = n.next();
    const float rustle = white - n.smooth(0, white, 0.3f);
    // Swells between 0 and 1 about 95 times a second, with slow noise shifting the phase so it
    // doesn't hum evenly.
    const float grain = 0.5f + 0.5f * std::sin(pi2 * 95.0f * t + 4.0f * n.smooth(1, n.next(), 0.01f));
    return rustle * grain * heelToe(t, 16.0f);
}

float pavement(float t, Noise& n) {
    const float grit = n.smooth(0, n.next(), 0.35f);
    const float thump = sine(110.0f, t) * std::exp(-t * 45.0f);
    return (0.8f * grit + 0.5f * thump) * heelToe(t, 42.0f);
}

/// Crystals giving way: short crackles, thickest as the foot lands.
float snow(float t, Noise& n) {
    // Noise runs from -1 to 1, so about 22% of samples pass 0.55; a second draw gives the crackle
    // its height and sign.
    const float crackle = n.next() > 0.55f ? n.next() : 0.0f;
    return n.smooth(0, crackle, 0.45f) * 2.2f * heelToe(t, 14.0f);
}

}  // namespace

std::span<const Clip> stepClips() {
    // Static, so the returned span stays valid.
    static const std::array<Clip, 6> c{{
        {"step_wood", 0.24f, false, wood},
        {"step_tile", 0.2f, false, tile},
        {"step_carpet", 0.22f, false, carpet},
        {"step_grass", 0.3f, false, grass},
        {"step_pavement", 0.22f, false, pavement},
        {"step_snow", 0.34f, false, snow},
    }};
    return c;
}

}  // namespace hb::synth
