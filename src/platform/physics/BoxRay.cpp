#include "platform/physics/BoxRay.h"

#include <cmath>

namespace hb {

bool segmentEntersBox(const btVector3& from, const btVector3& to, const btTransform& box, const btVector3& halfExtents,
                      BoxRayHit& hit) {
    // In the box's own frame the faces are axis planes (slab test).
    const btMatrix3x3& basis = box.getBasis();
    const btVector3 origin = (from - box.getOrigin()) * basis;  // transposed basis: world to box
    const btVector3 delta = (to - from) * basis;
    float enter = 0.0f;
    float leave = 1.0f;
    int enterAxis = -1;
    float enterSide = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = delta[axis];
        const float h = halfExtents[axis];
        if (std::abs(d) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        float side = -1.0f;  // entering through the -h face when moving up the axis
        if (near > far) {
            std::swap(near, far);
            side = 1.0f;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSide = side;
        }
        if (far < leave) leave = far;
        if (enter > leave) return false;
    }
    // No face crossed on the way in: the segment starts inside (or on) the box.
    if (enterAxis < 0) return false;
    btVector3 local(0.0f, 0.0f, 0.0f);
    local[enterAxis] = enterSide;
    hit.fraction = enter;
    hit.normal = basis * local;
    return true;
}

namespace {

/// Walks the broadphase along the ray as Bullet's own rayTest does.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), result(result) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0.0f) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        BoxRayHit hit;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            if (!segmentEntersBox(from, to, o->getWorldTransform(), half, hit)) return true;
        } else if (const auto* boxes = boxesOnly(shape)) {
            // A moving body is a compound round its centre of mass; the car's is one box.
            if (!firstBoxEntered(*boxes, o->getWorldTransform(), hit)) return true;
        } else {
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), o, shape,
                                            o->getWorldTransform(), result);
            return true;
        }
        if (hit.fraction >= result.m_closestHitFraction) return true;
        btCollisionWorld::LocalRayResult r(o, nullptr, hit.normal, hit.fraction);
        result.addSingleResult(r, true);
        return true;
    }
    /// The compound `shape` when every child of it is a box, else nullptr.
    static const btCompoundShape* boxesOnly(const btCollisionShape* shape) {
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return nullptr;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return nullptr;
        return compound;
    }
    /// The nearest of the compound's boxes that the segment enters.
    bool firstBoxEntered(const btCompoundShape& boxes, const btTransform& pose, BoxRayHit& first) const {
        bool found = false;
        for (int i = 0; i < boxes.getNumChildShapes(); ++i) {
            BoxRayHit hit;
            const btVector3 half = static_cast<const btBoxShape*>(boxes.getChildShape(i))->getHalfExtentsWithMargin();
            if (!segmentEntersBox(from, to, pose * boxes.getChildTransform(i), half, hit)) continue;
            if (found && hit.fraction >= first.fraction) continue;
            first = hit;
            found = true;
        }
        return found;
    }
    btVector3 from;
    btVector3 to;
    btCollisionWorld::RayResultCallback& result;
};

}  // namespace

void rayTestExactBoxes(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& result) {
    RayWalk walk(from, to, result);
    world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace hb
