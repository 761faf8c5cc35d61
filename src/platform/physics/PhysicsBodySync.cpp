/*
 * Brings a Bullet collision object in line with its collider. syncBody compares the object's
 * change count and the collider's edit count with those last seen, then rebuilds the shape, moves
 * the body, or takes it in or out through addToWorld and removeFromWorld. Adding, removing or
 * moving a body in the world marks its bounds with touch, so that place queries can notice the
 * change.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldState.h"

// How the Bullet bodies follow the scene's colliders: made, reshaped, moved, taken out and put back.
namespace hb {

namespace {

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.height == b.height && a.axis == b.axis;
}

}  // namespace

void PhysicsWorld::Impl::addToWorld(Body& b) {
    btCollisionObject& o = *b.object;
    if (b.dynamic) {
        world.addRigidBody(static_cast<btRigidBody*>(&o), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger);
    } else if (b.trigger) {
        // Triggers pair with nothing in the broadphase: their overlaps come from contact tests.
        world.addCollisionObject(&o, btBroadphaseProxy::SensorTrigger, 0);
    } else {
        world.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    b.inWorld = true;
    if (b.dynamic) dynamicsInWorld.push_back(&b);
    if (b.trigger) triggersInWorld.push_back(&b);
    touch(boundsOf(o));
    if (b.dynamic) b.reported = boundsOf(o);
}

void PhysicsWorld::Impl::removeFromWorld(Body& b) {
    if (!b.inWorld) return;
    touch(boundsOf(*b.object));
    if (b.dynamic) world.removeRigidBody(static_cast<btRigidBody*>(b.object.get()));
    else world.removeCollisionObject(b.object.get());
    b.inWorld = false;
    std::erase(dynamicsInWorld, &b);
    std::erase(triggersInWorld, &b);
}

// The shape's centre is already scaled, so only the rotation applies: a centre of (0, 1, 0) turned
// 90 degrees about z lands at (-1, 0, 0) from the object's position. Out of the world only the
// pose is stored.
void PhysicsWorld::Impl::placeStatic(Body& b) {
    const Collider& c = *b.collider;
    const Transform& t = c.transform();
    const glm::quat rotation = t.rotation();
    b.object->setWorldTransform(toBt(rotation, t.position() + rotation * b.made.center));
    if (!b.inWorld) return;
    touch(boundsOf(*b.object));
    world.updateSingleAabb(b.object.get());
    touch(boundsOf(*b.object));
}

void PhysicsWorld::Impl::syncBody(Watched& w) {
    Body& b = *w.body;
    Collider& c = *b.collider;
    const SceneObject& o = c.object();
    const std::uint64_t changes = o.transform.changeCount();
    // Out of the world, the pose went unwatched: back in, it is taken afresh.
    const bool moved = changes != w.seenChanges || !b.inWorld;
    const bool edited = c.editCount() != w.seenEdits || !b.object;
    // Edits made while disabled are marked as seen here too, yet aren't lost: on return the body
    // is out of the world, so `moved` is true and the shape is compared again.
    w.seenChanges = changes;
    w.seenEdits = c.editCount();
    w.seenEnabled = c.enabled;
    if (!c.enabled || o.destroyed() || !o.activeInScene()) {
        removeFromWorld(b);
        return;
    }
    // A dynamic body's pose belongs to the simulation, so neither the object's transform nor shape
    // edits are applied to it here.
    if (b.dynamic) {
        if (!b.inWorld) addToWorld(b);
        return;
    }
    if (edited || moved) {
        const ColliderShape scaled = c.scaledShape();
        if (!b.object || !sameShape(scaled, b.made)) {
            b.made = scaled;
            auto shape = makeShape(scaled);
            if (!shape) {
                // Without an object `edited` stays true, so the shape is tried again on later
                // calls; `warned` keeps the log to one line.
                if (!b.warned) Log::warning(o.name() + ": collider has no shape it can be made of; left out");
                b.warned = true;
                removeFromWorld(b);
                b.object.reset();
                b.shape.reset();
                return;
            }
            if (!b.object) {
                b.object = std::make_unique<btCollisionObject>();
                b.object->setUserPointer(&c);
                // Static colliders never sleep-wake; only our own refresh moves them.
                b.object->setActivationState(ISLAND_SLEEPING);
            }
            // The object takes the new shape before the assignment below frees the old one, so it
            // isn't left pointing at a freed shape.
            b.object->setCollisionShape(shape.get());
            b.shape = std::move(shape);
        }
        placeStatic(b);
    }
    // Bullet takes the filter group when an object is added, so a changed trigger flag needs a
    // removal and a fresh add.
    if (b.inWorld && b.trigger != c.isTrigger()) removeFromWorld(b);
    if (!b.inWorld) {
        b.trigger = c.isTrigger();
        int flags = b.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.object->setCollisionFlags(flags);
        addToWorld(b);
    }
}

}  // namespace hb
