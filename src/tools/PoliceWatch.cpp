/*
 * Takes a snapshot of the police man and answers from it whether one of his rays would meet a
 * standing walker some seconds ahead. now() copies out his place, heading, speed, patrol points
 * and rays, so later questions no longer read his object. couldSee() first has pose() walk him
 * along the patrol, then sets each stored ray on that pose and tests it against an upright body.
 * Headings are angles about the y axis throughout, so tilt is ignored.
 */
#include "tools/PoliceWatch.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "approach/RaycastGroup.h"
#include "approach/pathFollower.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {
namespace {

constexpr float kBodyRadius = 0.35f;  // m, the walker's capsule
constexpr float kBodyHeight = 1.8f;   // m

// Heading 0 is +z and a quarter turn is +x, which is also how turned() rotates; the two must keep
// the same sense.
float headingOf(const glm::vec3& v) { return std::atan2(v.x, v.z); }

glm::vec3 turned(const glm::vec3& v, float heading) {
    return glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)) * v;
}

}  // namespace

PoliceWatch PoliceWatch::now() {
    PoliceWatch w;
    const SceneObject* police = SceneObject::find("PoliceMan");
    const auto* follower = police ? police->component<pathFollower>() : nullptr;
    if (!follower || !follower->isActiveAndEnabled()) return w;
    w.present_ = true;
    w.chasing_ = follower->is_player_detected;
    w.position_ = police->transform.position();
    w.heading_ = headingOf(police->transform.forward());
    if (const auto* agent = police->component<NavMeshAgent>()) w.speed_ = agent->speed;
    for (const ObjectRef& point : follower->path)
        if (point) w.loop_.push_back(point->transform.position());
    // The remainder keeps the index inside the loop, and the check avoids a remainder by zero when
    // there are no points.
    if (!w.loop_.empty())
        w.next_ = static_cast<std::size_t>(follower->currentPoint) % w.loop_.size();
    const glm::quat facing = glm::angleAxis(w.heading_, glm::vec3(0.0f, 1.0f, 0.0f));
    for (const SceneObject* child : police->children()) {
        const auto* ray = child->component<RaycastGroup>();
        if (!ray || !child->activeInScene() || !ray->enabled) continue;
        Sight s;
        // Undoing his heading lets pose() give a new one later and turned() put the ray back in
        // the right place.
        s.offset = glm::inverse(facing) * (child->transform.position() - w.position_);
        // Wraps the difference into -pi to pi: a ray heading of -3.0 against his 3.0 gives -6.0,
        // stored as about 0.28.
        s.yaw = std::remainder(headingOf(child->transform.forward()) - w.heading_, 2.0f * glm::pi<float>());
        s.length = static_cast<float>(ray->distance);
        w.sights_.push_back(s);
    }
    return w;
}

void PoliceWatch::pose(float seconds, glm::vec3& at, float& heading) const {
    at = position_;
    heading = heading_;
    // In these cases he is taken to stay where the snapshot found him.
    if (chasing_ || loop_.empty() || speed_ <= 0.0f) return;
    float left = seconds * speed_;
    std::size_t next = next_;
    // Once round the loop at most: the next few seconds never take longer.
    for (std::size_t legs = 0; legs <= loop_.size() && left > 0.0f; ++legs) {
        const glm::vec3 to = loop_[next];
        const glm::vec3 d(to.x - at.x, 0.0f, to.z - at.z);
        const float length = glm::length(d);
        // A leg of a millimetre or less has no usable direction, so the earlier heading stays.
        if (length > 1e-3f) heading = headingOf(d);
        // With 6 m left, a 4 m leg is walked whole and leaves 2 m; a 5 m leg after it then ends
        // the walk at 2/5 of its length.
        if (length >= left) {
            at += d * (left / std::max(length, 1e-6f));
            return;
        }
        at = glm::vec3(to.x, at.y, to.z);
        left -= length;
        next = (next + 1) % loop_.size();
    }
}

bool PoliceWatch::couldSee(const glm::vec3& feet, float seconds, float margin, const Collider* ignore) const {
    if (!present_) return false;
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return false;
    glm::vec3 at;
    float heading = 0.0f;
    pose(seconds, at, heading);
    for (const Sight& s : sights_) {
        const glm::vec3 origin = at + turned(s.offset, heading);
        // His rays look level: a walker on another storey is under or over them.
        if (origin.y < feet.y || origin.y > feet.y + kBodyHeight) continue;
        const glm::vec3 direction = turned(glm::vec3(0.0f, 0.0f, 1.0f), heading + s.yaw);
        const glm::vec3 to(feet.x - origin.x, 0.0f, feet.z - origin.z);
        const float along = glm::dot(to, direction);
        // Drops bodies behind the ray or past its end; a 5 m ray still reaches a body centred 5.35
        // m along.
        if (along < 0.0f || along > s.length + kBodyRadius) continue;
        const float aside = glm::length(to - direction * along);
        if (aside > kBodyRadius + margin) continue;
        // Walls and closed doors in between hide the walker.
        const float clear = std::max(0.0f, along - kBodyRadius - margin);
        // The cast stops short of the body by its radius and the margin: at 4 m along with a
        // margin of 0.2 it runs 3.45 m. A body nearer than that needs no cast and counts as seen.
        if (clear > 0.0f && world->raycast(Ray{origin, direction}, clear, Physics::queriesHitTriggers, ignore)) continue;
        return true;
    }
    return false;
}

}  // namespace hb
