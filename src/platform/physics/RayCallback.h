/*
 * Collects the nearest hit of a Bullet ray test. Unwanted objects are turned away by their
 * broadphase proxy, before their shape is tested; what remains is judged hit by hit.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorldState.h"

namespace hb::physics_detail {

/// Closest hit, filters ignored, optionally passing triggers by; colliders the ray starts inside don't count.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const glm::vec3& origin, bool hitTriggers,
                const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), origin(origin), hitTriggers(hitTriggers), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore && (hitTriggers || !isTriggerObject(o));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Collider* c = colliderOf(r.m_collisionObject);
        // Returning the unchanged fraction drops the hit without shortening the ray: if the
        // surrounding collider is hit at 0.1, a wall at 0.6 can still be found.
        if (c && c->contains(origin)) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    glm::vec3 origin;
    bool hitTriggers;
    const btCollisionObject* ignore;
};

}  // namespace hb::physics_detail
