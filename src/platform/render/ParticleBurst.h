#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// A burst of bank notes: small paper quads that fly up from the object, tumble, flutter down and settle on the ground.
/// Runs on game time (a paused game freezes them in the air). Plays when the object starts, if `playOnStart`.
class ParticleBurst : public Behaviour {
    HB_COMPONENT(ParticleBurst)
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 spin{0.0f};  // radians per second about each local axis
        float phase = 0.0f;    // flutter phase
        float age = 0.0f;
        bool landed = false;
    };

    int count = 40;
    /// Launch speed in metres per second.
    float speed = 5.0f;
    /// Seconds a note lives; it fades out over its last half second.
    float lifetime = 4.0f;
    /// Edge length of a note in metres (notes are twice as long as wide).
    float size = 0.16f;
    /// Tint over the green "Banknote" picture.
    glm::vec3 color{1.0f};
    /// World height of the ground the notes settle on.
    float groundHeight = 0.0f;
    bool playOnStart = true;

    static void describe(TypeBuilder<ParticleBurst>& t);

    /// Throws a fresh burst from the object's current position (replacing any notes still flying).
    void play();
    void onStart() override;
    void onFrame() override;

    const std::vector<Particle>& particles() const { return particles_; }
    /// Opacity of a particle: 1, fading to 0 over its last half second.
    float alphaOf(const Particle& p) const;

    /// Advances every note by `dt` seconds of game time (onFrame calls it with Time::frameTime).
    void step(float dt);

private:
    float random01();

    std::vector<Particle> particles_;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace hb
