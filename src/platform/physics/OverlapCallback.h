/*
 * Gathers the distinct colliders touching one object during a Bullet contact test: needsCollision
 * drops the object itself, and addSingleResult turns a touching contact point into the collider on
 * the other side.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsWorldState.h"

namespace hb::physics_detail {

/// Colliders a trigger overlaps (filters ignored: static against static counts too).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* self) : self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != self;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points that are still apart; a distance of exactly 0 counts as
        // touching.
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        // One pair can yield several contact points, so a collider already listed is skipped.
        if (Collider* c = colliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    const btCollisionObject* self;
    std::vector<Collider*> found;
};

}  // namespace hb::physics_detail
