#pragma once
#include <btBulletDynamicsCommon.h>

namespace hb {

/// Where a segment first enters a box: the fraction along it (0..1) and the face's outward normal in the world.
struct BoxRayHit {
    float fraction = 1.0f;
    btVector3 normal{0.0f, 0.0f, 0.0f};
};

/// The exact segment-box test, in place of Bullet's iterative convex cast (the costliest part of a ray): `box` is the
/// box's pose, `halfExtents` its half size. False when the segment misses or starts inside.
bool segmentEntersBox(const btVector3& from, const btVector3& to, const btTransform& box, const btVector3& halfExtents,
                      BoxRayHit& hit);

/// The exact segment-capsule test: `pose` places the capsule, `axis` (0 x, 1 y, 2 z) runs through its middle,
/// `halfHeight` either side of the pose's origin, and `radius` round that line. False when it misses or starts inside.
bool segmentEntersCapsule(const btVector3& from, const btVector3& to, const btTransform& pose, int axis, float radius,
                          float halfHeight, BoxRayHit& hit);

/// btCollisionWorld::rayTest with boxes (nearly every collider, and a moving body's compound of boxes) and capsules (the
/// walkers) met by the exact tests; other shapes still go to Bullet. The callback filters and collects as it would for
/// Bullet.
void rayTestExactBoxes(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& result);

}  // namespace hb
