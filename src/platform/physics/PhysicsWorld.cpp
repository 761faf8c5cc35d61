#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxRay.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsDriver.h"

namespace hb {

namespace {

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.height == b.height && a.axis == b.axis;
}

bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

Collider* colliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

/// Closest hit, filters ignored, optionally passing triggers by; colliders the ray starts inside don't count.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const glm::vec3& origin, bool hitTriggers,
                const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), origin(origin), hitTriggers(hitTriggers), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore && (hitTriggers || !isTriggerObject(o));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Collider* c = colliderOf(r.m_collisionObject);
        if (c && c->contains(origin)) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    glm::vec3 origin;
    bool hitTriggers;
    const btCollisionObject* ignore;
};

/// Closest solid a capsule sweeps into; surfaces it leaves or slides along don't stop it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestConvexResultCallback(from, to), ignore(ignore), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore && !isTriggerObject(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* ignore;
    btVector3 direction;
};

/// Colliders a trigger overlaps (filters ignored: static against static counts too).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* self) : self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != self;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        if (Collider* c = colliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    const btCollisionObject* self;
    std::vector<Collider*> found;
};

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

void notify(Collider& receiver, Collider& other, bool stay) {
    SceneObject& o = receiver.object();
    if (o.destroyed() || !o.activeInScene()) return;
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        // A behaviour hears of triggers once it has started, as it would of any other physics event.
        if (!b || !b->enabled || !b->started) continue;
        runGuarded([&] { return o.name() + "/" + b->type().name + (stay ? ".onTriggerStay" : ".onTriggerLeave"); },
                   [&] { stay ? b->onTriggerStay(other) : b->onTriggerLeave(other); });
        if (!o.activeInScene()) return;
    }
}

void notifyPair(const Pair& p, bool stay) {
    notify(*p.trigger, *p.other, stay);
    // Two triggers each report from their own side.
    if (!p.otherIsTrigger) notify(*p.other, *p.trigger, stay);
}

}  // namespace

namespace physics_detail {
/// An axis-aligned box in the broadphase.
struct Bounds {
    btVector3 min;
    btVector3 max;
    bool overlaps(const Bounds& o) const {
        return min.x() <= o.max.x() && o.min.x() <= max.x() && min.y() <= o.max.y() && o.min.y() <= max.y() &&
               min.z() <= o.max.z() && o.min.z() <= max.z();
    }
};

Bounds boundsOf(const btCollisionObject& o) {
    const btBroadphaseProxy* p = o.getBroadphaseHandle();
    return {p->m_aabbMin, p->m_aabbMax};
}

struct Body {
    // What every sync reads comes first, on one cache line.
    Collider* collider = nullptr;
    std::uint64_t seenChanges = ~std::uint64_t(0);  // the object's change count when the body last followed it
    std::uint64_t seenEdits = ~std::uint64_t(0);    // the collider's edit count then
    bool seenEnabled = false;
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
}  // namespace physics_detail

using physics_detail::Body;
using physics_detail::Bounds;
using physics_detail::boundsOf;

namespace {
/// Nothing moved, turned, scaled, came, went or was edited since the body last followed its collider.
bool upToDate(const Body& b) {
    const Collider& c = *b.collider;
    return c.object().transform.changeCount() == b.seenChanges && c.editCount() == b.seenEdits &&
           c.enabled == b.seenEnabled;
}
}  // namespace

namespace {
/// Bullet's default pools hold 4096 contact manifolds and as many algorithms, all touched up front (4 MB); a level
/// has one car and a walker. Past the pools Bullet takes memory as it goes.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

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

    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<DriverEntry> drivers;
    std::vector<Body*> driven;  // bodies of objects that drivers move
    std::vector<DriverEntry> driverWalk;
    const Scene* scene = nullptr;
    std::uint64_t generation = 0;
    std::vector<Pair> pairs;
    std::vector<Pair> nextPairs;
    std::vector<Pair> ended;

    void rescan(PhysicsWorld& self, Scene& s);
    void syncBody(Body& b);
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
};

void PhysicsWorld::Impl::rescan(PhysicsWorld& self, Scene& s) {
    drivers.clear();
    driven.clear();
    for (const auto& o : s.objects()) {
        if (o->destroyed()) continue;
        bool hasDriver = false;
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
                bodies.push_back(std::move(body));
            }
            if (hasDriver) driven.push_back(collider->body_);
        }
    }
    scene = &s;
    generation = s.generation();
}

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
    touch(boundsOf(o));
    if (b.dynamic) b.reported = boundsOf(o);
}

void PhysicsWorld::Impl::removeFromWorld(Body& b) {
    if (!b.inWorld) return;
    touch(boundsOf(*b.object));
    if (b.dynamic) world.removeRigidBody(static_cast<btRigidBody*>(b.object.get()));
    else world.removeCollisionObject(b.object.get());
    b.inWorld = false;
}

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

void PhysicsWorld::Impl::syncBody(Body& b) {
    Collider& c = *b.collider;
    const SceneObject& o = c.object();
    const std::uint64_t changes = o.transform.changeCount();
    // Out of the world, the pose went unwatched: back in, it is taken afresh.
    const bool moved = changes != b.seenChanges || !b.inWorld;
    const bool edited = c.editCount() != b.seenEdits || !b.object;
    b.seenChanges = changes;
    b.seenEdits = c.editCount();
    b.seenEnabled = c.enabled;
    if (!c.enabled || o.destroyed() || !o.activeInScene()) {
        removeFromWorld(b);
        return;
    }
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
            b.object->setCollisionShape(shape.get());
            b.shape = std::move(shape);
        }
        placeStatic(b);
    }
    if (b.inWorld && b.trigger != c.isTrigger()) removeFromWorld(b);
    if (!b.inWorld) {
        b.trigger = c.isTrigger();
        int flags = b.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.object->setCollisionFlags(flags);
        addToWorld(b);
    }
}

void PhysicsWorld::Impl::reportTriggers() {
    // Bullet moved the dynamic bodies itself: where they were and where they are now both count.
    for (const auto& b : bodies) {
        if (!b->inWorld || !b->dynamic) continue;
        touch(b->reported);
        b->reported = boundsOf(*b->object);
        touch(b->reported);
    }
    // A trigger finds what overlaps it from the colliders whose bounds meet its own; when none of those came, went or
    // moved, the answer is the last one.
    nextPairs.clear();
    for (const auto& b : bodies) {
        if (!b->inWorld || !b->trigger) continue;
        if (!b->overlapsKnown || touchedSince(boundsOf(*b->object), reportedAt)) {
            OverlapCallback cb(b->object.get());
            world.contactTest(b->object.get(), cb);
            b->overlaps = std::move(cb.found);
            b->overlapsKnown = true;
        }
        for (Collider* other : b->overlaps)
            nextPairs.push_back({b->collider, other, other->body_ && other->body_->trigger});
    }
    // Kept back to this report, for whoever looks once a step; what the reports below move counts from here.
    const auto older = std::find_if(touched.begin(), touched.end(), [&](const Touch& t) { return t.at > reportedAt; });
    if (older != touched.begin()) forgotten = std::max(forgotten, reportedAt);
    touched.erase(touched.begin(), older);
    reportedAt = touches;
    std::sort(nextPairs.begin(), nextPairs.end());
    ended.clear();
    std::set_difference(pairs.begin(), pairs.end(), nextPairs.begin(), nextPairs.end(), std::back_inserter(ended));
    pairs = nextPairs;
    for (const Pair& p : ended) notifyPair(p, false);
    for (const Pair& p : nextPairs) notifyPair(p, true);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : impl_->bodies) {
        impl_->removeFromWorld(*b);
        b->collider->world_ = nullptr;
        b->collider->body_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Impl::syncAll(PhysicsWorld& self) {
    Scene& s = engine.scene();
    if (&s != scene || s.generation() != generation) rescan(self, s);
    for (auto& b : bodies)
        if (!upToDate(*b)) syncBody(*b);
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
    impl_->scene = nullptr;
    impl_->syncAll(*this);
}

void PhysicsWorld::fixedStep(float step) {
    impl_->syncAll(*this);
    impl_->stepping = true;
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
    for (Body* b : impl_->driven)
        if (!upToDate(*b)) impl_->syncBody(*b);
    impl_->world.stepSimulation(step, 0, step);
    for (const DriverEntry& d : impl_->driverWalk)
        if (live(d))
            runGuarded([&] { return d.component->object().name() + "/" + d.component->type().name + ".afterStep"; },
                       [&] { d.driver->afterStep(*this); });
    impl_->stepping = false;
    impl_->reportTriggers();
}

RaycastHit PhysicsWorld::raycast(const Ray& ray, float maxDistance, bool hitTriggers, const Collider* ignore) {
    if (!(maxDistance > 0.0f) || glm::dot(ray.direction, ray.direction) <= 0.0f) return {};
    if (!std::isinf(maxDistance)) return raycastUpTo(ray, maxDistance, hitTriggers, ignore);
    // Unlimited in legs: a single 10 km ray loses the precision to tell a graze of a thin leaf from a miss. The legs
    // up to kNearRange all start where the ray does, so a collider it starts inside is passed by just the same.
    RaycastHit hit;
    for (const float range : kLegRanges)
        if ((hit = raycastUpTo(ray, range, hitTriggers, ignore)).collider) return hit;
    const glm::vec3 dir = glm::normalize(ray.direction);
    hit = raycastUpTo({ray.origin + dir * kNearRange, dir}, kUnlimitedRange - kNearRange, hitTriggers, ignore);
    if (!hit.collider) return {};
    hit.distance += kNearRange;
    return hit;
}

RaycastHit PhysicsWorld::raycastUpTo(const Ray& ray, float range, bool hitTriggers, const Collider* ignore) {
    sync();
    // A hair past the end, so a surface at exactly maxDistance is reached despite rounding.
    const float hair = 1e-3f;
    const glm::vec3 dir = glm::normalize(ray.direction);
    const btVector3 from = toBt(ray.origin);
    const btVector3 to = toBt(ray.origin + dir * (range + hair));
    const btCollisionObject* skip = ignore && ignore->body_ ? ignore->body_->object.get() : nullptr;
    RayCallback cb(from, to, ray.origin, hitTriggers, skip);
    rayTestExactBoxes(impl_->world, from, to, cb);
    if (!cb.hasHit()) return {};
    const float distance = cb.m_closestHitFraction * (range + hair);
    if (distance > range + 0.5f * hair) return {};
    RaycastHit hit;
    hit.collider = colliderOf(cb.m_collisionObject);
    if (!hit.collider) return {};
    hit.gameObject = &hit.collider->object();
    hit.tag = hit.gameObject->tag;
    hit.name = hit.gameObject->name();
    hit.distance = std::min(distance, range);
    hit.point = ray.origin + dir * hit.distance;
    const glm::vec3 n = toGlm(cb.m_hitNormalWorld);
    hit.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : n;
    return hit;
}

RaycastHit PhysicsWorld::raycast(const Camera& camera, const glm::vec2& viewport, bool hitTriggers) {
    return raycast(camera.rayThroughViewport(viewport), kUnlimited, hitTriggers);
}

SweepHit PhysicsWorld::sweepCapsule(float radius, float height, const glm::vec3& from, const glm::vec3& to,
                                    const Collider* ignore) {
    if (glm::distance(from, to) < 1e-6f) return {};
    sync();
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    const btCollisionObject* skip = ignore && ignore->body_ ? ignore->body_->object.get() : nullptr;
    SweepCallback cb(toBt(from), toBt(to), skip);
    impl_->world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), toBt(from)),
                                 btTransform(btQuaternion::getIdentity(), toBt(to)), cb);
    if (!cb.hasHit() || !cb.m_hitCollisionObject) return {};
    SweepHit hit;
    hit.collider = colliderOf(cb.m_hitCollisionObject);
    if (!hit.collider) return {};
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.point = toGlm(cb.m_hitPointWorld);
    return hit;
}

bool PhysicsWorld::capsuleBlocked(float radius, float height, const glm::vec3& center, const Collider* ignore,
                                  float tolerance) {
    sync();
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    const btCollisionObject* skip = ignore && ignore->body_ ? ignore->body_->object.get() : nullptr;
    PenetrationCallback cb(&probe, skip);
    impl_->world.contactTest(&probe, cb);
    return cb.deepest > tolerance;
}

glm::vec3 PhysicsWorld::penetration(const Collider& collider) {
    sync();
    const Body* b = collider.body_;
    if (!b || !b->inWorld) return glm::vec3(0.0f);
    PenetrationCallback cb(b->object.get(), nullptr);
    impl_->world.contactTest(b->object.get(), cb);
    return cb.positive + cb.negative;
}

std::uint64_t PhysicsWorld::changeMark() {
    sync();
    return impl_->touches;
}

bool PhysicsWorld::stillWithin(const glm::vec3& min, const glm::vec3& max, std::uint64_t mark) {
    sync();
    const Bounds box{toBt(min), toBt(max)};
    if (impl_->touchedSince(box, mark)) return false;
    // Bullet moves the dynamic bodies itself, and drivers may set them anywhere before a step: where one is now counts.
    for (const auto& b : impl_->bodies) {
        if (!b->inWorld || !b->dynamic) continue;
        Bounds now;
        b->object->getCollisionShape()->getAabb(b->object->getWorldTransform(), now.min, now.max);
        if (now.overlaps(box)) return false;
    }
    return true;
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
    std::erase(impl_->driven, b);
    std::erase_if(impl_->bodies, [b](const std::unique_ptr<Body>& x) { return x.get() == b; });
}

btDiscreteDynamicsWorld& PhysicsBridge::dynamics(PhysicsWorld& world) { return world.impl_->world; }

btRigidBody* PhysicsBridge::makeDynamic(PhysicsWorld& world, Collider& collider, float mass,
                                         const glm::vec3& centerOfMass) {
    Body* b = collider.body_;
    if (!b || !b->inWorld || !b->shape) return nullptr;
    if (b->dynamic) return static_cast<btRigidBody*>(b->object.get());
    auto& impl = *world.impl_;
    impl.removeFromWorld(*b);
    b->compound = std::make_unique<btCompoundShape>();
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
    body->setActivationState(DISABLE_DEACTIVATION);
    b->object = std::move(body);
    b->dynamic = true;
    b->trigger = false;
    impl.addToWorld(*b);
    return static_cast<btRigidBody*>(b->object.get());
}

}  // namespace hb
