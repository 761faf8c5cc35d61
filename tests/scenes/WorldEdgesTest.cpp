#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "platform/app/Paths.h"
#include "platform/app/SystemSet.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Intents.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarRecovery.h"

namespace hb::test {
namespace {

// Inside the hedges and street ends that every level's street carries (metres).
constexpr float kPlayableX = 59.0f;
constexpr float kPlayableZ = 38.0f;
constexpr float kFrame = 1.0f / 60.0f;

/// One way a newcomer drives off from the start: held for `seconds` with nothing else touched.
struct Drive {
    const char* name;
    float throttle, steer, seconds;
};
const Drive kDrives[] = {
    {"FullThrottleStraight", 1.0f, 0.0f, 40.0f},
    {"QuarterSteerRight", 1.0f, 0.25f, 40.0f},
    {"QuarterSteerLeft", 1.0f, -0.25f, 40.0f},
    {"FullReverse", -1.0f, 0.0f, 30.0f},
};
const char* const kLevels[] = {"Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th",
                               "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};

/// A level loaded headless with every system, its car ready to drive.
class LevelCar {
protected:
    void load(const char* level) {
        ASSERT_FALSE(installContent(engine_, assetsDir()).has_value());
        installSystems(engine_, HostMode{true});
        ASSERT_TRUE(engine_.loadNow(level));
        SceneObject* car = engine_.scene().find("Car");
        ASSERT_NE(car, nullptr);
        car_ = car->component<CarController>();
        recovery_ = car->component<CarRecovery>();
        ASSERT_NE(recovery_, nullptr);
    }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine_.frame(kFrame);
    }
    /// The car's origin inside the playable area, on the ground and on its wheels.
    void expectOnTheGroundInside(const char* when) const {
        const glm::vec3 p = car_->transform().position();
        EXPECT_LT(std::abs(p.x), kPlayableX) << when;
        EXPECT_LT(std::abs(p.z), kPlayableZ) << when;
        EXPECT_GT(p.y, -0.5f) << when;
        EXPECT_LT(p.y, 1.5f) << when;
        EXPECT_GT(car_->transform().up().y, 0.9f) << when;
    }
    Engine engine_;
    CarController* car_ = nullptr;
    CarRecovery* recovery_ = nullptr;
};

class WorldEdges : public LevelCar, public testing::TestWithParam<std::tuple<const char*, Drive>> {
protected:
    void SetUp() override { load(std::get<0>(GetParam())); }
};

class TurnedOver : public LevelCar, public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { load(GetParam()); }
};

TEST_P(WorldEdges, driven_blindly_from_the_start_the_car_stays_on_the_ground_inside) {
    const Drive& d = std::get<1>(GetParam());
    Intents::drive() = {d.throttle, 0.0f, d.steer};
    // Checked every second on the way, so a car that fell out and was put back still fails.
    for (float t = 0.0f; t < d.seconds; t += 1.0f) {
        run(1.0f);
        const glm::vec3 p = car_->transform().position();
        ASSERT_TRUE(std::abs(p.x) < kPlayableX && std::abs(p.z) < kPlayableZ && p.y > -0.5f)
            << "left the playable area at " << p.x << " " << p.y << " " << p.z << " after " << t + 1.0f << " s";
    }
    Intents::drive() = {};
    run(3.0f);  // let go; a car in trouble is put back meanwhile
    expectOnTheGroundInside("after the drive");
}

TEST_P(TurnedOver, the_car_is_back_on_its_wheels_on_the_road_within_a_few_seconds) {    run(1.0f);
    Transform& t = car_->object().transform;
    t.setPosition(t.position() + glm::vec3(0.0f, 1.5f, 0.0f));
    t.setRotation(t.rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
    run(0.5f);
    ASSERT_LT(car_->transform().up().y, 0.0f) << "on its roof";
    run(3.0f);
    expectOnTheGroundInside("put back");
    EXPECT_EQ(car_->wheelsOnGround(), 4);
    EXPECT_LT(recovery_->distanceFromRoad(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, WorldEdges, testing::Combine(testing::ValuesIn(kLevels), testing::ValuesIn(kDrives)),
                         [](const auto& info) {
                             std::string level = std::get<0>(info.param);
                             return level.substr(level.find(' ') + 1) + "_" + std::get<1>(info.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(EveryLevel, TurnedOver, testing::ValuesIn(kLevels), [](const auto& info) {
    std::string level = info.param;
    return level.substr(level.find(' ') + 1);
});

}  // namespace
}  // namespace hb::test
