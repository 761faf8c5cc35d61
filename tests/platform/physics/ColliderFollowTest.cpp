// The physics world copies a collider into Bullet only when its object changed: whatever moves an object, the next
// ray must find the collider where the object now is, and no longer where it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PhysicsFixture.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace hb::test {
namespace {

/// Walks its object 3 m along +x in its first frame.
class StepAside : public Behaviour {
    HB_COMPONENT(StepAside)
public:
    static void describe(TypeBuilder<StepAside>&) {}
    void onFrame() override {
        // Without this the object would move another 3 m in every frame.
        if (done_) return;
        done_ = true;
        transform().setPosition(transform().position() + glm::vec3(3.0f, 0.0f, 0.0f));
    }

private:
    bool done_ = false;
};

// Declared ahead because the two types need each other: the cases take a Follow, and Follow takes
// a case as its parameter.
class Follow;
struct FollowCase {
    const char* what;
    /// Builds the scene; returns the object whose collider is watched.
    std::function<SceneObject&(Follow&)> build;
    /// Moves it, the way the case says.
    std::function<void(Follow&, SceneObject&)> move;
};

// GoogleTest finds this by the argument's type and prints the case by name.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.what; }

// Its members are public because the cases are free lambdas outside the class.
class Follow : public PhysicsFixture, public ::testing::WithParamInterface<FollowCase> {
public:
    // The door case needs this system to play its animation.
    Follow() { engine.addSystem(std::make_unique<AnimationSystem>(engine)); }

    /// What a ray straight down onto `point` (from 4 m above) meets first.
    SceneObject* hitFromAbove(const glm::vec3& point) {
        // For a crate centred at y = 1 the ray starts at y = 5 and meets the top at 1.5.
        const RaycastHit hit = world->raycast(Ray{point + glm::vec3(0.0f, 4.0f, 0.0f), {0.0f, -1.0f, 0.0f}});
        return hit ? hit.object : nullptr;
    }
    SceneObject& make(const char* name, glm::vec3 at, SceneObject* parent = nullptr) {
        SceneObject& o = engine.scene().createObject(name, parent);
        o.transform.setLocalPosition(at);
        return o;
    }
    SceneObject& crate(glm::vec3 at, SceneObject* parent = nullptr) {
        return box("Crate", at, {1.0f, 1.0f, 1.0f}, false, parent);
    }
    // The cases below build and move through these.
    using PhysicsFixture::addWalker;
    using PhysicsFixture::engine;
    using PhysicsFixture::floor;
    using PhysicsFixture::seconds;
    using PhysicsFixture::steps;
    using PhysicsFixture::wallWithDoor;
};

// Runs each case in the same order: ray, move, ray at the new place, ray at the old one. The first
// ray matters, as it makes the world take in the collider where it stands before the move.
TEST_P(Follow, the_next_ray_finds_the_collider_where_its_object_is) {
    SceneObject& target = GetParam().build(*this);
    const Collider& collider = *target.componentInChildren<Collider>(true);
    const glm::vec3 before = collider.worldCenter();
    ASSERT_EQ(hitFromAbove(before), &target) << "before the move";

    GetParam().move(*this, target);
    // Asked of the collider itself, so a case need not say where its object ends up.
    const glm::vec3 after = collider.worldCenter();
    // Guards the checks below: if the collider had hardly moved, old and new place would overlap
    // and prove nothing.
    ASSERT_GT(glm::distance(before, after), 0.7f) << "the case did not move the collider";
    EXPECT_EQ(hitFromAbove(after), &target) << "where the object is now";
    // Not compared with null, since a ray at the old place may well meet something else, such as
    // the floor.
    EXPECT_NE(hitFromAbove(before), &target) << "where it was";
}

const FollowCase kCases[] = {
    {"moved_by_its_parent",
     [](Follow& f) -> SceneObject& { return f.crate({0.0f, 1.0f, 0.0f}, &f.make("Shelf", {0.0f, 0.0f, 5.0f})); },
     [](Follow&, SceneObject& o) { o.parent()->transform.setLocalPosition({3.0f, 0.0f, 5.0f}); }},
    {"turned_by_its_grandparent",
     [](Follow& f) -> SceneObject& {
         // The crate hangs 2 m along x from the room's centre. A quarter turn of the room swings
         // it to 2 m along z, about 2.8 m away, though its own local position never changes.
         SceneObject& room = f.make("Room", {0.0f, 0.0f, 5.0f});
         return f.crate({2.0f, 1.0f, 0.0f}, &f.make("Corner", {0.0f, 0.0f, 0.0f}, &room));
     },
     [](Follow&, SceneObject& o) { o.parent()->parent()->transform.setLocalEulerDegrees({0.0f, 90.0f, 0.0f}); }},
    {"given_a_new_parent",
     [](Follow& f) -> SceneObject& {
         // The crate keeps its local position when it changes parent, so hanging it on the truck
         // shifts it by the truck's 4 m along x.
         f.make("Truck", {4.0f, 0.0f, 0.0f});
         return f.crate({0.0f, 1.0f, 5.0f});
     },
     [](Follow& f, SceneObject& o) { o.setParent(f.engine.scene().find("Truck")); }},
    {"moved_by_a_script",
     [](Follow& f) -> SceneObject& {
         SceneObject& o = f.crate({0.0f, 1.0f, 5.0f});
         // The script acts in its first frame, so the move of this case is a single engine frame.
         o.addComponent<StepAside>();
         return o;
     },
     [](Follow& f, SceneObject&) { f.engine.frame(1.0f / 60.0f); }},
    {"walked_by_the_walker",
     [](Follow& f) -> SceneObject& {
         f.floor();
         FirstPersonWalker& walker = f.addWalker();
         walker.teleport({0.0f, 0.0f, 0.0f});
         // Lets the walker settle on the floor before its place is noted.
         f.seconds(0.2f);
         return walker.object();
     },
     [](Follow& f, SceneObject&) {
         // The walking intent is shared state: it holds for the whole second and is then set back
         // to zero, so that it does not reach into later tests.
         Intents::walk().move = {0.0f, 1.0f};
         f.seconds(1.0f);
         Intents::walk().move = {0.0f, 0.0f};
     }},
    {"swung_by_its_door_animation",
     [](Follow& f) -> SceneObject& {
         SceneObject& door = f.wallWithDoor(3.0f);
         door.addComponent<Animator>().controller = "door";
         return door;
     },
     [](Follow& f, SceneObject& door) {
         // Only sets the animator's parameter. The door swings during the seconds that follow,
         // moved by the animation system and not by the test.
         door.component<Animator>()->setBool("is_door_open", true);
         f.seconds(1.5f);
     }},
    {"recentred_by_its_setter",
     [](Follow& f) -> SceneObject& { return f.crate({0.0f, 1.0f, 5.0f}); },
     [](Follow&, SceneObject& o) { o.component<BoxCollider>()->setCenter({3.0f, 0.0f, 0.0f}); }},
    {"recentred_through_its_field_table",  // as scene files and the scenario runner's set-field write it
     [](Follow& f) -> SceneObject& { return f.crate({0.0f, 1.0f, 5.0f}); },
     [](Follow&, SceneObject& o) {
         // Writes the centre by field name without calling setCenter(), so the change has to be
         // noticed without the setter's help. The object's transform stays as it was.
         BoxCollider& box = *o.component<BoxCollider>();
         box.type().field("center")->set(box, FieldValue(glm::vec3(3.0f, 0.0f, 0.0f)));
     }},
    {"moved_while_its_collider_was_disabled",
     [](Follow& f) -> SceneObject& { return f.crate({0.0f, 1.0f, 5.0f}); },
     [](Follow& f, SceneObject& o) {
         o.component<Collider>()->enabled = false;
         // This ray also makes the world deal with the disabled collider before the object moves.
         EXPECT_EQ(f.hitFromAbove(o.component<Collider>()->worldCenter()), nullptr) << "while disabled";
         o.transform.setLocalPosition({3.0f, 1.0f, 5.0f});
         // A physics step passes while the collider is out of the world, so the move happens
         // entirely unseen. Enabling it again must put it at the new place, not back at the old
         // one.
         f.steps(1);
         o.component<Collider>()->enabled = true;
     }},
    {"moved_while_its_parent_was_inactive",
     [](Follow& f) -> SceneObject& { return f.crate({0.0f, 1.0f, 0.0f}, &f.make("Stack", {0.0f, 0.0f, 5.0f})); },
     [](Follow& f, SceneObject& o) {
         // The same as above, but the collider and its object stay untouched: both the switching
         // off and the move come from the parent.
         o.parent()->setActive(false);
         EXPECT_EQ(f.hitFromAbove(o.component<Collider>()->worldCenter()), nullptr) << "while inactive";
         o.parent()->transform.setLocalPosition({3.0f, 0.0f, 5.0f});
         f.steps(1);
         o.parent()->setActive(true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Moves, Follow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.what); });

using Leaving = PhysicsFixture;

// Leaving the solid world without moving: the next ray that passes triggers by goes through.
TEST_F(Leaving, a_collider_turned_into_a_trigger_or_destroyed_stops_solid_rays_no_more) {
    // Gate and crate stand in line along +z, the gate in front at 3 m and the crate at 6 m, so
    // whatever lets the ray past the gate shows as a hit on the crate.
    SceneObject& gate = box("Gate", {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 0.2f});
    SceneObject& crate = box("Crate", {0.0f, 1.0f, 6.0f}, {1.0f, 1.0f, 1.0f});
    const Ray ahead{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    // The last argument says whether triggers count as hits. This first ray shows that the gate is
    // solid to begin with.
    ASSERT_EQ(world->raycast(ahead, PhysicsWorld::kUnlimited, false).object, &gate);

    gate.component<BoxCollider>()->setTrigger(true);
    EXPECT_EQ(world->raycast(ahead, PhysicsWorld::kUnlimited, false).object, &crate) << "a trigger now";
    // The gate is still in the world as a trigger, so a ray that asks for triggers meets it first
    // again.
    EXPECT_EQ(world->raycast(ahead, PhysicsWorld::kUnlimited, true).object, &gate) << "rays that hit triggers";

    // With the gate a trigger, the crate was the last solid thing in the ray's way, so nothing may
    // be hit now.
    SceneObject::destroy(&crate);
    EXPECT_FALSE(world->raycast(ahead, PhysicsWorld::kUnlimited, false)) << "destroyed, not yet freed";
}

}  // namespace
}  // namespace hb::test
