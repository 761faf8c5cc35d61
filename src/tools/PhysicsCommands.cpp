// The script's commands on physics, the player on foot and animators: aiming the centre ray, standing the player
// near a thing, and reading animator parameters and states.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

/// The player on foot: the scene's walker, active one first.
FirstPersonWalker* walkerOf(Engine& e) {
    // The loop goes over every object of the scene, so a walker that findFirst passes over is
    // still found. Objects already marked destroyed are skipped, and null means there is nobody on
    // foot.
    if (auto* w = e.scene().findFirst<FirstPersonWalker>()) return w;
    for (const auto& o : e.scene().objects())
        if (auto* w = o->component<FirstPersonWalker>(); w && !o->destroyed()) return w;
    return nullptr;
}

/// An object's collider is its own, else its first descendant's.
Collider* colliderOf(Context& c, const std::string& name) {
    SceneObject* o = c.object(name);
    if (!o) return nullptr;
    Collider* collider = o->componentInChildren<Collider>(true);
    if (!collider) c.fail(singleQuoted(name) + " has no collider, nor has any object under it");
    return collider;
}

// Climbs the parent chain from o and compares addresses, so root counts as within itself. A null o
// gives false.
bool isWithin(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

/// Turns the player's view at a world point: the walker when the camera is his, else the camera itself.
bool aimAt(Context& c, const glm::vec3& point) {
    Camera* cam = Camera::main();
    if (!cam) {
        c.fail("no main camera to aim");
        return false;
    }
    FirstPersonWalker* w = walkerOf(c.engine());
    // A camera under the walker's object is turned through the walker's own lookAt. Any other
    // camera, or a scene without a walker, has its transform turned directly.
    if (w && isWithin(&cam->object(), w->object())) w->lookAt(point);
    else cam->transform().lookAt(point);
    return true;
}

HB_SCENARIO_COMMAND("aim", "\"OBJECT\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // Aims at the collider's centre, not the object's origin, which may lie elsewhere. When no
    // collider is found, colliderOf has given null and the view stays as it was.
    if (Collider* target = colliderOf(c, a[0])) aimAt(c, target->worldCenter());
});

HB_SCENARIO_COMMAND("aim-at", "X Y Z", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto at = parseVec3(a, 0);
    if (!at) return c.failUsage();
    aimAt(c, *at);
});

HB_SCENARIO_COMMAND("aim-sky", "", [](Context& c, const Args& a) {
    if (!argCount(c, a, 0, 0)) return;
    Camera* cam = Camera::main();
    if (!cam) return c.fail("no main camera to aim");
    // The target is one unit above the camera itself, so the view goes straight up wherever the
    // camera is.
    cam->transform().lookAt(cam->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
});

HB_SCENARIO_COMMAND("approach", "\"OBJECT\" [DIST]", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 2)) return;
    // The distance is measured outwards from the target's box, not from its centre. Left out, it
    // is 1.5; 0 is accepted, while a negative number or text that is no number fails as wrong
    // usage.
    const auto dist = a.size() == 2 ? parseNumber(a[1]) : std::optional<double>(1.5);
    if (!dist || *dist < 0.0) return c.failUsage();
    Collider* target = colliderOf(c, a[0]);
    if (!target) return;
    FirstPersonWalker* w = walkerOf(c.engine());
    if (!w) return c.fail("no player on foot (a FirstPersonWalker) in the scene");
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return c.fail("no physics world to find a spot in");

    CapsuleCollider& capsule = w->capsule();
    const ColliderShape body = capsule.scaledShape();
    const Camera* cam = w->camera();
    // The eye's present height above the walker's feet, used below to place the eye at each
    // candidate spot. A walker without a camera counts as 1.6 high at the eye.
    const float eyeHeight = cam ? cam->transform().position().y - w->transform().position().y : 1.6f;
    const OrientedBox box = target->worldBox();
    const glm::vec3 center = box.center;
    const glm::vec3 axes[3] = {box.rotation * glm::vec3(1, 0, 0), box.rotation * glm::vec3(0, 1, 0),
                               box.rotation * glm::vec3(0, 0, 1)};
    const SceneObject& targetObject = target->object();
    const glm::vec3 from = w->transform().position();
    // The player stands on the floor the thing stands on (or a step above it), never on top of a wardrobe beside it.
    float bottom = center.y;
    // Each half extent lowers the bottom by the part of it that points up or down, so a rotated
    // box is measured right. With half extents 1, 0.25 and 0.5 and the x axis upright, the bottom
    // lies 1 below the centre.
    for (int k = 0; k < 3; ++k) bottom -= std::abs(axes[k].y) * box.halfExtents[k];

    // Round the collider, nearest to where the player stands first.
    constexpr int kDirections = 24;
    std::vector<glm::vec3> spots;
    // The directions are 15 degrees apart: i = 0 looks along +Z and i = 6 along +X.
    for (int i = 0; i < kDirections; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
        const glm::vec3 dir(std::sin(angle), 0.0f, std::cos(angle));
        float reach = 0.0f;
        // How far the box reaches from its centre along dir. For an unrotated box with half
        // extents 1 in x and 0.5 in z, the 45 degree direction gives 0.707 * 1.5 = 1.06, so with a
        // distance of 1.5 the spot lies 2.56 from the centre.
        for (int k = 0; k < 3; ++k) reach += std::abs(glm::dot(dir, axes[k])) * box.halfExtents[k];
        spots.push_back(center + dir * (reach + static_cast<float>(*dist)));
    }
    // The loop below takes the first spot that passes, so this order decides where the player ends
    // up. Heights are left out, because the spots are still at the height of the box's centre.
    std::sort(spots.begin(), spots.end(), [&](const glm::vec3& p, const glm::vec3& q) {
        return glm::distance(glm::vec2(p.x, p.z), glm::vec2(from.x, from.z)) <
               glm::distance(glm::vec2(q.x, q.z), glm::vec2(from.x, from.z));
    });
    for (const glm::vec3& spot : spots) {
        // Something to stand on below the spot.
        const Ray down{{spot.x, center.y + 1.5f, spot.z}, {0.0f, -1.0f, 0.0f}};
        // The ray starts 1.5 above the centre and is 6 long, so it finds floors down to 4.5 below
        // the centre. The player's own capsule is ignored, as he may already stand there.
        const RaycastHit ground = world->raycast(down, 6.0f, false, &capsule);
        // A normal below 0.7 means a slope steeper than about 45 degrees.
        if (!ground || ground.normal.y < 0.7f || isWithin(ground.object, targetObject) || ground.point.y > bottom + 0.5f) continue;
        const glm::vec3 feet = ground.point;
        // The capsule's centre is half its height above the feet, and the extra 0.02 keeps the
        // floor itself from counting as an obstacle. A body 1.8 high is tested with its centre
        // 0.92 above the ground.
        if (world->capsuleBlocked(body.radius, body.height, feet + glm::vec3(0.0f, 0.5f * body.height + 0.02f, 0.0f),
                                  &capsule))
            continue;
        // The game's own centre ray from the eye must meet the thing first.
        const glm::vec3 eye = feet + glm::vec3(0.0f, eyeHeight, 0.0f);
        // The ray runs to the box's centre and a little past it, and the first thing it meets has
        // to be the target or something under it.
        const glm::vec3 toTarget = center - eye;
        const RaycastHit sight = world->raycast(Ray{eye, glm::normalize(toTarget)}, glm::length(toTarget) + 0.01f,
                                                Physics::queriesHitTriggers, &capsule);
        if (!sight || !isWithin(sight.object, targetObject)) continue;
        // The player is moved before the view is turned, because the direction to the target
        // depends on where the eye is.
        w->teleport(feet);
        aimAt(c, center);
        return;
    }
    // Reached only when all 24 spots were turned down; the player has not been moved.
    c.fail("no free spot " + numberText(*dist) + " m from " + singleQuoted(a[0]) + " with a clear line of sight");
});

/// An animator is the object's own, else its nearest ancestor's.
Animator* animatorOf(Context& c, const std::string& name) {
    SceneObject* o = c.object(name);
    if (!o) return nullptr;
    Animator* animator = o->componentInParent<Animator>();
    if (!animator) c.fail(singleQuoted(name) + " has no Animator, nor has any object above it");
    return animator;
}

HB_SCENARIO_COMMAND("expect animator", "\"OBJECT\" PARAM true|false", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    if (Animator* animator = animatorOf(c, a[0]))
        expectFlag(c, "animator parameter " + a[1] + " of " + singleQuoted(a[0]), animator->getBool(a[1]), a[2]);
});

HB_SCENARIO_COMMAND("expect animator-state", "\"OBJECT\" == \"STATE\"", [](Context& c, const Args& a) {
    // The comparison sign is an argument of its own: a[1] holds it and a[2] the state's name.
    if (!argCount(c, a, 3, 3)) return;
    if (Animator* animator = animatorOf(c, a[0]))
        expectText(c, "animator state of " + singleQuoted(a[0]), animator->currentState(), a[1], a[2]);
});

HB_SCENARIO_COMMAND("expect aim", "\"OBJECT\"|none", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    Camera* cam = Camera::main();
    if (!cam) return c.fail("no main camera to look through");
    RaycastHit hit;
    // The point 0.5, 0.5 is the middle of the view.
    Physics::raycast(*cam, {0.5f, 0.5f}, hit);
    const std::string found = hit ? singleQuoted(hit.object->path()) : "nothing";
    // The word is tested before the name lookup, so an object called none cannot be asked for
    // here.
    if (a[0] == "none") {
        if (!hit) return c.pass();
        return c.fail("expected the centre ray to hit nothing, found " + found);
    }
    SceneObject* o = c.object(a[0]);
    if (!o) return;
    // A hit on any descendant counts as a hit on the named object.
    if (hit && isWithin(hit.object, *o)) return c.pass();
    c.fail("expected the centre ray to hit " + singleQuoted(a[0]) + ", found " + found);
});

}  // namespace
}  // namespace hb::scenario
