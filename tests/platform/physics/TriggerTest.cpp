#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/TypeBuilder.h"

namespace hb::test {
namespace {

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
    void onTriggerLeave(Collider& other) override { heard().push_back(object().name() + ":exit:" + other.object().name()); }
};

long count(const std::string& line) { return std::count(heard().begin(), heard().end(), line); }

class Triggers : public PhysicsFixture {
protected:
    Triggers() {
        heard().clear();
        floor();
        zone = &box("Parking", {0.0f, 0.9f, 0.0f}, {4.0f, 2.0f, 4.0f}, true);
        zone->addComponent<TriggerEar>();
        car = &box("Car", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 2.0f});
        car->addComponent<TriggerEar>();
        steps(1);  // onStart runs after the first step: from here on the behaviours hear
        heard().clear();
    }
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
    car->transform.setLocalPosition(car->transform.localPosition() + glm::vec3(10.0f, 0.0f, 0.0f));
    steps(3);
    EXPECT_EQ(count("Parking:exit:Car"), 1);
    EXPECT_EQ(count("Car:exit:Parking"), 1);
    EXPECT_EQ(count("Parking:stay:Car"), 0);
}

TEST_F(Triggers, report_nothing_while_no_step_runs) {
    Time::scale = 0.0f;
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(heard().empty());
}

TEST_F(Triggers, a_disabled_behaviour_hears_nothing) {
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
    EXPECT_EQ(count("Parking:stay:Floor"), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeave,
                         ::testing::Values(Leave::Deactivate, Leave::DisableCollider, Leave::Destroy,
                                           Leave::DeactivateParent));

TEST_F(Triggers, a_destroyed_trigger_tells_what_was_inside) {
    SceneObject::destroy(zone);
    steps(2);
    EXPECT_EQ(count("Car:exit:Parking"), 1);
    EXPECT_EQ(count("Parking:exit:Car"), 0);  // a destroyed object's behaviours hear no more
    EXPECT_EQ(count("Car:stay:Parking"), 0);
}

TEST_F(Triggers, come_back_after_reactivation) {
    car->setActive(false);
    steps(1);
    car->setActive(true);
    heard().clear();
    steps(2);
    EXPECT_EQ(count("Parking:stay:Car"), 2);
}

}  // namespace
}  // namespace hb::test
