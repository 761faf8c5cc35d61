#pragma once
#include <algorithm>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorldState.h"

namespace hb::physics_detail {

/// The deepest push out of solid colliders, per axis and side, for one object.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* self, const btCollisionObject* ignore) : self(self), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && o != ignore && !isTriggerObject(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= 0.0f) return 0;
        // The normal points from B to A; we want it pointing at `self`.
        const glm::vec3 n = toGlm(a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        const glm::vec3 push = n * depth;
        positive = glm::max(positive, push);
        negative = glm::min(negative, push);
        deepest = std::max(deepest, depth);
        return 0;
    }
    const btCollisionObject* self;
    const btCollisionObject* ignore;
    glm::vec3 positive{0.0f};
    glm::vec3 negative{0.0f};
    float deepest = 0.0f;
};

}  // namespace hb::physics_detail
