/*
 * Keeps a Bullet world matched to the scene's colliders and runs its fixed steps. A change of
 * scene or generation triggers a rescan that makes bodies for new colliders; after that, only
 * bodies whose object or collider changed are synced. A step syncs, lets drivers move their
 * objects, syncs those again, steps Bullet and then reports triggers. Colliders and bodies point
 * at each other, so both ends are cleared when either goes. Positions in the body list are shared
 * state: whatever removes a body must also correct the driven indices.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsDriver.h"
#include "platform/physics/PhysicsWorldState.h"

namespace hb {

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    // Bullet holds plain pointers to objects the bodies own, so each one leaves the world before
    // it is freed. Clearing the colliders' pointers makes a later detach return at once.
    for (const Watched& w : impl_->bodies) {
        impl_->removeFromWorld(*w.body);
        w.body->collider->world_ = nullptr;
        w.body->collider->body_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsWorld>() : nullptr;
}

// Only adds bodies; they are removed through detach. Both driver lists are rebuilt from nothing.
void PhysicsWorld::Impl::rescan(PhysicsWorld& self, Scene& s) {
    drivers.clear();
    std::vector<const Body*> drivenBodies;
    for (const auto& o : s.objects()) {
        if (o->destroyed()) continue;
        bool hasDriver = false;
        // Drivers are looked for first, in a pass of their own, since a collider may come before
        // the driver in the component list.
        for (const auto& c : o->components())
            if (auto* d = dynamic_cast<PhysicsDriver*>(c.get())) {
                drivers.push_back({c.get(), d});
                hasDriver = true;
            }
        for (const auto& c : o->components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider) continue;
            if (!collider->world_) {
                auto body = std::make_unique<Body>();
                body->collider = collider;
                collider->world_ = &self;
                collider->body_ = body.get();
                bodies.emplace_back(o->transform, *collider, std::move(body));
            }
            if (hasDriver) drivenBodies.push_back(collider->body_);
        }
    }
    driven.clear();
    for (const Body* b : drivenBodies) driven.push_back(indexOf(*b));
    scene = &s;
    generation = s.generation();
}

void PhysicsWorld::Impl::syncAll(PhysicsWorld& self) {
    Scene& s = engine.scene();
    if (&s != scene || s.generation() != generation) rescan(self, s);
    for (Watched& w : bodies)
        if (!w.upToDate()) syncBody(w);
}

void PhysicsWorld::sync() {
    // Inside a step the world was just brought in line; the drivers' own queries needn't do it again.
    if (impl_->stepping) return;
    // Within a frame, one look per phase: the rays of one onFrame phase all see the scene as that phase began.
    // Between frames (scripts, tools, tests) every query looks afresh.
    const Engine& e = impl_->engine;
    if (e.inFrame() && impl_->syncedPhase == e.phase()) return;
    impl_->syncAll(*this);
    impl_->syncedPhase = e.inFrame() ? e.phase() : 0;
}

void PhysicsWorld::sceneLoaded(Scene&) {
    // Forgetting the scene forces a rescan even if the new one has the same address and generation
    // as the last.
    impl_->scene = nullptr;
    impl_->syncAll(*this);
}

void PhysicsWorld::fixedStep(float step) {
    impl_->syncAll(*this);
    impl_->stepping = true;
    // The walk goes over a copy, so a rescan that rebuilds the driver list during a callback can't
    // upset the loop. Each entry is checked again just before its call, as an earlier driver may
    // have destroyed or deactivated its object.
    impl_->driverWalk = impl_->drivers;
    const auto live = [](const DriverEntry& d) {
        const SceneObject& o = d.component->object();
        return !o.destroyed() && o.activeInScene();
    };
    for (const DriverEntry& d : impl_->driverWalk)
        if (live(d))
            runGuarded([&] { return d.component->object().name() + "/" + d.component->type().name + ".beforeStep"; },
                       [&] { d.driver->beforeStep(*this, step); });
    // Drivers moved their objects: their colliders follow before the world steps.
    for (std::size_t i : impl_->driven)
        if (Watched& w = impl_->bodies[i]; !w.upToDate()) impl_->syncBody(w);
    // With zero substeps allowed, Bullet advances once by exactly this step, with no time carried
    // over or interpolated.
    impl_->world.stepSimulation(step, 0, step);
    for (const DriverEntry& d : impl_->driverWalk)
        if (live(d))
            runGuarded([&] { return d.component->object().name() + "/" + d.component->type().name + ".afterStep"; },
                       [&] { d.driver->afterStep(*this); });
    // Cleared before the reports, so queries made by trigger handlers can sync again.
    impl_->stepping = false;
    impl_->reportTriggers();
}

std::size_t PhysicsWorld::colliderCount() const {
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

void PhysicsWorld::detach(Collider& collider) {
    Body* b = collider.body_;
    if (!b) return;
    // Destroyed in play: whoever it overlapped hears it leave, while it is still whole. A scene being torn down
    // tells no one.
    const bool report = collider.object().destroyed();
    // Pairs are taken out before anyone is told, so the next report neither repeats the leave nor
    // keeps a pointer to this collider.
    std::vector<Pair> gone;
    std::erase_if(impl_->pairs, [&](const Pair& p) {
        if (p.trigger != &collider && p.other != &collider) return false;
        gone.push_back(p);
        return true;
    });
    if (report)
        for (const Pair& p : gone) notifyPair(p, false);
    impl_->removeFromWorld(*b);
    collider.world_ = nullptr;
    collider.body_ = nullptr;
    // The index is looked up while the body is still listed, and later ones move down by one: with
    // driven {2, 5, 7}, removing body 5 leaves {2, 6}.
    const std::size_t at = impl_->indexOf(*b);
    std::erase(impl_->driven, at);
    for (std::size_t& i : impl_->driven)
        if (i > at) --i;
    impl_->bodies.erase(impl_->bodies.begin() + static_cast<std::ptrdiff_t>(at));
}

btDiscreteDynamicsWorld& PhysicsBridge::dynamics(PhysicsWorld& world) { return world.impl_->world; }

btRigidBody* PhysicsBridge::makeDynamic(PhysicsWorld& world, Collider& collider, float mass,
                                         const glm::vec3& centerOfMass) {
    Body* b = collider.body_;
    if (!b || !b->inWorld || !b->shape) return nullptr;
    // A second call returns the existing body; the new mass and centre of mass are ignored.
    if (b->dynamic) return static_cast<btRigidBody*>(b->object.get());
    auto& impl = *world.impl_;
    // Must come before the object is replaced below, which frees the one Bullet still points to.
    impl.removeFromWorld(*b);
    b->compound = std::make_unique<btCompoundShape>();
    // Bullet turns a body about its origin, so the origin is put at the centre of mass and the
    // shape shifted back. With the shape centre at height 1.0 and the centre of mass at 0.4, the
    // child sits at 0.6 and the body at 0.4, which leaves the shape at 1.0.
    b->compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(b->made.center - centerOfMass)),
                               b->shape.get());
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    b->shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b->compound.get(), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    const Transform& t = collider.transform();
    const glm::quat rotation = t.rotation();
    body->setWorldTransform(toBt(rotation, t.position() + rotation * centerOfMass));
    body->setUserPointer(&collider);
    // Never sleeps, so Bullet also keeps refreshing its bounds, which it does only for active
    // objects here.
    body->setActivationState(DISABLE_DEACTIVATION);
    b->object = std::move(body);
    b->dynamic = true;
    b->trigger = false;
    impl.addToWorld(*b);
    return static_cast<btRigidBody*>(b->object.get());
}

}  // namespace hb
