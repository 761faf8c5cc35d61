/*
 * Answers questions about the scene by syncing the Bullet bodies first and then asking Bullet.
 * Rays end up in raycastUpTo, which runs the exact box and capsule tests; capsule sweeps use
 * Bullet's convex sweep, and overlaps its contact test with a callback that keeps the deepest
 * pushes. changeMark and stillWithin work as a pair: a caller keeps the mark and later asks
 * whether a region has stayed untouched since.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxRay.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PenetrationCallback.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/RayCallback.h"
#include "platform/physics/SweepCallback.h"

// What the world answers: rays, capsule sweeps and overlaps, and whether anything changed in a place.
namespace hb {

using physics_detail::colliderOf;
using physics_detail::PenetrationCallback;
using physics_detail::RayCallback;
using physics_detail::SweepCallback;

RaycastHit PhysicsWorld::raycast(const Ray& ray, float maxDistance, bool hitTriggers, const Collider* ignore) {
    // Written as a negation so that a NaN distance also returns the empty record.
    if (!(maxDistance > 0.0f) || glm::dot(ray.direction, ray.direction) <= 0.0f) return {};
    if (!std::isinf(maxDistance)) return raycastUpTo(ray, maxDistance, hitTriggers, ignore);
    // Unlimited in legs: a single 10 km ray loses the precision to tell a graze of a thin leaf from a miss. The legs
    // up to kNearRange all start where the ray does, so a collider it starts inside is passed by just the same.
    RaycastHit hit;
    for (const float range : kLegRanges)
        if ((hit = raycastUpTo(ray, range, hitTriggers, ignore)).collider) return hit;
    const glm::vec3 dir = glm::normalize(ray.direction);
    hit = raycastUpTo({ray.origin + dir * kNearRange, dir}, kUnlimitedRange - kNearRange, hitTriggers, ignore);
    if (!hit.collider) return {};
    // The last leg measured its distance from kNearRange along the ray, so that stretch is added
    // back; the hit point is already in world space.
    hit.distance += kNearRange;
    return hit;
}

RaycastHit PhysicsWorld::raycastUpTo(const Ray& ray, float range, bool hitTriggers, const Collider* ignore) {
    sync();
    // A hair past the end, so a surface at exactly maxDistance is reached despite rounding.
    const float hair = 1e-3f;
    const glm::vec3 dir = glm::normalize(ray.direction);
    const btVector3 from = toBt(ray.origin);
    const btVector3 to = toBt(ray.origin + dir * (range + hair));
    const btCollisionObject* skip = ignore && ignore->body_ ? ignore->body_->object.get() : nullptr;
    RayCallback cb(from, to, ray.origin, hitTriggers, skip);
    rayTestExactBoxes(impl_->world, from, to, cb);
    if (!cb.hasHit()) return {};
    const float distance = cb.m_closestHitFraction * (range + hair);
    // For range 10 the segment is 10.001 long. A surface at 10.0003 is still accepted and reported
    // as 10, while one at 10.0008 is a miss.
    if (distance > range + 0.5f * hair) return {};
    RaycastHit hit;
    hit.collider = colliderOf(cb.m_collisionObject);
    if (!hit.collider) return {};
    hit.object = &hit.collider->object();
    hit.tag = hit.object->tag;
    hit.name = hit.object->name();
    hit.distance = std::min(distance, range);
    hit.point = ray.origin + dir * hit.distance;
    const glm::vec3 n = toGlm(cb.m_hitNormalWorld);
    // A zero normal is passed on as it is, since normalising it would give NaN.
    hit.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : n;
    return hit;
}

RaycastHit PhysicsWorld::raycast(const Camera& camera, const glm::vec2& viewport, bool hitTriggers) {
    return raycast(camera.rayThroughViewport(viewport), kUnlimited, hitTriggers);
}

SweepHit PhysicsWorld::sweepCapsule(float radius, float height, const glm::vec3& from, const glm::vec3& to,
                                    const Collider* ignore) {
    if (glm::distance(from, to) < 1e-6f) return {};
    sync();
    // Bullet's capsule height leaves out the caps: radius 0.3 and total height 1.8 give 1.2
    // between the cap centres, and a height below the diameter gives a sphere.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    const btCollisionObject* skip = ignore && ignore->body_ ? ignore->body_->object.get() : nullptr;
    SweepCallback cb(toBt(from), toBt(to), skip);
    impl_->world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), toBt(from)),
                                 btTransform(btQuaternion::getIdentity(), toBt(to)), cb);
    if (!cb.hasHit() || !cb.m_hitCollisionObject) return {};
    SweepHit hit;
    hit.collider = colliderOf(cb.m_hitCollisionObject);
    if (!hit.collider) return {};
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.point = toGlm(cb.m_hitPointWorld);
    return hit;
}

bool PhysicsWorld::capsuleBlocked(float radius, float height, const glm::vec3& center, const Collider* ignore,
                                  float tolerance) {
    sync();
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    // The probe is never added to the world; contactTest needs only its shape and pose, so both
    // can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    const btCollisionObject* skip = ignore && ignore->body_ ? ignore->body_->object.get() : nullptr;
    PenetrationCallback cb(&probe, skip);
    impl_->world.contactTest(&probe, cb);
    // Contacts no deeper than `tolerance` don't block, so a capsule may rest lightly against a
    // surface.
    return cb.deepest > tolerance;
}

glm::vec3 PhysicsWorld::penetration(const Collider& collider) {
    sync();
    const Body* b = collider.body_;
    if (!b || !b->inWorld) return glm::vec3(0.0f);
    PenetrationCallback cb(b->object.get(), nullptr);
    impl_->world.contactTest(b->object.get(), cb);
    // Only the largest push per axis and side counts, and opposite sides offset each other: 0.10
    // towards +x and 0.04 towards -x give +0.06. Several contacts with the same wall therefore
    // don't add up.
    return cb.positive + cb.negative;
}

std::uint64_t PhysicsWorld::changeMark() {
    // Syncing first counts pending scene edits under this mark, so a later stillWithin doesn't
    // take them for new changes.
    sync();
    return impl_->touches;
}

bool PhysicsWorld::stillWithin(const glm::vec3& min, const glm::vec3& max, std::uint64_t mark) {
    sync();
    const Bounds box{toBt(min), toBt(max)};
    if (impl_->touchedSince(box, mark)) return false;
    // Bullet moves the dynamic bodies itself, and drivers may set them anywhere before a step: where one is now counts.
    for (const Body* b : impl_->dynamicsInWorld) {
        Bounds now;
        // The bounds come from the body's current transform, as the broadphase may still hold
        // those of an earlier pose.
        b->object->getCollisionShape()->getAabb(b->object->getWorldTransform(), now.min, now.max);
        if (now.overlaps(box)) return false;
    }
    return true;
}

}  // namespace hb
