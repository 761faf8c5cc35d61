#include "approach/RaycastGroup.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/DebugDraw.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hb {
namespace {

constexpr std::string_view kPlayerTag = "Player";
// Beyond the shapes' own bounds: a moving body's pose in the world may trail its object by a step.
constexpr float kReachSlack = 0.5f;

}  // namespace

HB_REGISTER(RaycastGroup);

void RaycastGroup::describe(TypeBuilder<RaycastGroup>& t) {
    t.field("distance", &RaycastGroup::distance).field("mpth", &RaycastGroup::mpth);
}

void RaycastGroup::onStart() { Log::debug("Name : " + object().name()); }

bool RaycastGroup::playerWithin(const glm::vec3& origin, const glm::vec3& direction, float length) {
    const Scene& scene = object().scene();
    if (playersScene_ != &scene || playersSeen_ != scene.generation()) {
        playerColliders_.clear();
        for (const auto& o : scene.objects()) {
            if (o->tag != kPlayerTag) continue;
            for (const auto& c : o->components())
                if (const auto* collider = dynamic_cast<const Collider*>(c.get())) playerColliders_.push_back(collider);
        }
        playersScene_ = &scene;
        playersSeen_ = scene.generation();
    }
    for (const Collider* c : playerColliders_) {
        // Out of the world (the car while on foot, the walker while driving) nothing can be met.
        if (!c->isActiveAndEnabled()) continue;
        // The sphere round the shape's box against the segment.
        const OrientedBox box = c->worldBox();
        const float along = std::clamp(glm::dot(box.center - origin, direction), 0.0f, length);
        const glm::vec3 off = box.center - (origin + direction * along);
        const float reach = glm::length(box.halfExtents) + kReachSlack;
        if (glm::dot(off, off) <= reach * reach) return true;
    }
    return false;
}

void RaycastGroup::onFrame() {
    const glm::vec3 origin = transform().position();
    const glm::vec3 direction = transform().forward();
    const float length = static_cast<float>(distance);
    DebugDraw::line(origin, origin + direction * length, DebugDraw::green);
    if (!(length > 0.0f) || !playerWithin(origin, glm::normalize(direction), length)) return;
    RaycastHit hit;
    if (!Physics::raycast(origin, direction, hit, length) || hit.tag != kPlayerTag) return;
    mpth->is_player_detected = true;
    Log::debug("Name :" + object().name());
    Log::debug("Dist :" + formatNumber(hit.distance));
    Log::debug("Player Detected");
}

}  // namespace hb
