/*
 * Casts rays leg by leg along the walker's route and, when the first thing met is a shut door
 * close enough, turns the view to it and starts a clock. From then on the member state carries the
 * wait: a press restarts the clock, and polling compares the hinge's openness and the elapsed time
 * until the door is open. The hinge pointer doubles as the flag for a wait in progress.
 */
#include "tools/DoorOpener.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tools/AutopilotState.h"

namespace hb {
namespace {

constexpr float kLookAhead = 3.0f;      // m of route searched for closed doors
constexpr float kDoorOpenLimit = 3.0f;  // s for a door to swing open

/// A closed door met along the route ahead.
struct DoorAhead {
    SceneObject* leaf = nullptr;
    Animator* hinge = nullptr;
    float distance = 0.0f;  // m along the route from the walker
};

DoorAhead closedDoorAhead(const AutopilotState& state) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world || state.route.empty()) return {};
    // Chest high: over the thresholds, under the lintels, through the gate's bars.
    const glm::vec3 lift(0.0f, 1.0f, 0.0f);
    glm::vec3 from = state.feet();
    float travelled = 0.0f;
    for (std::size_t i = state.corner; i < state.route.size() && travelled < kLookAhead; ++i) {
        glm::vec3 to = state.route[i];
        // A leg drops at most half a metre: from height 2.0 to a corner at 0.0, the ray aims for
        // 1.5. The raised corner is also where the next leg starts.
        to.y = std::max(to.y, from.y - 0.5f);
        const glm::vec3 d = (to + lift) - (from + lift);
        const float length = glm::length(d);
        // Too short to divide by. from stays put, so the next leg covers this bit too.
        if (length < 1e-3f) continue;
        // The ray stops at the end of the look-ahead: with 2.2 m travelled, a 2 m leg is searched
        // for 0.8 m.
        const RaycastHit hit = world->raycast(Ray{from + lift, d / length}, std::min(length, kLookAhead - travelled),
                                              false, &state.walker->capsule());
        if (hit) {
            Animator* hinge = hit.object->componentInParent<Animator>();
            if (DoorOpener::closed(hinge)) return {hit.object, hinge, travelled + hit.distance};
            // Whatever else is met first ends the search, so a door behind it isn't reported.
            return {};
        }
        travelled += length;
        from = to;
    }
    return {};
}

}  // namespace

bool DoorOpener::closed(const Animator* hinge) {
    // Reads the flag, not the openness: a leaf still swinging with the flag set no longer counts
    // as closed.
    return hinge && hinge->controller == "door" && !hinge->getBool("is_door_open");
}

bool DoorOpener::aimAtDoorAhead(AutopilotState& state) {
    const DoorAhead door = closedDoorAhead(state);
    // The search looks further than the stop distance: a door 2.4 m ahead is found but leaves the
    // state untouched.
    if (!door.leaf || door.distance > kStop) return false;
    state.walker->lookAt(door.leaf->componentInChildren<Collider>(true)->worldCenter());
    opening_ = door.hinge;
    openingName_ = door.hinge->object().name();
    openingSince_ = Time::time;
    return true;
}

void DoorOpener::pressed() { openingSince_ = Time::time; }

DoorOpener::Swing DoorOpener::wait(AutopilotState& state) {
    if (!opening_) return Swing::None;
    // Tested before the time limit, so a door found fully open late still counts as open. Clearing
    // the pointer makes the next call return None.
    if (opening_->doorOpenness() >= 1.0f) {
        opening_ = nullptr;
        return Swing::Open;
    }
    // The failure goes through state; the caller still gets Swinging and the door stays waited
    // for.
    if (secondsSince(openingSince_) > kDoorOpenLimit)
        state.fail("'" + openingName_ + "' did not open after the door button");
    return Swing::Swinging;
}

}  // namespace hb
