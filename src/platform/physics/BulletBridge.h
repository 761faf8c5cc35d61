#pragma once
// Bullet for the engine's own parts: glm <-> Bullet conversions and the few ways into the world
// the car needs. Game code never includes it.
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"

namespace hb {

class PhysicsWorld;

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const glm::quat& rotation, const glm::vec3& position) {
    return btTransform(toBt(rotation), toBt(position));
}

/// A Bullet shape for a collider shape already scaled to the world; nullptr for Kind::None.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& scaled);

/// What the car reaches in the world.
struct PhysicsBridge {
    static btDiscreteDynamicsWorld& dynamics(PhysicsWorld& world);
    /// Turns an in-world collider into a dynamic rigid body of `mass` kg whose centre of mass sits at `centerOfMass`
    /// (object space, metres, scale applied). The world keeps owning it; the caller writes its pose back to the
    /// object. nullptr when the collider is not in the world or has no shape.
    static btRigidBody* makeDynamic(PhysicsWorld& world, Collider& collider, float mass, const glm::vec3& centerOfMass);
};

}  // namespace hb
