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

/// btCollisionWorld::rayTest with boxes (nearly every collider, and a moving body's compound of boxes) met by the exact
/// test; other shapes still go to Bullet. The callback filters and collects as it would for Bullet.
void rayTestExactBoxes(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& result);

}  // namespace hb
