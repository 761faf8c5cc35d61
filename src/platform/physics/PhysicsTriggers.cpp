#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/OverlapCallback.h"
#include "platform/physics/PhysicsWorldState.h"

// Trigger reports: who overlaps each trigger after a step, who stays and who left.
namespace hb {

namespace {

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
}  // namespace

namespace physics_detail {

void notifyPair(const Pair& p, bool stay) {
    notify(*p.trigger, *p.other, stay);
    // Two triggers each report from their own side.
    if (!p.otherIsTrigger) notify(*p.other, *p.trigger, stay);
}

}  // namespace physics_detail

using physics_detail::OverlapCallback;

void PhysicsWorld::Impl::reportTriggers() {
    // Bullet moved the dynamic bodies itself: where they were and where they are now both count.
    for (Body* b : dynamicsInWorld) {
        touch(b->reported);
        b->reported = boundsOf(*b->object);
        touch(b->reported);
    }
    // A trigger finds what overlaps it from the colliders whose bounds meet its own; when none of those came, went or
    // moved, the answer is the last one.
    nextPairs.clear();
    for (Body* b : triggersInWorld) {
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

}  // namespace hb
