/*
 * Picks points on an item's box that a ray from the eye can reach, then turns the walker to them
 * one by one until the camera's own centre ray confirms the item. The first pass narrows the
 * candidates with a shorter reach; the second has the final say with the full reach. If no
 * candidate holds, the earlier view is put back.
 */
#include "tools/ItemAim.h"

#include <glm/glm.hpp>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tools/AutopilotState.h"

namespace hb::ItemAim {
namespace {

constexpr float kReachSlack = 0.4f;  // m kept inside the level manager's reach

// Climbs the parents from the object hit, so a collider on a child part counts as the item, as
// does the item itself. A null object gives false.
bool within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

std::vector<glm::vec3> pointsOf(const AutopilotState& state, const SceneObject& item, const glm::vec3& from) {
    std::vector<glm::vec3> points;
    const Collider* collider = item.componentInChildren<Collider>(true);
    PhysicsWorld* world = PhysicsWorld::current();
    if (!collider || !world) return points;
    const OrientedBox box = collider->worldBox();
    // The middle first, then nearer its top and its sides: a view that grazes a door leaf on the way may still pass
    // over or beside it.
    const glm::vec3 offsets[] = {{0.0f, 0.0f, 0.0f},  {0.0f, 0.5f, 0.0f},  {0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f},
                                 {0.0f, 0.0f, 0.5f},  {0.0f, 0.0f, -0.5f}, {0.0f, -0.5f, 0.0f}};
    for (const glm::vec3& offset : offsets) {
        // Scaled by the half extents before rotating, so the points follow a tilted box and stay
        // inside it: with a half height of 0.4, the 0.5 offset lies 0.2 above the middle.
        const glm::vec3 point = box.center + box.rotation * (offset * box.halfExtents);
        const glm::vec3 toPoint = point - from;
        const float distance = glm::length(toPoint);
        // With a reach of 2.5 m, points beyond 2.1 m are dropped. The lower bound keeps the
        // division below from a zero length.
        if (distance > state.reach - kReachSlack || distance < 1e-3f) continue;
        // The ray runs 5 cm past the point, so a surface right at the point is still met.
        const RaycastHit sight =
            world->raycast(Ray{from, toPoint / distance}, distance + 0.05f, Physics::queriesHitTriggers);
        if (sight && within(sight.object, item)) points.push_back(point);
    }
    return points;
}

bool at(AutopilotState& state, const SceneObject& item) {
    FirstPersonWalker& walker = *state.walker;
    const Camera* cam = walker.camera();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!cam || !world) return false;
    // Saved before the first lookAt, since each try below overwrites the view.
    const float yaw = walker.yaw(), pitch = walker.pitch();
    for (const glm::vec3& point : pointsOf(state, item, state.eye())) {
        walker.lookAt(point);
        // What the level manager will see: its own ray through the middle of the view, no length limit.
        const RaycastHit hit = world->raycast(cam->rayThroughViewport({0.5f, 0.5f}), PhysicsWorld::kUnlimited,
                                              Physics::queriesHitTriggers);
        // The view stays on this point on success. The full reach applies here, measured from the
        // camera's ray.
        if (hit && within(hit.object, item) && hit.distance <= state.reach) return true;
    }
    walker.setLook(yaw, pitch);
    return false;
}

std::string report(const AutopilotState& state) {
    const Camera* cam = state.walker->camera();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!cam || !world) return "nothing";
    // The ray has no reach test here, so the report can name something too far away to take, with
    // its distance.
    const RaycastHit hit = world->raycast(*cam, {0.5f, 0.5f}, Physics::queriesHitTriggers);
    if (!hit) return "nothing";
    return "'" + hit.name + "' (tag '" + hit.tag + "') at " + tenths(hit.distance) + " m";
}

}  // namespace hb::ItemAim
