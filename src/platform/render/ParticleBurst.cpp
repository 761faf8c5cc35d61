/*
 * Simulates a burst of notes on the CPU. Playing fills the particle list, each frame's step moves,
 * ages and removes the notes, and the opacity follows from age alone.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace hb {

HB_REGISTER(ParticleBurst);

void ParticleBurst::describe(TypeBuilder<ParticleBurst>& t) {
    t.field("count", &ParticleBurst::count)
        .field("speed", &ParticleBurst::speed)
        .field("lifetime", &ParticleBurst::lifetime)
        .field("size", &ParticleBurst::size)
        .field("color", &ParticleBurst::color)
        .field("groundHeight", &ParticleBurst::groundHeight)
        .field("playOnStart", &ParticleBurst::playOnStart)
        .handler("Play", &ParticleBurst::play);
}

// Keeps the low 24 bits and divides by 2^24, which a float holds exactly, so the result is at
// least 0 and below 1. The seed must not be 0, since xorshift never leaves it. It is not reset
// between bursts, so a second burst differs from the first.
float ParticleBurst::random01() {
    // xorshift: the same burst every run, so screenshots and tests repeat.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleBurst::play() {
    particles_.clear();
    const glm::vec3 origin = transform().position();
    const int n = std::max(0, count);
    particles_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        const float angle = random01() * 6.2831853f;
        const float spread = 0.25f + 0.45f * random01();
        // At speed 5 a note starts at 3.5 to 5 m/s upwards and 1.25 to 3.5 m/s sideways.
        const float up = 0.7f + 0.3f * random01();
        p.velocity = speed * glm::vec3(std::cos(angle) * spread, up, std::sin(angle) * spread);
        p.spin = glm::vec3(random01() - 0.5f, random01() - 0.5f, random01() - 0.5f) * 14.0f;
        // The fixed 1 in the axis keeps its length above zero for normalize.
        p.rotation = glm::angleAxis(random01() * 6.28f, glm::normalize(glm::vec3(random01(), 1.0f, random01())));
        p.phase = random01() * 6.28f;
        particles_.push_back(p);
    }
}

void ParticleBurst::onStart() {
    if (playOnStart) play();
}

void ParticleBurst::onFrame() { step(Time::frameTime); }

void ParticleBurst::step(float dt) {
    if (dt <= 0.0f) return;
    // Paper has a low terminal speed: strong drag, and a sideways flutter once it falls.
    const float drag = std::exp(-2.2f * dt);
    for (auto& p : particles_) {
        p.age += dt;
        // Landed notes skip the motion but have already aged, so they still fade and expire.
        if (p.landed) continue;
        p.velocity.y -= 9.81f * dt;
        // The exponential makes two half steps damp as much as one whole step. With small steps
        // the fall levels off near 9.81 / 2.2, about 4.5 m/s.
        p.velocity *= drag;
        glm::vec3 flutter{0.0f};
        if (p.velocity.y < 0.0f) {
            const float s = std::sin(p.age * 5.0f + p.phase);
            flutter = glm::vec3(std::cos(p.phase) * s, 0.0f, std::sin(p.phase) * s) * 1.2f;
        }
        // Flutter shifts the position only; added to the velocity it would build up from frame to
        // frame.
        p.position += (p.velocity + flutter) * dt;
        const float spinLength = glm::length(p.spin);
        // The length check avoids dividing by zero, and multiplying on the right turns the note
        // about its own axes.
        if (spinLength > 1e-4f) p.rotation = glm::normalize(p.rotation * glm::angleAxis(spinLength * dt, p.spin / spinLength));
        const float rest = groundHeight + 0.01f;
        if (p.position.y <= rest && p.velocity.y < 0.0f) {
            p.position.y = rest;
            p.landed = true;
            // Notes settle flat, keeping their heading.
            const glm::vec3 f = p.rotation * glm::vec3(0, 0, 1);
            p.rotation = glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
        }
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

float ParticleBurst::alphaOf(const Particle& p) const { return std::clamp((lifetime - p.age) / 0.5f, 0.0f, 1.0f); }

}  // namespace hb
