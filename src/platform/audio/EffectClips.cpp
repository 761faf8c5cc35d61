/*
 * Computes short effect sounds from formulas, one sample value for each time t in seconds, and
 * lists them by name with a length and a loop flag. Several functions have their clip's length or
 * whole-cycle frequencies built in, so a length in the table can't be changed without checking its
 * function.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/SynthClip.h"

namespace hb::synth {
namespace {

float click(float t, Noise& n) { return (0.6f * sine(2200.0f, t) + 0.4f * n.next()) * std::exp(-t * 180.0f); }

/// Stick-slip: a rough tone whose pitch wanders while the hinge grinds in bursts.
float creak(float t, Noise& n) {
    // The phase of 190 + 70 sin(2.3 Hz) + 25 sin(7 Hz), integrated.
    const float phase = 190.0f * t - 70.0f / (pi2 * 2.3f) * std::cos(pi2 * 2.3f * t) -
                        25.0f / (pi2 * 7.0f) * std::cos(pi2 * 7.0f * t);
    // The fractional part of the phase gives a sawtooth from -1 to 1; the cubed sine below narrows
    // the 21 swells a second into separate bursts.
    const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
    const float grind = std::pow(0.5f + 0.5f * std::sin(pi2 * 21.0f * t), 3.0f);
    // The half sine spans 1.1 s, the clip's length in the table, so the creak starts and ends at
    // silence.
    const float swell = std::sin(3.14159f * std::min(t / 1.1f, 1.0f));
    return (0.8f * saw + 0.2f * n.next()) * grind * swell;
}

float thud(float t, Noise& n) {
    // The slope of the phase is the pitch, 70 - 60t: it sinks from 70 Hz to 43 Hz by the clip's
    // end at 0.45 s.
    const float body = std::sin(pi2 * (70.0f * t - 30.0f * t * t)) * std::exp(-t * 11.0f);
    const float knock = n.next() * std::exp(-t * 60.0f);
    return 0.85f * body + 0.35f * knock;
}

float alarm(float t, Noise&) {
    // Each half second has 0.3 s of tone and 0.2 s of silence, so the 2 s clip holds four beeps.
    const bool on = std::fmod(t, 0.5f) < 0.3f;
    const float square = sine(960.0f, t) > 0.0f ? 0.6f : -0.6f;
    return on ? square + 0.3f * sine(1920.0f, t) : 0.0f;
}

/// A police wail: up and down once per two seconds, a whole number of cycles so the loop has no seam.
float siren(float t, Noise&) {
    // The phase is the integral of 800 + 350 sin(pi t), so the pitch peaks at 1150 Hz at 0.5 s and
    // bottoms at 450 Hz at 1.5 s. It advances 1600 whole cycles in 2 s.
    const float phase = 800.0f * t - 350.0f / (pi2 / 2.0f) * std::cos(pi2 / 2.0f * t);
    return 0.7f * std::sin(pi2 * phase) + 0.2f * std::sin(2.0f * pi2 * phase);
}

float chime(float t, Noise&) {
    return (0.6f * sine(1318.5f, t) + 0.4f * sine(1975.5f, t + 0.004f)) * std::exp(-t * 6.0f);
}

/// A voiced tone shaped by two formants, as a mouth would.
float vowel(float f0, float t, float f1, float f2) {
    float s = 0.0f;
    for (int h = 1; h <= 16; ++h) {
        const float f = f0 * static_cast<float>(h);
        // Harmonics near f1 or f2 pass and others fade: with f0 = 260 and f1 = 800 the third, at
        // 780 Hz, keeps about 0.99 from the first term, the second, at 520 Hz, about 0.2.
        const float g = std::exp(-std::pow((f - f1) / 220.0f, 2.0f)) + 0.6f * std::exp(-std::pow((f - f2) / 300.0f, 2.0f));
        s += g * std::sin(pi2 * f * t);
    }
    return s * 0.35f;
}

float laugh(float t, Noise& n) {
    // Each 0.24 s beat is voiced for 0.16 s, while the base pitch drops from 260 Hz to 195 Hz at
    // 1.3 s.
    const float beat = std::fmod(t, 0.24f);
    if (beat > 0.16f || t > 1.3f) return 0.0f;
    const float env = std::sin(3.14159f * beat / 0.16f);
    const float f0 = 260.0f - 50.0f * t;
    return env * (vowel(f0, t, 800.0f, 1250.0f) + 0.15f * n.next());
}

float cry(float t, Noise& n) {
    // Two sobs fill the 1.6 s clip, each 0.7 s of voice and 0.1 s of silence, its pitch sinking
    // from about 480 to 354 Hz under a small vibrato.
    const float sob = std::fmod(t, 0.8f);
    const float env = std::sin(3.14159f * std::min(sob / 0.7f, 1.0f)) * (sob < 0.7f ? 1.0f : 0.0f);
    const float f0 = 480.0f - 180.0f * sob + 12.0f * std::sin(pi2 * 6.0f * t);
    return env * (vowel(f0, t, 650.0f, 1700.0f) + 0.1f * n.next());
}

/// Idle hum: a low firing pulse with harmonics, whole cycles in one second.
float engine(float t, Noise& n) {
    const float firing = 0.55f + 0.45f * std::sin(pi2 * 28.0f * t);
    const float tone = 0.5f * sine(55.0f, t) + 0.3f * sine(110.0f, t) + 0.15f * sine(165.0f, t);
    return firing * tone + 0.05f * n.next();
}

float cash(float t, Noise& n) {
    const float drawer = t < 0.06f ? n.next() * (1.0f - t / 0.06f) * 0.6f : 0.0f;
    const float b = t - 0.07f;
    const float bell =
        b < 0.0f ? 0.0f
                 : (0.5f * sine(2093.0f, b) + 0.3f * sine(2637.0f, b) + 0.2f * sine(3136.0f, b)) * std::exp(-b * 4.0f);
    return drawer + bell;
}

}  // namespace

std::span<const Clip> effectClips() {
    static const std::array<Clip, 10> c{{
        {"click", 0.06f, false, click},
        {"door_open", 1.1f, false, creak},
        {"door_close", 0.45f, false, thud},
        {"alarm", 2.0f, false, alarm},
        {"siren", 2.0f, true, siren},
        {"pick", 0.7f, false, chime},
        {"laugh", 1.4f, false, laugh},
        {"cry", 1.6f, false, cry},
        {"engine", 1.0f, true, engine},
        {"cash", 0.9f, false, cash},
    }};
    return c;
}

}  // namespace hb::synth
