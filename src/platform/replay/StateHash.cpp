/*
 * Folds save writes and frame states into one running 64-bit number. Each mix() builds on the h_
 * left by the one before, so two runs must make the same calls in the same order to compare equal.
 */
#include "platform/replay/StateHash.h"

#include <bit>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/replay/BestRunGhost.h"

namespace hb {

void StateHash::mix(std::uint64_t v) {
    // One round of a 64-bit multiply-xorshift: every input bit reaches every output bit.
    h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xbf58476d1ce4e5b9ull;
    h_ ^= h_ >> 31;
}

void StateHash::mix(std::string_view s) {
    // A text of up to seven bytes goes in as one word led by its length: "ab" gives 0x026162.
    std::uint64_t word = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        word = (word << 8) | static_cast<unsigned char>(s[i]);
        if (i % 8 == 7) mix(word);
    }
    mix(word);
}

void StateHash::write(std::string_view key, const StoreValue& value) {
    mix(key);
    // Going through 32 unsigned bits prevents sign extension: -1 goes in as 0x00000000ffffffff.
    if (const int* n = std::get_if<int>(&value)) mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(*n)));
    else mix(std::get<std::string>(value));
}

void StateHash::frame(const Scene& scene, float timeScale) {
    mix(scene.name());
    mix(std::bit_cast<std::uint32_t>(timeScale));
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || o->tag == BestRunGhost::kTag) continue;
        const glm::vec3& p = o->transform.localPosition();
        const glm::quat& q = o->transform.localRotation();
        // x fills the upper half and y the lower; being active flips the lowest bit.
        mix((static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(p.x)) << 32 | std::bit_cast<std::uint32_t>(p.y)) ^
            (o->activeSelf() ? 1ull : 0ull));
        mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(p.z)) << 32 | std::bit_cast<std::uint32_t>(q.x));
        mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(q.y)) << 32 | std::bit_cast<std::uint32_t>(q.z));
        mix(std::bit_cast<std::uint32_t>(q.w));
    }
}

}  // namespace hb
