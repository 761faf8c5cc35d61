/*
 * Places a looping source around a listener and measures what reaches each ear. Engine frames
 * drive the AudioSystem, which mixes into a MemoryAudioDevice, and listen() takes the RMS of each
 * side of the samples gathered there. After placing or moving the source, the tests call listen()
 * once and drop the result, so that glides in level and pan are over before the second call
 * measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MemoryAudioDevice.h"
#include "platform/physics/PhysicsFixture.h"

namespace hb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Ears at the origin looking along +z (the camera's right is -x), a looping hum placed around them, heard through
/// the real mixer into memory.
class SpatialSound : public test::PhysicsFixture {
protected:
    SpatialSound() {
        auto d = std::make_unique<MemoryAudioDevice>(44100, true);
        // The device is about to move into the AudioSystem, which the engine then owns; this plain
        // pointer stays valid only as long as the engine keeps it.
        sound = d.get();
        engine.addSystem(std::make_unique<AudioSystem>(std::move(d)));
        SceneObject& eye = engine.scene().createObject("MainCamera");
        eye.tag = "MainCamera";
        eye.addComponent<Camera>();
    }
    AudioSource& hum(glm::vec3 at) {
        SceneObject& o = engine.scene().createObject("Hum");
        o.transform.setLocalPosition(at);
        auto& s = o.addComponent<AudioSource>();
        s.clip = "engine";
        s.loop = true;
        s.spatial = true;
        s.minDistance = 1.0f;
        s.maxDistance = 40.0f;
        s.play();
        return s;
    }
    /// Runs one second (a whole pass of the hum) and measures it, each side.
    std::pair<float, float> listen() {
        sound->clearSamples();
        for (int i = 0; i < 60; ++i) engine.frame(kFrame);
        const auto& s = sound->samples();
        double l = 0.0, r = 0.0;
        // Samples are interleaved, left then right. Writing the bound as i + 1 keeps an empty or
        // odd-sized buffer from being read past its end.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) l += s[i] * s[i], r += s[i + 1] * s[i + 1];
        const double n = static_cast<double>(s.size() / 2);
        return {static_cast<float>(std::sqrt(l / n)), static_cast<float>(std::sqrt(r / n))};
    }
    MemoryAudioDevice* sound = nullptr;
};

struct Place {
    const char* name;
    glm::vec3 at;
    // Seen by a listener facing +z, so a source at negative x is on the right.
    int side;  // -1 louder left, 1 louder right, 0 even
};

class SpatialPlace : public SpatialSound, public ::testing::WithParamInterface<Place> {};

TEST_P(SpatialPlace, pans_to_the_side_the_source_stands_on) {
    hum(GetParam().at);
    listen();
    const auto [left, right] = listen();
    // Makes sure something is heard before the sides are compared, as the ratio below means
    // nothing in silence.
    ASSERT_GT(left + right, 0.01f);
    if (GetParam().side < 0) {
        EXPECT_GT(left, 2.0f * right);
    }
    if (GetParam().side > 0) {
        EXPECT_GT(right, 2.0f * left);
    }
    if (GetParam().side == 0) {
        EXPECT_NEAR(left / right, 1.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Around, SpatialPlace,
                         ::testing::Values(Place{"right", {-3.0f, 0.0f, 0.0f}, 1}, Place{"left", {3.0f, 0.0f, 0.0f}, -1},
                                           Place{"ahead", {0.0f, 0.0f, 3.0f}, 0},
                                           Place{"ahead_right", {-2.0f, 0.0f, 2.0f}, 1},
                                           Place{"behind_left", {2.0f, 0.0f, -2.0f}, -1}),
                         [](const auto& info) { return info.param.name; });

// Comparing two distances cancels the clip's own level, so the ratio depends on the roll-off
// alone. The source stays straight ahead, where both ears hear the same, so the left one is
// enough. The last place, 45 m, lies past the 40 m maxDistance.
TEST_F(SpatialSound, the_level_falls_with_distance_as_the_roll_off_says) {
    AudioSource& s = hum({0.0f, 0.0f, 3.0f});
    listen();
    const float near = listen().first;
    s.transform().setLocalPosition({0.0f, 0.0f, 24.0f});
    listen();
    const float far = listen().first;
    const Rolloff r{s.minDistance, s.maxDistance};
    EXPECT_NEAR(far / near, rolloffGain(24.0f, r) / rolloffGain(3.0f, r), 0.02f);
    s.transform().setLocalPosition({0.0f, 0.0f, 45.0f});
    listen();
    EXPECT_LT(listen().first, 1e-4f) << "beyond its reach a source is not heard";
}

TEST_F(SpatialSound, the_pan_follows_a_source_that_moves) {
    AudioSource& s = hum({-3.0f, 0.0f, 0.0f});
    listen();
    auto [left, right] = listen();
    EXPECT_GT(right, left);
    s.transform().setLocalPosition({3.0f, 0.0f, 0.0f});
    listen();
    // tie assigns the new measurement to the names bound above.
    std::tie(left, right) = listen();
    EXPECT_GT(left, right);
}

TEST_F(SpatialSound, a_wall_between_muffles_the_source) {
    AudioSource& s = hum({0.0f, 0.0f, 4.0f});
    listen();
    const float open = listen().first;
    // Stands at z = 2, halfway between the ears at 0 and the source at 4, and is wide enough to
    // cross the line between them.
    box("Wall", {0.0f, 0.0f, 2.0f}, {6.0f, 4.0f, 0.2f});
    // A physics step lets the new wall join the world before the sound is measured through it.
    steps(1);
    listen();
    const float walled = listen().first;
    EXPECT_LT(walled, 0.6f * open);
    EXPECT_GT(walled, 0.1f * open) << "muffled, not gone";
    (void)s;
}

}  // namespace
}  // namespace hb
