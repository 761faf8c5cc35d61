#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace hb {
namespace {

constexpr float pi2 = 6.28318530718f;

/// A repeatable noise source, so every run sounds the same.
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

using Voice = std::function<float(float t, Noise& noise)>;

struct Clip {
    std::string_view name;
    float seconds;
    bool loops;
    Voice voice;
};

float sine(float hz, float t) { return std::sin(pi2 * hz * t); }

float click(float t, Noise& n) { return (0.6f * sine(2200.0f, t) + 0.4f * n.next()) * std::exp(-t * 180.0f); }

/// Stick-slip: a rough tone whose pitch wanders while the hinge grinds in bursts.
float creak(float t, Noise& n) {
    // The phase of 190 + 70 sin(2.3 Hz) + 25 sin(7 Hz), integrated.
    const float phase = 190.0f * t - 70.0f / (pi2 * 2.3f) * std::cos(pi2 * 2.3f * t) -
                        25.0f / (pi2 * 7.0f) * std::cos(pi2 * 7.0f * t);
    const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
    const float grind = std::pow(0.5f + 0.5f * std::sin(pi2 * 21.0f * t), 3.0f);
    const float swell = std::sin(3.14159f * std::min(t / 1.1f, 1.0f));
    return (0.8f * saw + 0.2f * n.next()) * grind * swell;
}

float thud(float t, Noise& n) {
    const float body = std::sin(pi2 * (70.0f * t - 30.0f * t * t)) * std::exp(-t * 11.0f);
    const float knock = n.next() * std::exp(-t * 60.0f);
    return 0.85f * body + 0.35f * knock;
}

float alarm(float t, Noise&) {
    const bool on = std::fmod(t, 0.5f) < 0.3f;
    const float square = sine(960.0f, t) > 0.0f ? 0.6f : -0.6f;
    return on ? square + 0.3f * sine(1920.0f, t) : 0.0f;
}

/// A police wail: up and down once per two seconds, a whole number of cycles so the loop has no seam.
float siren(float t, Noise&) {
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
        const float g = std::exp(-std::pow((f - f1) / 220.0f, 2.0f)) + 0.6f * std::exp(-std::pow((f - f2) / 300.0f, 2.0f));
        s += g * std::sin(pi2 * f * t);
    }
    return s * 0.35f;
}

float laugh(float t, Noise& n) {
    const float beat = std::fmod(t, 0.24f);
    if (beat > 0.16f || t > 1.3f) return 0.0f;
    const float env = std::sin(3.14159f * beat / 0.16f);
    const float f0 = 260.0f - 50.0f * t;
    return env * (vowel(f0, t, 800.0f, 1250.0f) + 0.15f * n.next());
}

float cry(float t, Noise& n) {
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

const std::array<Clip, 10>& clips() {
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

const Clip* find(std::string_view name) {
    for (const Clip& c : clips())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

float SoundBank::seconds(std::string_view clip) {
    const Clip* c = find(clip);
    return c ? c->seconds : -1.0f;
}

std::vector<std::string_view> SoundBank::names() {
    std::vector<std::string_view> out;
    for (const Clip& c : clips()) out.push_back(c.name);
    return out;
}

std::vector<std::int16_t> SoundBank::synthesize(std::string_view clip, int rate) {
    const Clip* c = find(clip);
    if (!c || rate <= 0) return {};
    const std::size_t count = static_cast<std::size_t>(c->seconds * static_cast<float>(rate));
    std::vector<float> wave(count);
    Noise noise;
    for (std::size_t i = 0; i < count; ++i) wave[i] = c->voice(static_cast<float>(i) / static_cast<float>(rate), noise);
    // One-shots fade in and out over 4 ms so they start and end without a click; loops must not. Normalised after
    // the fade, so a sound whose peak sits at its very start (the click) keeps its loudness.
    const std::size_t fade = c->loops ? 0 : std::min<std::size_t>(count / 2, static_cast<std::size_t>(rate / 250));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        wave[i] *= g;
        wave[count - 1 - i] *= g;
    }
    float peak = 1e-6f;
    for (float v : wave) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(wave[i] * 0.8f / peak, -1.0f, 1.0f) * 32767.0f);
    return out;
}

}  // namespace hb
