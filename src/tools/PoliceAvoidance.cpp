#include "tools/PoliceAvoidance.h"

#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tools/AutopilotState.h"
#include "tools/DoorOpener.h"
#include "tools/PoliceWatch.h"

namespace hb {
namespace {

constexpr float kWatchAhead = 6.0f;   // s of the route ahead checked against the police man's view
constexpr float kWatchStep = 0.5f;    // m between the route's checked points
constexpr float kSightMargin = 0.6f;  // m kept clear of his rays
constexpr float kMostWait = 15.0f;    // s looked ahead for a clear moment to go
constexpr float kWaitStep = 0.25f;    // s
constexpr float kDoorDelay = 1.2f;    // s a closed door on the way holds the walker up
constexpr float kLate = 0.7f;         // s the run may fall behind its plan
constexpr float kInHisWay = 2.5f;     // m ahead of the police man where the walker waits to be seen

/// A point of the route ahead and the moment the walker passes it.
struct Passing {
    glm::vec3 at;
    float time;
};

/// The route ahead as points and the moments the walker passes them, running; a closed door on the way costs its
/// opening, and the rooms past it are left out.
std::vector<Passing> passingsAhead(const AutopilotState& state) {
    std::vector<Passing> passings;
    const Collider* self = &state.walker->capsule();
    const float speed = state.walker->runSpeed;
    PhysicsWorld* world = PhysicsWorld::current();
    glm::vec3 from = state.feet();
    float time = 0.0f;
    for (std::size_t i = state.corner; i < state.route.size() && time < kWatchAhead; ++i) {
        const glm::vec3 to = state.route[i];
        const float length = glm::distance(from, to);
        if (length < 1e-3f) continue;
        const glm::vec3 lift(0.0f, 1.0f, 0.0f);
        const RaycastHit hit = world->raycast(Ray{from + lift, (to - from) / length}, length, false, self);
        const bool door = DoorOpener::closed(hit ? hit.object->componentInParent<Animator>() : nullptr);
        for (float d = 0.0f; d < length; d += kWatchStep) {
            if (door && d >= hit.distance - DoorOpener::kStop) {
                // Standing at the door while it opens.
                passings.push_back({from + (to - from) * (d / length), time + d / speed});
                time += kDoorDelay;
                break;
            }
            passings.push_back({from + (to - from) * (d / length), time + d / speed});
        }
        if (door) break;  // past a closed door the view of the rooms beyond is guesswork
        time += length / speed;
        from = to;
    }
    return passings;
}

}  // namespace

bool PoliceAvoidance::waitHere(const AutopilotState& state) {
    if (departAt_ > Time::time) return true;
    const PoliceWatch police = PoliceWatch::now();
    if (!police.present() || police.chasing() || state.route.empty()) return false;
    const Collider* self = &state.walker->capsule();
    const std::vector<Passing> passings = passingsAhead(state);
    const auto clearAfter = [&](float delay) {
        for (const Passing& p : passings)
            for (float late : {0.0f, kLate})
                if (police.couldSee(p.at, delay + p.time + late, kSightMargin, self)) return false;
        return true;
    };
    if (clearAfter(0.0f)) return false;
    // Wait here only as long as this spot stays out of his view, for the first moment the way is clear.
    for (float delay = kWaitStep; delay <= kMostWait; delay += kWaitStep) {
        if (police.couldSee(state.feet(), delay, kSightMargin, self)) return false;
        if (clearAfter(delay)) {
            departAt_ = Time::time + delay;
            return true;
        }
    }
    return false;
}

std::optional<glm::vec3> PoliceAvoidance::inHisWay() {
    const SceneObject* police = SceneObject::find("PoliceMan");
    const NavigationSystem* nav = NavigationSystem::current();
    if (!police || !nav) return std::nullopt;
    glm::vec3 ahead = police->transform.forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-3f) return std::nullopt;
    const glm::vec3 probe = police->transform.position() + glm::normalize(ahead) * kInHisWay;
    const auto ground = nav->nearestPoint(probe, 1.0f);
    if (!ground) return std::nullopt;
    return *ground;
}

}  // namespace hb
