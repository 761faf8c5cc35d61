/*
 * Checks what a trigger zone and the colliders in it are told as things enter, stay and leave.
 * Behaviours on the objects append a line per report to one shared list, and the tests run physics
 * steps and then count exact lines. The fixture parks a car inside the zone before each test; one
 * parameterized suite then takes it out in several ways, and another brings a crate in. As the
 * list only grows by itself, a test clears it just before the steps whose reports it wants to
 * count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle/CarController.h"

namespace hb::test {
namespace {

// One list for the whole process, since the behaviours hold no pointer to the test. It outlives
// the fixture, which is why the fixture's constructor empties it.
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

/// Writes "<object>:stay:<other>" / "<object>:exit:<other>" for each report it hears.
class TriggerEar : public Behaviour {
    HB_COMPONENT(TriggerEar)
public:
    static void describe(TypeBuilder<TriggerEar>&) {}
    void onTriggerStay(Collider& other) override { heard().push_back(object().name() + ":stay:" + other.object().name()); }
    // The other object's name is read during the report, so it must still be readable even when
    // that object was destroyed: the Destroy case below expects the car's name in this line.
    void onTriggerLeave(Collider& other) override { heard().push_back(object().name() + ":exit:" + other.object().name()); }
};

long count(const std::string& line) { return std::count(heard().begin(), heard().end(), line); }

class Triggers : public PhysicsFixture {
protected:
    Triggers() {
        heard().clear();
        floor();
        // The zone reaches down to 0.9 - 1 = -0.1, which is 0.1 m into the floor, so Floor is
        // reported as well as Car.
        zone = &box("Parking", {0.0f, 0.9f, 0.0f}, {4.0f, 2.0f, 4.0f}, true);
        zone->addComponent<TriggerEar>();
        car = &box("Car", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 2.0f});
        car->addComponent<TriggerEar>();
        steps(1);  // onStart runs after the first step: from here on the behaviours hear
        // Drops anything the setup step reported, so each test counts from zero.
        heard().clear();
    }
    // The scene owns both objects; a test that destroys one does not touch its pointer again.
    SceneObject* zone = nullptr;
    SceneObject* car = nullptr;
};

TEST_F(Triggers, report_stay_every_step_to_both_sides_then_exit_once_on_leaving) {
    steps(3);
    EXPECT_EQ(count("Parking:stay:Car"), 3);
    EXPECT_EQ(count("Car:stay:Parking"), 3);
    // Static against static counts: the floor under the zone is in it too.
    EXPECT_EQ(count("Parking:stay:Floor"), 3);
    heard().clear();
    // Puts the car at x = 10, well outside the zone's edge at x = 2.
    car->transform.setLocalPosition(car->transform.localPosition() + glm::vec3(10.0f, 0.0f, 0.0f));
    steps(3);
    EXPECT_EQ(count("Parking:exit:Car"), 1);
    EXPECT_EQ(count("Car:exit:Parking"), 1);
    EXPECT_EQ(count("Parking:stay:Car"), 0);
}

TEST_F(Triggers, report_nothing_while_no_step_runs) {
    // With time scaled to zero the frames add nothing towards a physics step, so not even a stay
    // may be repeated.
    Time::scale = 0.0f;
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(heard().empty());
}

TEST_F(Triggers, a_disabled_behaviour_hears_nothing) {
    // Only the listener is switched off. The zone's collider still works as a trigger, so the car
    // goes on hearing about it.
    zone->component<TriggerEar>()->enabled = false;
    steps(2);
    EXPECT_EQ(count("Parking:stay:Car"), 0);
    EXPECT_EQ(count("Car:stay:Parking"), 2);
}

enum class Leave { Deactivate, DisableCollider, Destroy, DeactivateParent };
class TriggerLeave : public Triggers, public ::testing::WithParamInterface<Leave> {};

TEST_P(TriggerLeave, the_trigger_hears_exit_once_however_the_other_goes) {
    SceneObject* rack = &engine.scene().createObject("Rack");
    car->setParent(rack);
    // Lets the trigger see the car inside under its new parent before the list is cleared, so that
    // only the departure is counted.
    steps(1);
    heard().clear();
    switch (GetParam()) {
        case Leave::Deactivate: car->setActive(false); break;
        case Leave::DisableCollider: car->component<BoxCollider>()->enabled = false; break;
        case Leave::Destroy: SceneObject::destroy(car); break;
        case Leave::DeactivateParent: rack->setActive(false); break;
    }
    steps(3);
    EXPECT_EQ(count("Parking:exit:Car"), 1);
    EXPECT_EQ(count("Parking:stay:Car"), 0);
    // The floor never left, so losing the car must not interrupt the reports about it.
    EXPECT_EQ(count("Parking:stay:Floor"), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeave,
                         ::testing::Values(Leave::Deactivate, Leave::DisableCollider, Leave::Destroy,
                                           Leave::DeactivateParent));

// A trigger answers again only when something near it came, went or moved: each way in must still be heard while
// everything else keeps still.
class TriggerEnter;
// TriggerEnter is only declared at this point, which is enough for reference parameters. Its full
// definition has to follow, because it takes this struct as its parameter type.
struct EnterCase {
    const char* what;
    /// Puts "Crate" somewhere outside the zone (or out of the world); returns it.
    std::function<SceneObject&(TriggerEnter&)> build;
    /// Brings it (or the zone) in.
    std::function<void(TriggerEnter&, SceneObject&)> bringIn;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as EnterCase.
void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.what; }

// The using declarations make protected fixture members public, because the lambdas in kWaysIn are
// not members of the class.
class TriggerEnter : public Triggers, public ::testing::WithParamInterface<EnterCase> {
public:
    using PhysicsFixture::box;
    using PhysicsFixture::engine;
    using PhysicsFixture::seconds;
    using Triggers::zone;
};

TEST_P(TriggerEnter, the_trigger_hears_what_comes_in_however_it_comes) {
    SceneObject& crate = GetParam().build(*this);
    steps(2);
    ASSERT_EQ(count("Parking:stay:Crate"), 0) << "outside to begin with";
    GetParam().bringIn(*this, crate);
    // Cleared after bringIn, since the driven case runs many steps of its own and may have been
    // reported already.
    heard().clear();
    steps(2);
    EXPECT_EQ(count("Parking:stay:Crate"), 2);
}

SceneObject& crateAt(TriggerEnter& t, glm::vec3 at) { return t.box("Crate", at, {0.5f, 0.5f, 0.5f}); }

// Each crate starts clear of the zone or switched off within it. In the growing case it sits at x
// = 4, and a width of 6 m makes it span 1 to 7, past the zone's edge at 2. The zone grown to 18 m
// reaches x = 9 and so covers a crate at 8.
const EnterCase kWaysIn[] = {
    {"moved_in_by_a_script", [](TriggerEnter& t) -> SceneObject& { return crateAt(t, {8.0f, 0.5f, 0.0f}); },
     [](TriggerEnter&, SceneObject& c) { c.transform.setLocalPosition({1.0f, 0.5f, 1.0f}); }},
    {"switched_on_inside",
     [](TriggerEnter& t) -> SceneObject& {
         SceneObject& c = crateAt(t, {1.0f, 0.5f, 1.0f});
         c.component<BoxCollider>()->enabled = false;
         return c;
     },
     [](TriggerEnter&, SceneObject& c) { c.component<BoxCollider>()->enabled = true; }},
    {"activated_inside",
     [](TriggerEnter& t) -> SceneObject& {
         SceneObject& c = crateAt(t, {1.0f, 0.5f, 1.0f});
         c.setActive(false);
         return c;
     },
     [](TriggerEnter&, SceneObject& c) { c.setActive(true); }},
    {"grown_into_it", [](TriggerEnter& t) -> SceneObject& { return crateAt(t, {4.0f, 0.5f, 0.0f}); },
     [](TriggerEnter&, SceneObject& c) { c.component<BoxCollider>()->setSize({6.0f, 0.5f, 0.5f}); }},
    {"the_zone_moved_onto_it", [](TriggerEnter& t) -> SceneObject& { return crateAt(t, {8.0f, 0.5f, 0.0f}); },
     [](TriggerEnter& t, SceneObject&) { t.zone->transform.setLocalPosition({8.0f, 0.9f, 0.0f}); }},
    {"the_zone_grown_onto_it", [](TriggerEnter& t) -> SceneObject& { return crateAt(t, {8.0f, 0.5f, 0.0f}); },
     [](TriggerEnter& t, SceneObject&) { t.zone->component<BoxCollider>()->setSize({18.0f, 2.0f, 4.0f}); }},
    {"driven_in_by_its_controller",  // a dynamic body: Bullet moves it, not the scene
     [](TriggerEnter& t) -> SceneObject& {
         // Named Crate like the others, so that the same count works for this case.
         SceneObject& car = t.engine.scene().createObject("Crate");
         car.transform.setLocalPosition({1.5f, 0.3f, -12.0f});  // beside the parked box
         auto& body = car.addComponent<BoxCollider>();
         body.setCenter({0.0f, 0.8f, 0.0f});
         body.setSize({1.8f, 0.9f, 4.2f});
         car.addComponent<CarController>();
         t.seconds(1.0f);  // settles on its springs, out of the zone
         return car;
     },
     [](TriggerEnter& t, SceneObject& car) {
         // Driven until its middle is in the zone; the two steps that follow it coasts a few centimetres.
         Intents::drive() = {1.0f, 0.0f, 0.0f};
         // Each pass runs one step, as 0.02 / 0.02 + 0.5 truncates to 1. The cap of 400 passes, 8
         // s of simulated time, ends the loop if the car never arrives.
         for (int i = 0; i < 400 && car.transform.position().z < -1.0f; ++i) t.seconds(Time::fixedStep);
         Intents::drive() = {};
         ASSERT_NEAR(car.transform.position().z, -1.0f, 0.5f) << "driven in";
     }},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so each case's text must keep to that.
INSTANTIATE_TEST_SUITE_P(Ways, TriggerEnter, ::testing::ValuesIn(kWaysIn),
                         [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.what); });

TEST_F(Triggers, a_destroyed_trigger_tells_what_was_inside) {
    SceneObject::destroy(zone);
    steps(2);
    // The car never moved, yet it must be told once that the zone is gone.
    EXPECT_EQ(count("Car:exit:Parking"), 1);
    EXPECT_EQ(count("Parking:exit:Car"), 0);  // a destroyed object's behaviours hear no more
    EXPECT_EQ(count("Car:stay:Parking"), 0);
}

TEST_F(Triggers, come_back_after_reactivation) {
    car->setActive(false);
    // This step lets the trigger notice the car's absence; otherwise the car would be back before
    // any step had run without it.
    steps(1);
    car->setActive(true);
    heard().clear();
    steps(2);
    EXPECT_EQ(count("Parking:stay:Car"), 2);
}

}  // namespace
}  // namespace hb::test
