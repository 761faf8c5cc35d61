#pragma once
#include <cstdint>
#include <string_view>

#include "platform/store/StoreValues.h"

namespace hb {

class Scene;

/// A running 64-bit checksum of what the frames changed: each write to the save, and at each frame's end every
/// object's active flag, position and rotation (bit for bit; a ghost's objects left out), the time scale and the scene. Game thread, except
/// that writes may come from the ad network's thread (the caller serialises them).
class StateHash {
public:
    StateHash() = default;
    /// Carries on from a run's checksum so far.
    explicit StateHash(std::uint64_t from) : h_(from) {}
    void write(std::string_view key, const StoreValue& value);
    void frame(const Scene& scene, float timeScale);
    std::uint64_t value() const { return h_; }
    /// What a frame record keeps of it.
    std::uint16_t check() const { return static_cast<std::uint16_t>(h_ ^ (h_ >> 16) ^ (h_ >> 32) ^ (h_ >> 48)); }

private:
    void mix(std::uint64_t v);
    void mix(std::string_view s);
    std::uint64_t h_ = 0x243f6a8885a308d3ull;
};

}  // namespace hb
