#include "platform/physics/BoxRay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace hb {

// Narrows the range enter..leave axis by axis; the last axis to raise enter names the face that
// was hit. With h = 1, o = -3 and d = 4 on one axis, near is 0.5 and far is 1, so the hit is
// halfway along, on the -h face.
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
        // Parallel to this pair of faces: dividing by d would blow up, and the segment is either
        // outside the slab for good or not limited by it.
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
        // Also rejects a box beyond the segment's end, since leave starts at 1.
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

/// The first t in [0, 1] at which `o + t d` comes within `radius` of the point `c` (the segment starting outside).
bool entersSphere(const btVector3& o, const btVector3& d, const btVector3& c, float radius, float& t) {
    const btVector3 oc = o - c;
    const float a = d.dot(d);
    const float b = oc.dot(d);
    const float disc = b * b - a * (oc.dot(oc) - radius * radius);
    if (a < 1e-12f || disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= 1.0f;
}

}  // namespace

bool segmentEntersCapsule(const btVector3& from, const btVector3& to, const btTransform& pose, int axis, float radius,
                          float halfHeight, BoxRayHit& hit) {
    // In the capsule's own frame: a line along `axis` from -halfHeight to +halfHeight, fattened by the radius.
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 o = (from - pose.getOrigin()) * basis;
    const btVector3 d = (to - from) * basis;
    btVector3 nearest(0.0f, 0.0f, 0.0f);
    nearest[axis] = std::clamp(o[axis], -halfHeight, halfHeight);
    if ((o - nearest).length2() <= radius * radius) return false;  // starts inside (or on) it

    float best = 2.0f;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    // The side: the first entry into the endless cylinder round the axis, where it lies between the caps.
    btVector3 oSide = o, dSide = d;
    oSide[axis] = 0.0f;
    dSide[axis] = 0.0f;
    const float a = dSide.dot(dSide);
    const float b = oSide.dot(dSide);
    const float disc = b * b - a * (oSide.dot(oSide) - radius * radius);
    if (a > 1e-12f && disc >= 0.0f) {
        const float t = (-b - std::sqrt(disc)) / a;
        const float along = o[axis] + t * d[axis];
        if (t >= 0.0f && t <= 1.0f && along >= -halfHeight && along <= halfHeight) {
            best = t;
            normal = (oSide + dSide * t) / radius;
        }
    }
    // The caps: whichever sphere the segment meets first, if sooner.
    for (const float end : {-halfHeight, halfHeight}) {
        btVector3 c(0.0f, 0.0f, 0.0f);
        c[axis] = end;
        float t = 0.0f;
        if (!entersSphere(o, d, c, radius, t) || t >= best) continue;
        best = t;
        normal = (o + d * t - c) / radius;
    }
    if (best > 1.0f) return false;
    hit.fraction = best;
    hit.normal = basis * normal;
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
        } else if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            if (!segmentEntersCapsule(from, to, o->getWorldTransform(), capsule->getUpAxis(), capsule->getRadius(),
                                      capsule->getHalfHeight(), hit))
                return true;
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

/// Walks the broadphase's two trees as Bullet's own rayTest does (the moving set, then the resting one, depth first in
/// the same order), but passes by a branch whose box the ray enters only beyond the nearest hit found so far: nothing
/// in it could be met first. Bullet's walk tests every box along the whole ray. False when a tree is too deep for the
/// walk's stack: the caller then walks the broadphase Bullet's way.
bool walkNearerThanHits(const btDbvtBroadphase& broadphase, RayWalk& walk) {
    // Past the nearest hit by more than rounding: a box's own entry can't lie before its branch's.
    constexpr btScalar kSlack = 1e-4f;
    std::array<const btDbvtNode*, 256> stack;
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        std::size_t depth = 0;
        stack[depth++] = tree.m_root;
        while (depth > 0) {
            const btDbvtNode* node = stack[--depth];
            const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar enter = 1.0f;
            if (!btRayAabb2(walk.from, walk.m_rayDirectionInverse, walk.m_signs, bounds, enter, 0.0f, walk.m_lambda_max))
                continue;
            if (enter > walk.result.m_closestHitFraction * walk.m_lambda_max + kSlack) continue;
            if (node->isleaf()) {
                walk.process(static_cast<const btBroadphaseProxy*>(node->data));
                continue;
            }
            if (depth + 2 > stack.size()) return false;
            stack[depth++] = node->childs[0];
            stack[depth++] = node->childs[1];
        }
    }
    return true;
}

}  // namespace

void rayTestExactBoxes(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& result) {
    RayWalk walk(from, to, result);
    const auto* trees = dynamic_cast<const btDbvtBroadphase*>(world.getBroadphase());
    // A leaf met twice by the fallback is harmless: only a nearer hit replaces the one kept.
    if (!trees || !walkNearerThanHits(*trees, walk)) world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace hb
