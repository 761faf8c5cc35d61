#pragma once
// What the physics world's own files share: the bodies behind colliders, the trigger pairs and the world's state.
// Only src/platform/physics includes it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {

class Component;
class PhysicsDriver;

namespace physics_detail {

inline bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

inline Collider* colliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

/// An axis-aligned box in the broadphase.
struct Bounds {
    btVector3 min;
    btVector3 max;
    bool overlaps(const Bounds& o) const {
        return min.x() <= o.max.x() && o.min.x() <= max.x() && min.y() <= o.max.y() && o.min.y() <= max.y() &&
               min.z() <= o.max.z() && o.min.z() <= max.z();
    }
};

inline Bounds boundsOf(const btCollisionObject& o) {
    const btBroadphaseProxy* p = o.getBroadphaseHandle();
    return {p->m_aabbMin, p->m_aabbMax};
}

struct Body {
    Collider* collider = nullptr;
    bool inWorld = false;
    bool dynamic = false;
    bool trigger = false;
    bool warned = false;
    ColliderShape made;  // the scaled shape `shape` was made from
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> compound;  // dynamic bodies: the shape around the centre of mass
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when dynamic
    // Triggers: what overlapped at the last report, good until something comes, goes or moves near.
    std::vector<Collider*> overlaps;
    bool overlapsKnown = false;
    // Dynamic bodies: where the last report saw them.
    Bounds reported{};
};

struct DriverEntry {
    Component* component;
    PhysicsDriver* driver;
};

struct Pair {
    Collider* trigger;
    Collider* other;
    bool otherIsTrigger;
    bool operator<(const Pair& p) const {
        return std::less<>()(trigger, p.trigger) || (trigger == p.trigger && std::less<>()(other, p.other));
    }
    bool operator==(const Pair& p) const { return trigger == p.trigger && other == p.other; }
};

/// Tells both sides of a trigger pair that one stays in or has left the other.
void notifyPair(const Pair& p, bool stay);

/// A body with what a sync compares to tell whether it must follow its collider. The walks over hundreds of bodies
/// at rest go down a dense list of these and read each object's and collider's count side by side, rather than
/// following body, collider and object one after another.
struct Watched {
    Watched(const Transform& t, const Collider& c, std::unique_ptr<Body> b)
        : transform(&t), collider(&c), body(std::move(b)) {}
    const Transform* transform;
    const Collider* collider;
    std::uint64_t seenChanges = ~std::uint64_t(0);  // the object's change count when the body last followed it
    std::uint64_t seenEdits = ~std::uint64_t(0);    // the collider's edit count then
    bool seenEnabled = false;
    std::unique_ptr<Body> body;
    /// Nothing moved, turned, scaled, came, went or was edited since the body last followed its collider.
    bool upToDate() const {
        return transform->changeCount() == seenChanges && collider->editCount() == seenEdits &&
               collider->enabled == seenEnabled;
    }
};

}  // namespace physics_detail

using physics_detail::Body;
using physics_detail::Bounds;
using physics_detail::boundsOf;
using physics_detail::DriverEntry;
using physics_detail::Pair;
using physics_detail::Watched;

/// Bullet's default pools hold 4096 contact manifolds and as many algorithms, all touched up front (4 MB); a level
/// has one car and a walker. Past the pools Bullet takes memory as it goes.
inline btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Static colliders only move when their objects do; we refresh those bounds ourselves.
        world.setForceUpdateAllAabbs(false);
    }

    Engine& engine;
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Watched> bodies;
    std::vector<DriverEntry> drivers;
    std::vector<std::size_t> driven;  // where in `bodies` the bodies of objects that drivers move are
    // Of the bodies in the world, the few the reports look at every step: those Bullet moves and the triggers.
    std::vector<Body*> dynamicsInWorld;
    std::vector<Body*> triggersInWorld;
    std::vector<DriverEntry> driverWalk;
    const Scene* scene = nullptr;
    std::uint64_t generation = 0;
    std::vector<Pair> pairs;
    std::vector<Pair> nextPairs;
    std::vector<Pair> ended;

    void rescan(PhysicsWorld& self, Scene& s);
    void syncBody(Watched& w);
    void syncAll(PhysicsWorld& self);
    bool stepping = false;
    std::uint64_t syncedPhase = 0;
    // Where bodies came, went or moved, numbered in order, back to the trigger report before last: a trigger (or a
    // resting walker) looks again only when something changed near it since it last looked. Past a few thousand (a
    // long pause of moves) the list is dropped, and whoever asks about the time before simply looks again.
    struct Touch {
        Bounds where;
        std::uint64_t at;
    };
    static constexpr std::size_t kMostTouched = 4096;
    std::vector<Touch> touched;
    std::uint64_t touches = 0;    // every touch so far
    std::uint64_t forgotten = 0;  // touches up to this one are no longer listed
    std::uint64_t reportedAt = 0;  // the touches when the triggers last looked
    void touch(const Bounds& where) {
        ++touches;
        if (touched.size() >= kMostTouched) {
            touched.clear();
            forgotten = touches;
            return;
        }
        touched.push_back({where, touches});
    }
    bool touchedSince(const Bounds& where, std::uint64_t mark) const {
        if (mark < forgotten) return true;
        for (auto t = touched.rbegin(); t != touched.rend() && t->at > mark; ++t)
            if (t->where.overlaps(where)) return true;
        return false;
    }
    void addToWorld(Body& b);
    void removeFromWorld(Body& b);
    void placeStatic(Body& b);
    void reportTriggers();
    std::size_t indexOf(const Body& b) const {
        const auto at = std::find_if(bodies.begin(), bodies.end(), [&b](const Watched& w) { return w.body.get() == &b; });
        return static_cast<std::size_t>(at - bodies.begin());
    }
};

}  // namespace hb
