/*
 * Collects the nearest blocking hit of a Bullet convex sweep. Triggers and the ignored object are
 * dropped before any shape test, and the remaining hits are kept or dropped by their normal.
 */
#pragma once

#include "platform/physics/PhysicsWorldState.h"

namespace hb::physics_detail {

/// Closest solid a capsule sweeps into; surfaces it leaves or slides along don't stop it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    // The two ends must differ, as a sweep of no length has no direction to normalize.
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestConvexResultCallback(from, to), ignore(ignore), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore && !isTriggerObject(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving along (1,0,0), a floor with normal (0,1,0) gives 0 and is passed by, while a wall
        // with normal (-1,0,0) gives -1 and counts.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* ignore;
    btVector3 direction;
};

}  // namespace hb::physics_detail
