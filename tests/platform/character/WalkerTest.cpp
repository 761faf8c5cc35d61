/*
 * Drives a FirstPersonWalker through a real physics world and checks where he ends up: on floors,
 * steps and slopes, at doors and under a lintel, and how he turns his view. The tests act through
 * the shared Intents::walk(), which the walker reads as simulation steps or engine frames run. An
 * intent stays set until it is cleared, so helpers and tests reset what they change. Positions are
 * those of the feet, and straight ahead is +z.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

class Walker : public PhysicsFixture {
protected:
    Walker() {
        floor();
        walker = &addWalker();
        player = &walker->object();
    }
    /// Walks straight ahead for `s` seconds; returns the highest the feet got.
    float walkFor(float s) {
        Intents::walk().move = {0.0f, 1.0f};
        float top = player->transform.position().y;
        // The cast drops a last partial step, so the walk can be a little shorter than asked.
        for (int i = 0; i < static_cast<int>(s / Time::fixedStep); ++i) {
            steps(1);
            top = std::max(top, player->transform.position().y);
        }
        // Clears only the movement; a run flag set by the test stays on.
        Intents::walk().move = {0.0f, 0.0f};
        return top;
    }
    SceneObject* player = nullptr;
    FirstPersonWalker* walker = nullptr;
};

TEST_F(Walker, falls_onto_the_floor_and_stands_there) {
    walker->teleport({0.0f, 2.0f, 0.0f});
    seconds(1.5f);
    EXPECT_NEAR(player->transform.position().y, 0.0f, 0.02f);
    EXPECT_TRUE(walker->grounded());
    seconds(0.5f);
    EXPECT_NEAR(player->transform.position().y, 0.0f, 0.02f);
}

// A walker standing still skips his queries while nothing near him changes: whatever changes, he must still notice.
class WalkerAtRest;
// One change to the world and what must follow from it. The functions take WalkerAtRest by
// reference, for which the forward declaration above is enough.
struct RestCase {
    const char* what;
    /// Changes the world (or him) once he has stood still a while.
    std::function<void(WalkerAtRest&)> change;
    /// Checks him a second later.
    std::function<void(WalkerAtRest&)> expect;
};

// GoogleTest finds this by name lookup and prints the case by its label rather than as raw bytes.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.what; }

// The cases' lambdas are not members, so the protected fixture parts they use are made public
// here.
class WalkerAtRest : public Walker, public ::testing::WithParamInterface<RestCase> {
public:
    using PhysicsFixture::box;
    using PhysicsFixture::engine;
    using Walker::player;
    using Walker::walker;
    glm::vec3 feet() const { return player->transform.position(); }
};

// The first second lets him land and come to rest, so that the change meets a walker who may
// already be skipping his queries. The asserts make sure of that starting point before anything is
// changed.
TEST_P(WalkerAtRest, notices_what_changes_around_him) {
    walker->teleport({0.0f, 0.0f, 0.0f});
    seconds(1.0f);
    ASSERT_TRUE(walker->grounded());
    ASSERT_NEAR(feet().y, 0.0f, 0.02f);
    GetParam().change(*this);
    seconds(1.0f);
    GetParam().expect(*this);
}

// The floor's top lies 0.5 above its centre, so a centre at -0.7 puts the feet at -0.2, and one at
// -0.3 puts them at 0.2. The crate's near face is at 0.55 - 0.5 = 0.05, well inside the capsule's
// radius of 0.3, so he has to give way towards negative x.
const RestCase kRestCases[] = {
    {"the_floor_switched_off", [](WalkerAtRest& t) { t.engine.scene().find("Floor")->component<BoxCollider>()->enabled = false; },
     [](WalkerAtRest& t) { EXPECT_LT(t.feet().y, -1.0f) << "falls"; }},
    {"the_floor_lowered", [](WalkerAtRest& t) { t.engine.scene().find("Floor")->transform.setLocalPosition({0.0f, -0.7f, 0.0f}); },
     [](WalkerAtRest& t) { EXPECT_NEAR(t.feet().y, -0.2f, 0.03f) << "steps down with it"; }},
    {"the_floor_raised", [](WalkerAtRest& t) { t.engine.scene().find("Floor")->transform.setLocalPosition({0.0f, -0.3f, 0.0f}); },
     [](WalkerAtRest& t) { EXPECT_NEAR(t.feet().y, 0.2f, 0.05f) << "stands on it"; }},
    {"a_crate_pushed_into_him",
     [](WalkerAtRest& t) { t.box("Crate", {0.55f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}); },
     [](WalkerAtRest& t) { EXPECT_LT(t.feet().x, -0.1f) << "steps out of it"; }},
    {"teleported_up", [](WalkerAtRest& t) { t.walker->teleport({3.0f, 2.0f, 0.0f}); },
     [](WalkerAtRest& t) { EXPECT_NEAR(t.feet().y, 0.0f, 0.02f) << "lands"; }},
    {"told_to_walk", [](WalkerAtRest&) { Intents::walk().move = {0.0f, 1.0f}; },
     [](WalkerAtRest& t) {
         // This case keeps the walk intent set through the whole second, so it is cleared only
         // here.
         Intents::walk().move = {0.0f, 0.0f};
         EXPECT_GT(t.feet().z, 2.0f) << "walks off";
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, WalkerAtRest, ::testing::ValuesIn(kRestCases),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.what); });

class WalkerDoor : public Walker, public ::testing::WithParamInterface<bool> {};

TEST_P(WalkerDoor, a_closed_door_stops_him_an_open_one_lets_him_through) {
    const bool open = GetParam();
    SceneObject& door = wallWithDoor(3.0f);
    // A quarter turn about the vertical swings the panel out of the opening.
    if (open) door.transform.setLocalEulerDegrees({0.0f, 90.0f, 0.0f});
    walkFor(3.0f);
    const float z = player->transform.position().z;
    if (open) {
        EXPECT_GT(z, 5.0f);
    } else {
        // The panel's face is at 2.95; the capsule's radius is 0.3.
        EXPECT_LT(z, 2.66f);
        // Shows that he did reach the door: touching it, his centre is at 2.95 - 0.3 = 2.65.
        EXPECT_GT(z, 2.5f);
    }
    EXPECT_NEAR(player->transform.position().x, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Door, WalkerDoor, ::testing::Values(false, true));

struct StepCase {
    float height;
    bool climbs;
};
class WalkerStep : public Walker, public ::testing::WithParamInterface<StepCase> {};

TEST_P(WalkerStep, climbs_steps_up_to_his_step_height) {
    const float h = GetParam().height;
    // Centred at half its height, the box rests on the floor, and its front face is at z = 2. A
    // walker who cannot climb it stops at 2 - 0.3 = 1.7.
    box("Step", {0.0f, 0.5f * h, 4.0f}, {4.0f, h, 4.0f});
    walkFor(2.0f);
    const glm::vec3 p = player->transform.position();
    if (GetParam().climbs) {
        EXPECT_GT(p.z, 3.0f);
        EXPECT_NEAR(p.y, h, 0.03f);
    } else {
        EXPECT_LT(p.z, 1.72f);
        EXPECT_NEAR(p.y, 0.0f, 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, WalkerStep,
                         ::testing::Values(StepCase{0.15f, true}, StepCase{0.3f, true}, StepCase{0.5f, false},
                                           StepCase{1.0f, false}));

struct SlopeCase {
    float degrees;
    bool climbs;
};
class WalkerSlope : public Walker, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(WalkerSlope, walks_up_slopes_up_to_his_limit) {
    SceneObject& ramp = box("Ramp", {0.0f, 0.0f, 3.0f}, {4.0f, 0.2f, 8.0f});
    // A negative turn about x lifts the far end, so walking along +z leads uphill.
    ramp.transform.setLocalEulerDegrees({-GetParam().degrees, 0.0f, 0.0f});
    const float top = walkFor(2.5f);
    if (GetParam().climbs) {
        EXPECT_GT(top, 1.0f);
    } else {
        // On a slope too steep for him he may still gain one step's height at its foot, but no
        // more.
        EXPECT_LT(top, walker->stepHeight + 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, WalkerSlope,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{40.0f, true}, SlopeCase{60.0f, false}));

TEST_F(Walker, passes_under_a_lintel_that_his_step_lift_would_hit) {
    // An opening 2.1 m high: the capsule (1.8 m) fits, the capsule lifted by a step does not.
    box("WallL", {-5.6f, 1.5f, 3.0f}, {10.0f, 3.0f, 0.2f});
    // The inner edges are at x = -0.6 and 0.6, leaving 1.2 m for a capsule 0.6 m wide. The
    // lintel's underside is at 2.55 - 0.45 = 2.1, only 0.3 above his head.
    box("WallR", {5.6f, 1.5f, 3.0f}, {10.0f, 3.0f, 0.2f});
    box("Lintel", {0.0f, 2.55f, 3.0f}, {1.2f, 0.9f, 0.2f});
    walkFor(3.0f);
    EXPECT_GT(player->transform.position().z, 5.0f);
}

TEST_F(Walker, ignores_the_controls_while_another_camera_is_on_screen) {
    SceneObject& carCamera = engine.scene().createObject("RCCCamera");
    carCamera.tag = "MainCamera";
    carCamera.addComponent<Camera>();
    // With this tag changed, the car camera is the one to be found as "MainCamera", although it
    // was made after the walker.
    player->child(0)->tag = "Untagged";
    walkFor(1.0f);
    EXPECT_NEAR(player->transform.position().z, 0.0f, 0.01f);

    carCamera.setActive(false);
    walkFor(1.0f);
    EXPECT_GT(player->transform.position().z, 1.0f);
}

// Each walk lasts one second, so the distance covered can be compared directly with the speed. The
// second distance is counted from where the first ended.
TEST_F(Walker, runs_faster_than_he_walks) {
    walkFor(1.0f);
    const float walked = player->transform.position().z;
    Intents::walk().run = true;
    walkFor(1.0f);
    const float ran = player->transform.position().z - walked;
    EXPECT_NEAR(walked, walker->walkSpeed, 0.15f);
    EXPECT_NEAR(ran, walker->runSpeed, 0.15f);
}

TEST_F(Walker, look_yaws_the_body_and_pitches_the_camera) {
    Camera* cam = walker->camera();
    ASSERT_NE(cam, nullptr);
    Intents::walk().look = {30.0f, 20.0f};
    engine.frame(1.0f / 60.0f);
    Intents::walk().look = {0.0f, 0.0f};
    engine.frame(1.0f / 60.0f);
    // Turned right (screen right is forward x up) and up; the body stays upright.
    const glm::vec3 f = cam->transform().forward();
    const glm::vec3 screenRightBefore = glm::cross(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // Screen right is -x here. A 30 degree yaw with a 20 degree pitch gives sin 30 x cos 20 = 0.47
    // along it.
    EXPECT_GT(glm::dot(f, screenRightBefore), 0.4f);
    EXPECT_NEAR(f.y, std::sin(glm::radians(20.0f)), 1e-3f);
    EXPECT_NEAR(player->transform.up().y, 1.0f, 1e-5f);
    // Pitch stops short of straight up.
    Intents::walk().look = {0.0f, 500.0f};
    engine.frame(1.0f / 60.0f);
    // Looking up is negative pitch, and even a look of 500 in one frame is held at the limit.
    EXPECT_NEAR(walker->pitch(), -89.0f, 1e-3f);
}

// The wanted direction starts at the camera, not at the feet. No frame runs in between, so lookAt
// has to turn the camera at once. A dot product of 0.99999 allows about a quarter of a degree.
TEST_F(Walker, look_at_points_the_camera_centre_at_the_spot) {
    walker->lookAt({3.0f, 4.0f, 5.0f});
    const Camera* cam = walker->camera();
    const glm::vec3 want = glm::normalize(glm::vec3(3.0f, 4.0f, 5.0f) - cam->transform().position());
    EXPECT_GT(glm::dot(cam->transform().forward(), want), 0.99999f);
}

}  // namespace
}  // namespace hb::test
