/*
 * Pulses the glow and colour of an object's whole tree of MeshRenderers while the main camera has
 * it in sight. onStart() records the renderers with their starting looks in three parallel
 * vectors, and onLateFrame() then writes glow and colour from those records, so pulses never add
 * up from frame to frame.
 */
#include "platform/render/Glint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace hb {

HB_REGISTER(Glint);

void Glint::describe(TypeBuilder<Glint>& t) {
    t.field("range", &Glint::range)
        .field("strength", &Glint::strength)
        .field("pulsesPerSecond", &Glint::pulsesPerSecond)
        .field("viewAngle", &Glint::viewAngle);
}

void Glint::onStart() {
    // Walks the tree once with a stack of its own; renderers added later are not in the list.
    std::vector<SceneObject*> open{&object()};
    while (!open.empty()) {
        SceneObject* o = open.back();
        open.pop_back();
        for (SceneObject* c : o->children()) open.push_back(c);
        if (auto* m = o->component<MeshRenderer>()) {
            parts_.push_back(m);
            ownGlow_.push_back(m->glow);
            ownColor_.push_back(m->color);
        }
    }
}

bool Glint::inPlainSight() const {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const glm::vec3 eye = cam->transform().position();
    const auto* collider = object().component<Collider>();
    const glm::vec3 to = (collider ? collider->worldCenter() : transform().position()) - eye;
    const float distance = glm::length(to);
    // The lower bound keeps the division by distance below away from zero.
    if (distance > range || distance < 1e-3f) return false;
    // Cosine falls as the angle grows, so a smaller dot product means further off centre.
    if (glm::dot(to / distance, cam->transform().forward()) < std::cos(glm::radians(viewAngle))) return false;
    RaycastHit hit;
    // The ray runs 0.5 m past the aim point; a miss counts as out of sight.
    if (!Physics::raycast(eye, to, hit, distance + 0.5f) || !hit.object) return false;
    for (const SceneObject* o = hit.object; o; o = o->parent())
        if (o == &object()) return true;
    return false;
}

void Glint::onLateFrame() {
    glinting_ = inPlainSight();
    phase_ = glinting_ ? phase_ + Time::frameTime * pulsesPerSecond : 0.0f;
    // Starts at 0 and peaks at phase 0.5: with 1.2 pulses per second that is about 0.42 s after
    // coming into sight.
    const float pulse = glinting_ ? strength * (0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase_)) : 0.0f;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->glow = std::min(1.0f, ownGlow_[i] + pulse);
        parts_[i]->color = glm::mix(ownColor_[i], glm::vec3(1.0f), 0.8f * pulse);
    }
}

}  // namespace hb
