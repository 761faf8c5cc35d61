#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace hb::synth {

inline constexpr float pi2 = 6.28318530718f;

/// A repeatable noise source with a few filter memories, fresh for each clip, so every run sounds the same.
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    float memory[6] = {};
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    /// One-pole low-pass of `x` in memory `slot`; `k` 0..1, small is dull.
    float smooth(int slot, float x, float k) { return memory[slot] += (x - memory[slot]) * k; }
};

/// A repeatable number in [0, 1) for a whole number: where the n-th chirp or tick falls, how high it is.
inline float scatter(int n) {
    std::uint32_t x = static_cast<std::uint32_t>(n) * 0x9e3779b1u + 0x7f4a7c15u;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return static_cast<float>(x & 0xffffff) / 16777216.0f;
}

inline float sine(float hz, float t) { return std::sin(pi2 * hz * t); }

using Voice = std::function<float(float t, Noise& noise)>;

/// A sound made in code: its name, its length and whether it loops (a loop joins end to start without a seam).
struct Clip {
    std::string_view name;
    float seconds;
    bool loops;
    Voice voice;
};

// The clips of each family, in their own files.
std::span<const Clip> effectClips();
std::span<const Clip> stepClips();
std::span<const Clip> ambienceClips();
std::span<const Clip> carClips();

}  // namespace hb::synth
