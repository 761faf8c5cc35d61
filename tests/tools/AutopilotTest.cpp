#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "approach/pathFollower.h"
#include "platform/animation/Animator.h"
#include "platform/app/GameHost.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"
#include "tools/Autopilot.h"
#include "tools/AutoplayRun.h"
#include "tools/CarDriver.h"
#include "tools/PoliceWatch.h"
#include "AutopilotFixture.h"

namespace hb {

// So a failed expectation names the steps.
void PrintTo(Autopilot::Step step, std::ostream* os) {
    constexpr const char* kNames[] = {"Drive", "Park", "Walk", "OpenDoor", "WaitOutPolice", "TakeLoot", "Sell",
                                      "AwaitOutcome"};
    *os << kNames[static_cast<int>(step)];
}

}  // namespace hb

namespace hb::test {
namespace {

/// The first level loaded headless as the game loads it, with the autopilot installed.
class AutopilotInLevel : public ::testing::Test {
protected:
    AutopilotInLevel() : host(headlessHost()) {
        pilot = &host.engine().addSystem(std::make_unique<Autopilot>());
    }
    void SetUp() override {
        ASSERT_TRUE(host.contentError().empty()) << host.contentError();
        ASSERT_TRUE(host.engine().loadNow("Scene 1st"));
        ASSERT_TRUE(pilot->playing());
    }
    /// Runs frames until the level is decided or `seconds` of game time have gone; `each` runs before every frame.
    void playFor(float seconds, const std::function<void()>& each = {}) { playOut(host.engine(), *pilot, seconds, each); }
    bool onFoot() {
        const SceneObject* player = host.engine().scene().findIncludingInactive("Player");
        return player->component<FirstPersonWalker>()->onScreen();
    }
    SceneObject& object(const char* name) { return *host.engine().scene().findIncludingInactive(name); }

    GameHost host;
    Autopilot* pilot = nullptr;
};

TEST_F(AutopilotInLevel, wins_the_level_and_counts_its_game_time) {
    playFor(120.0f);
    ASSERT_EQ(pilot->outcome(), Autopilot::Outcome::Won) << pilot->reason();
    EXPECT_TRUE(object("CompletePanel").activeInScene());
    // Parking alone takes the bar's 5 s and the hand-over's 2 s.
    EXPECT_GT(pilot->gameTime(), 7.0);
    EXPECT_LT(pilot->gameTime(), 120.0);
    EXPECT_TRUE(pilot->reason().empty());
}

TEST_F(AutopilotInLevel, an_item_nobody_can_reach_fails_the_level_naming_it) {
    // Far outside the level, and moved before the first frame, so the pilot plans with the item
    // already out of reach.
    object("Our 2nd Item").transform.setPosition({200.0f, 0.8f, 200.0f});
    playFor(60.0f);
    ASSERT_EQ(pilot->outcome(), Autopilot::Outcome::Failed);
    EXPECT_NE(pilot->reason().find("'Our 2nd Item'"), std::string::npos) << pilot->reason();
}

TEST_F(AutopilotInLevel, a_gate_that_does_not_swing_is_reported_by_name) {
    // A disabled animator leaves the gate shut, so the pilot has to notice that the way stays
    // blocked instead of waiting for ever.
    object("MainGate").component<Animator>()->enabled = false;
    playFor(60.0f);
    ASSERT_EQ(pilot->outcome(), Autopilot::Outcome::Failed);
    EXPECT_NE(pilot->reason().find("'MainGate' did not open"), std::string::npos) << pilot->reason();
}

TEST_F(AutopilotInLevel, a_catch_by_the_police_man_is_a_failure_with_the_place) {
    bool placed = false;
    playFor(60.0f, [&] {
        // Acts once, in the first frame that finds the player on foot. Repeating it would keep
        // putting the police man back beside the player.
        if (placed || !onFoot()) return;
        // He stands right beside the walker the moment the walk begins, already after him.
        const glm::vec3 feet = object("Player").transform.position();
        object("PoliceMan").transform.setPosition(feet + glm::vec3(0.8f, 0.0f, 0.0f));
        object("PoliceMan").component<pathFollower>()->is_player_detected = true;
        placed = true;
    });
    // Shows that the walk did begin; without it, a failure during the drive could be mistaken for
    // the catch.
    ASSERT_TRUE(placed);
    ASSERT_EQ(pilot->outcome(), Autopilot::Outcome::Failed);
    EXPECT_NE(pilot->reason().find("caught by the police man"), std::string::npos) << pilot->reason();
    // Caught at the start of the walk, so the count of items in the message is still 0.
    EXPECT_NE(pilot->reason().find("0 of 4 items"), std::string::npos) << pilot->reason();
}

TEST_F(AutopilotInLevel, giving_up_ends_the_level_once) {
    playFor(1.0f);
    pilot->giveUp("out of time");
    const double at = pilot->gameTime();
    // The outcome is already decided, so this runs no frames, and the game time below must be
    // exactly the same.
    playFor(1.0f);
    EXPECT_EQ(pilot->outcome(), Autopilot::Outcome::Failed);
    EXPECT_EQ(pilot->reason(), "out of time");
    EXPECT_EQ(pilot->gameTime(), at);
    pilot->giveUp("again");
    // The first reason stands; giving up again does not replace it.
    EXPECT_EQ(pilot->reason(), "out of time");
}

// The driver from several starts on the level's street: ahead of the zone, close to it, and past it facing away.
struct CarStart {
    const char* name;
    float dx;        // m from the zone's middle along the street
    float yaw;       // degrees; 90 faces +x
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class DriverStarts : public AutopilotInLevel, public ::testing::WithParamInterface<CarStart> {};

TEST_P(DriverStarts, stops_the_car_in_the_parking_zone_and_keeps_it_there) {
    const CarStart start = GetParam();
    SceneObject& car = object("Car");
    const Collider& zone = *object("End Point").component<Collider>();
    const glm::vec3 middle = zone.worldCenter();
    host.engine().frame(1.0f / 60.0f);
    car.transform.setPosition({middle.x + start.dx, car.transform.position().y, middle.z});
    car.transform.setRotation(glm::angleAxis(glm::radians(start.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Driven by hand here: the autopilot would take over the walk once parked.
    pilot->giveUp("the driver alone");
    auto* controller = car.component<CarController>();
    float parkedFor = 0.0f;
    for (int i = 0; i < 60 * 40 && parkedFor < 1.0f; ++i) {
        Intents::drive() = CarDriver::steer(*controller, zone);
        host.engine().frame(1.0f / 60.0f);
        parkedFor = CarDriver::parked(*controller, zone) ? parkedFor + 1.0f / 60.0f : 0.0f;
    }
    EXPECT_GE(parkedFor, 1.0f) << "the car ended at " << car.transform.position().x << ", "
                               << car.transform.position().z;
}

INSTANTIATE_TEST_SUITE_P(Street, DriverStarts,
                         ::testing::Values(CarStart{"far_before", -45.0f, 90.0f}, CarStart{"close_before", -6.0f, 90.0f},
                                           CarStart{"just_past", 5.0f, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutopilotInLevel, the_police_watch_sees_ahead_of_him_and_where_his_walk_takes_him) {
    host.engine().frame(1.0f / 60.0f);
    const PoliceWatch police = PoliceWatch::now();
    ASSERT_TRUE(police.present());
    EXPECT_FALSE(police.chasing());
    // He stands at PathPoint1 (-9.9, 11), heading +x along the front yard at 0.8 m/s; his ray looks 8 m ahead.
    const glm::vec3 p = police.position();
    // The arguments are the point, the seconds from now, and the margin beside the ray in metres.
    // Here the point is 5 m straight ahead, within his 8 m.
    EXPECT_TRUE(police.couldSee({p.x + 5.0f, 0.0f, p.z}, 0.0f, 0.0f, nullptr));
    EXPECT_FALSE(police.couldSee({p.x - 3.0f, 0.0f, p.z}, 0.0f, 0.0f, nullptr)) << "behind him";
    EXPECT_FALSE(police.couldSee({p.x + 5.0f, 0.0f, p.z + 2.5f}, 0.0f, 0.0f, nullptr)) << "beside his ray";
    EXPECT_TRUE(police.couldSee({p.x + 5.0f, 0.0f, p.z + 2.5f}, 0.0f, 2.5f, nullptr)) << "within a wide margin";
    // 12 m ahead is out of reach now, and in reach after 8 s of his walk.
    EXPECT_FALSE(police.couldSee({p.x + 12.0f, 0.0f, p.z}, 0.0f, 0.0f, nullptr));
    // In 8 s at 0.8 m/s he walks 6.4 m, which leaves 5.6 m of the 12 m and so less than his reach
    // of 8 m.
    EXPECT_TRUE(police.couldSee({p.x + 12.0f, 0.0f, p.z}, 8.0f, 0.0f, nullptr));
}

TEST_F(AutopilotInLevel, the_police_watch_sees_no_one_behind_a_wall_or_on_another_storey) {
    // He stands in the front yard looking at the house: its front wall is 3.5 m ahead.
    SceneObject& man = object("PoliceMan");
    man.transform.setPosition({0.6f, 0.0f, 11.0f});
    // The identity rotation faces +z, towards the house. From z = 11 the wall is then at 14.5.
    man.transform.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Taken after he has been moved, so that it works from the new place and direction.
    const PoliceWatch police = PoliceWatch::now();
    EXPECT_TRUE(police.couldSee({0.6f, 0.0f, 13.3f}, 0.0f, 0.0f, nullptr));
    // At 6 m this point is within his reach and straight ahead, so only the wall can hide it; the
    // point at 13.3 is in front of the wall.
    EXPECT_FALSE(police.couldSee({0.6f, 0.0f, 17.0f}, 0.0f, 0.0f, nullptr)) << "inside the house";
    // The same spot as the visible one but 3 m higher, so the height alone makes the difference.
    EXPECT_FALSE(police.couldSee({0.6f, 3.0f, 13.3f}, 0.0f, 0.0f, nullptr)) << "over his level gaze";
}

// The planner's errands in order for each way a level is played: every frame's step, with the ways between errands
// (walking, doors, hiding from the police man) left out and repeats folded.
struct Errands {
    const char* name;
    const char* scene;
    Autopilot::Goal goal;
    std::vector<Autopilot::Step> order;
};

void PrintTo(const Errands& c, std::ostream* os) { *os << c.name; }

class PlannerErrands : public ::testing::TestWithParam<Errands> {};

TEST_P(PlannerErrands, come_in_the_order_the_goal_asks_and_win_the_level) {
    using Step = Autopilot::Step;
    const Errands& c = GetParam();
    GameHost host(headlessHost());
    Autopilot& pilot = host.engine().addSystem(std::make_unique<Autopilot>());
    pilot.setGoal(c.goal);
    ASSERT_TRUE(host.engine().loadNow(c.scene));
    std::vector<Step> errands;
    for (int i = 0; i < 60 * 120 && pilot.outcome() == Autopilot::Outcome::Playing; ++i) {
        host.engine().frame(1.0f / 60.0f);
        const Step step = pilot.step();
        const bool onTheWay = step == Step::Walk || step == Step::OpenDoor || step == Step::WaitOutPolice;
        if (!onTheWay && (errands.empty() || errands.back() != step)) errands.push_back(step);
    }
    EXPECT_EQ(pilot.outcome(), Autopilot::Outcome::Won) << pilot.reason();
    EXPECT_EQ(errands, c.order);
}

using Step = Autopilot::Step;
INSTANTIATE_TEST_SUITE_P(
    Levels, PlannerErrands,
    ::testing::Values(
        Errands{"loot", "Scene 1st", Autopilot::Goal::Loot, {Step::Drive, Step::Park, Step::TakeLoot, Step::AwaitOutcome}},
        Errands{"sale", "Scene 2nd", Autopilot::Goal::Sale, {Step::Drive, Step::Park, Step::Sell}},
        Errands{"sale_then_loot", "Scene 3rd", Autopilot::Goal::SaleThenLoot,
                {Step::Drive, Step::Park, Step::Sell, Step::TakeLoot, Step::AwaitOutcome}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayRun, a_level_past_its_time_limit_fails_with_one_line_and_exit_code_1) {
    GameHost host(headlessHost());
    AutoplayOptions options;
    options.level = 2;
    options.gameTimeLimit = 5.0f;
    std::ostringstream out;
    EXPECT_EQ(runAutoplay(host, options, out), 1);
    EXPECT_EQ(out.str(), "autoplay: level 2 failed: not won within 5.0 s of game time\n");
}

TEST(AutoplayRun, a_won_level_prints_its_game_time_and_the_countdown_left_and_exits_0) {
    GameHost host(headlessHost());
    AutoplayOptions options;
    options.level = 1;
    std::ostringstream out;
    EXPECT_EQ(runAutoplay(host, options, out), 0);
    EXPECT_EQ(out.str().rfind("autoplay: level 1 won in ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find(" s of game time, "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" s of the countdown left\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace hb::test
