/*
 * Runs a car in a simulated world and checks its driving, its looks and its chase camera. Tests
 * write throttle, brake, steer and sometimes the handbrake into the shared drive intents, step
 * time on, and read the outcome from the transforms, the controller, the looks or the camera. The
 * fixtures build on each other: a bare car settled on a road, then either one dressed with wheels,
 * body and lights or one carrying a camera as its child. The bounds are tolerances on simulated
 * motion, so a change in handling can shift several tests at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/PlayerView.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarLooks.h"

namespace hb::test {
namespace {

class Car : public PhysicsFixture {
protected:
    Car() {
        // One metre thick and centred at -0.5, the road has its top at y = 0, so heights in these
        // tests are heights above the road.
        box("Road", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
        car = &engine.scene().createObject("Car");
        car->tag = "Player";
        car->transform.setLocalPosition({0.0f, 0.3f, 0.0f});
        auto& body = car->addComponent<BoxCollider>();
        // The collider's underside is 0.8 - 0.45 = 0.35 m above the car's origin, which keeps the
        // box off the road while the springs carry the car.
        body.setCenter({0.0f, 0.8f, 0.0f});
        body.setSize({1.8f, 0.9f, 4.2f});
        controller = &car->addComponent<CarController>();
        seconds(1.0f);  // settle on the springs
    }
    // Holds the controls for `s` seconds and then zeroes them, so time run afterwards is coasting.
    // The brake is the last argument here but the second value of the intents.
    void drive(float throttle, float steer, float s, float brake = 0.0f) {
        Intents::drive() = {throttle, brake, steer};
        seconds(s);
        Intents::drive() = {};
    }
    SceneObject* car = nullptr;
    CarController* controller = nullptr;
};

TEST_F(Car, stands_on_four_wheels_at_rest) {
    EXPECT_EQ(controller->wheelsOnGround(), 4);
    const glm::vec3 rest = car->transform.position();
    seconds(1.0f);
    EXPECT_LT(glm::distance(car->transform.position(), rest), 0.01f);
    EXPECT_GT(car->transform.up().y, 0.999f);
}

TEST_F(Car, throttle_moves_it_forward_and_the_brake_stops_it) {
    drive(1.0f, 0.0f, 3.0f);
    // The car starts at z = 0 facing +z, so z is the distance covered and x the sideways drift.
    const glm::vec3 p = car->transform.position();
    EXPECT_GT(p.z, 8.0f);
    EXPECT_LT(std::abs(p.x), 0.3f);
    EXPECT_GT(controller->forwardSpeed(), 5.0f);
    drive(0.0f, 0.0f, 3.0f, 1.0f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.2f);
    EXPECT_GT(car->transform.up().y, 0.99f);
}

TEST_F(Car, backs_up_with_negative_throttle) {
    drive(-1.0f, 0.0f, 2.0f);
    EXPECT_LT(car->transform.position().z, -1.0f);
    EXPECT_LT(controller->forwardSpeed(), 0.0f);
}

TEST_F(Car, let_go_of_the_throttle_the_engine_brakes_it_to_rest_within_a_few_metres) {
    drive(1.0f, 0.0f, 1.6f);
    const float released = car->transform.position().z;
    const float speed = controller->forwardSpeed();
    // Asserted, because a car that had hardly moved would pass the checks on coming to rest
    // without showing anything.
    ASSERT_GT(speed, 5.0f);
    seconds(8.0f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.05f) << "it comes to rest";
    EXPECT_LT(car->transform.position().z - released, 12.0f) << "released at " << speed << " m/s";
}

TEST_F(Car, the_brake_stops_it_in_a_short_distance) {
    drive(1.0f, 0.0f, 3.0f);
    const float from = car->transform.position().z;
    // The speed at the start of braking sets the distance allowed, v² / (2 × 7). From 10 m/s that
    // is 100 / 14, about 7.1 m, plus half a metre of slack.
    const float speed = controller->forwardSpeed();
    drive(0.0f, 0.0f, 3.0f, 1.0f);
    // At least 7 m/s² of braking.
    EXPECT_LT(car->transform.position().z - from, speed * speed / 14.0f + 0.5f);
}

TEST_F(Car, the_handbrake_stops_it_without_the_foot_brake) {
    drive(1.0f, 0.0f, 2.0f);
    // The handbrake is the fourth value, which drive() has no argument for, so the intents are
    // written directly and stay held for the three seconds.
    Intents::drive() = {0.0f, 0.0f, 0.0f, 1.0f};
    seconds(3.0f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.2f);
    EXPECT_GT(car->transform.up().y, 0.98f);
}

TEST_F(Car, a_steering_key_let_go_leaves_it_going_straight) {
    drive(1.0f, 0.0f, 2.0f);
    drive(1.0f, 1.0f, 0.5f);
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(0.5f);  // the wheels come back to straight
    // Sampled only once the wheels are straight, so the turn itself does not count. The 0.995
    // below allows a change of heading of just under 6 degrees.
    const glm::vec3 heading = car->transform.forward();
    seconds(2.0f);
    EXPECT_GT(glm::dot(car->transform.forward(), heading), 0.995f) << "no drift to correct";
}

class CarSteer : public Car, public ::testing::WithParamInterface<float> {};

TEST_P(CarSteer, turns_towards_the_side_it_is_steered) {
    const float steer = GetParam();
    drive(0.6f, steer, 3.0f);
    const glm::vec3 f = car->transform.forward();
    // Seen from behind a car facing +z, right is -x.
    const float rightward = -f.x;
    // Multiplying by the steer lets one check serve both sides: steered -1 with f.x at 0.7,
    // rightward is -0.7 and the product 0.7. Passing 0.5 takes a turn of more than 30 degrees.
    EXPECT_GT(rightward * steer, 0.5f);
    EXPECT_GT(car->transform.up().y, 0.98f);
    EXPECT_EQ(controller->wheelsOnGround(), 4);
}

INSTANTIATE_TEST_SUITE_P(Sides, CarSteer, ::testing::Values(1.0f, -1.0f));

TEST_F(Car, goes_over_a_kerb_without_tipping) {
    // Centred at 0.075 with a height of 0.15, the kerb stands on the road with its top 15 cm up.
    box("Kerb", {0.0f, 0.075f, 12.0f}, {20.0f, 0.15f, 0.4f});
    float lowestUp = 1.0f;
    // The slight steer brings the car to the kerb at an angle, so its left and right wheels do not
    // meet it together.
    Intents::drive() = {1.0f, 0.0f, 0.15f};
    // Stepped singly to catch the worst tilt on the way; a look at the end alone would find the
    // car level again.
    for (int i = 0; i < 250; ++i) {
        steps(1);
        lowestUp = std::min(lowestUp, car->transform.up().y);
    }
    EXPECT_GT(car->transform.position().z, 14.0f);
    EXPECT_GT(lowestUp, 0.9f);
}

TEST_F(Car, a_disabled_controller_holds_the_car) {
    controller->enabled = false;
    drive(1.0f, 0.0f, 2.0f);
    EXPECT_LT(std::abs(car->transform.position().z), 0.05f);
}

TEST_F(Car, a_car_put_away_comes_back_where_it_was_at_rest) {
    car->setActive(false);
    seconds(2.0f);
    car->setActive(true);
    // Read before any step has run, so the distance below shows whether the car drops or jumps
    // when the simulation takes it up again.
    const glm::vec3 back = car->transform.position();
    seconds(0.5f);
    EXPECT_LT(glm::distance(car->transform.position(), back), 0.02f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.05f);
}

TEST_F(Car, moved_from_outside_it_stands_there_at_rest) {
    drive(1.0f, 0.0f, 2.0f);
    // Set while the car is at speed: what it had gained must not carry it on from the new place.
    car->transform.setLocalPosition({20.0f, 0.3f, -20.0f});
    // glm's quaternion takes w first, so this is the identity and the car faces +z again.
    car->transform.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    seconds(1.0f);
    const glm::vec3 p = car->transform.position();
    // Height is left out, since the car may still sink or rise on its springs after being set down
    // at 0.3.
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(20.0f, -20.0f)), 0.05f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.1f);
}

TEST_F(Car, the_chase_camera_ends_up_behind_and_above) {
    SceneObject& eye = engine.scene().createObject("CarCamera");
    auto& chase = eye.addComponent<CarCamera>();
    chase.target = car;
    drive(1.0f, 0.0f, 2.0f);
    // Braking to a stop lets the camera catch up, so its offset can be held against the plain
    // height and distance.
    drive(0.0f, 0.0f, 3.0f, 1.0f);
    const glm::vec3 offset = eye.transform.position() - car->transform.position();
    EXPECT_NEAR(offset.y, chase.height, 0.2f);
    // Projected on the car's backward direction, the offset gives the distance behind it whichever
    // way the car faces.
    EXPECT_NEAR(glm::dot(offset, -car->transform.forward()), chase.distance, 0.3f);
    EXPECT_GT(glm::dot(eye.transform.forward(), car->transform.forward()), 0.8f);
}

TEST_F(Car, without_camera_motion_the_chase_camera_sits_fixed_behind_the_car) {
    SceneObject& eye = engine.scene().createObject("CarCamera");
    auto& chase = eye.addComponent<CarCamera>();
    chase.target = car;
    PlayerView::cameraMotion = false;
    drive(1.0f, 0.6f, 2.0f);
    // The setting is static and outlives this test's engine, so it is put back for the tests that
    // follow.
    PlayerView::cameraMotion = true;
    EXPECT_LT(glm::distance(eye.transform.position(), chase.restingPlace()), 0.01f) << "no lag behind its place";
    EXPECT_GT(glm::dot(eye.transform.forward(),
                       glm::normalize(car->transform.position() + glm::vec3(0, chase.lookHeight, 0) -
                                      eye.transform.position())),
              0.999f)
        << "it looks at the car, not ahead round the curve";
}

TEST_F(Car, a_wall_behind_the_car_pulls_the_chase_camera_in_front_of_it_and_lets_it_out_again) {
    // A hedge-topped edge wall 4 m behind the car, as the levels' world edges stand: the camera's resting place (6 m
    // back) is beyond it, where the wall would hide the car.
    SceneObject& wall = box("EdgeWall", {0.0f, 1.5f, -4.0f}, {20.0f, 3.0f, 0.4f});
    SceneObject& eye = engine.scene().createObject("CarCamera");
    auto& chase = eye.addComponent<CarCamera>();
    chase.target = car;
    seconds(0.5f);
    const float z = eye.transform.position().z;
    // The wall is 0.4 m thick about z = -4, so its near face is at -3.8.
    EXPECT_GT(z, -3.8f) << "in front of the wall, not in or behind it";
    EXPECT_LT(z, car->transform.position().z - 2.0f) << "still behind the car";
    EXPECT_LT(chase.restingPlace().z, -4.0f) << "its resting place stays where it was";
    SceneObject::destroy(&wall);
    seconds(1.0f);
    EXPECT_LT(glm::distance(eye.transform.position(), chase.restingPlace()), 0.05f) << "back out once the wall is gone";
}

/// The car as the levels dress it: wheels under the car, a body that leans, two tail lights.
class DressedCar : public Car {
protected:
    DressedCar() {
        body = &engine.scene().createObject("Body", car);
        // Front left, front right, rear left, rear right: the tests pick wheels by these indices,
        // and CarLooks gets them in the same order.
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
            wheels.push_back(&engine.scene().createObject(name, car));
        looks = &car->addComponent<CarLooks>();
        for (SceneObject* w : wheels) looks->wheels.emplace_back(w);
        looks->body = body;
        for (const char* name : {"TaillightL", "TaillightR"}) {
            SceneObject& light = engine.scene().createObject(name, body);
            lights.push_back(&light.addComponent<MeshRenderer>());
            lights.back()->color = {0.6f, 0.04f, 0.03f};
            looks->brakeLights.emplace_back(&light);
        }
        seconds(0.5f);
    }
    /// A wheel's heading against the car's, degrees, from its axle (x); positive to the driver's right.
    float wheelHeading(int i) const {
        // Unsteered, the axle is (1, 0, 0) and the angle 0. Turned 20 degrees to the right it is
        // about (0.94, 0, 0.34), which atan2 reads as 20. Spinning about the axle leaves this
        // vector alone, so rolling does not disturb the result.
        const glm::vec3 axle = wheels[static_cast<std::size_t>(i)]->transform.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        return glm::degrees(std::atan2(axle.z, axle.x));
    }
    /// How far a rear (unsteered) wheel has rolled: its spoke's (local up) angle about the axle, top forward positive.
    float wheelRoll(int i) const {
        // A quarter turn forward takes local up to (0, 0, 1) and reads 90. The result wraps at 180
        // degrees, so two readings must be compared through a remainder.
        const glm::vec3 up = wheels[static_cast<std::size_t>(i)]->transform.localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        return glm::degrees(std::atan2(up.z, up.y));
    }
    SceneObject* body = nullptr;
    std::vector<SceneObject*> wheels;
    std::vector<MeshRenderer*> lights;
    CarLooks* looks = nullptr;
};

TEST_F(DressedCar, the_wheels_stand_on_the_road_under_the_body) {
    for (SceneObject* w : wheels) {
        const float bottom = w->transform.position().y - controller->wheelRadius;
        EXPECT_NEAR(bottom, 0.0f, 0.03f) << w->name();
    }
    EXPECT_GT(wheels[0]->transform.localPosition().z, 0.5f);   // front
    EXPECT_LT(wheels[2]->transform.localPosition().z, -0.5f);  // rear
    EXPECT_GT(wheels[0]->transform.localPosition().x, 0.3f);   // left is +x
    EXPECT_LT(wheels[1]->transform.localPosition().x, -0.3f);
}

class WheelSteer : public DressedCar, public ::testing::WithParamInterface<float> {};

TEST_P(WheelSteer, the_front_wheels_turn_the_way_the_car_is_steered_and_the_rear_ones_stay_straight) {
    const float steer = GetParam();
    Intents::drive() = {0.3f, 0.0f, steer};
    seconds(0.5f);
    for (int front : {0, 1}) {
        EXPECT_GT(wheelHeading(front) * steer, 5.0f) << wheels[static_cast<std::size_t>(front)]->name();
        // Beyond the right side, the wheels that are seen must show the very angle the controller
        // steers by.
        EXPECT_NEAR(wheelHeading(front), glm::degrees(controller->steeringAngle()), 0.5f);
    }
    for (int rear : {2, 3}) EXPECT_NEAR(wheelHeading(rear), 0.0f, 0.5f);
    Intents::drive() = {0.3f, 0.0f, 0.0f};
    seconds(1.0f);
    for (int front : {0, 1}) EXPECT_NEAR(wheelHeading(front), 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sides, WheelSteer, ::testing::Values(1.0f, -1.0f));

TEST_F(DressedCar, the_wheels_roll_forward_as_fast_as_the_car_goes) {
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(2.0f);
    // Over a few frames, the spoke turns by the distance covered over the radius, top going forward.
    const float before = wheelRoll(2);
    const float z = car->transform.position().z;
    // Few steps on purpose: past half a turn between the readings, the remainder below would take
    // a forward roll for a backward one.
    steps(3);
    const float covered = car->transform.position().z - z;
    // Undoes the wrap: from 170 to -150 the plain difference is -320, and the remainder makes it
    // the 40 degrees really turned.
    const float turned = std::remainder(wheelRoll(2) - before, 360.0f);
    EXPECT_GT(turned, 0.0f);
    // The angle in radians times the radius is the length rolled along the road; it may differ
    // from the distance covered by 15 percent.
    EXPECT_NEAR(glm::radians(turned) * controller->wheelRadius, covered, 0.15f * covered);
}

TEST_F(DressedCar, the_brake_lights_glow_while_braking_only) {
    // The dimmer of the two lights, so a reading of 1 needs both fully lit.
    const auto glow = [&] { return std::min(lights[0]->glow, lights[1]->glow); };
    const auto brightness = [&] { return lights[0]->color.x + lights[0]->color.y + lights[0]->color.z; };
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(1.5f);
    EXPECT_LT(glow(), 0.5f);
    // The unbraked colour is kept as the baseline, and the last check wants it back in full once
    // the controls are released.
    const float tail = brightness();
    Intents::drive() = {0.0f, 1.0f, 0.0f};
    // Two steps are all the lights get to reach full glow, so a slow fade would fail.
    steps(2);
    EXPECT_FLOAT_EQ(glow(), 1.0f);
    EXPECT_GT(brightness(), tail + 0.3f) << "a brighter colour too: glow alone saturates the red";
    Intents::drive() = {-1.0f, 0.0f, 0.0f};  // reverse against the roll brakes too
    steps(2);
    EXPECT_FLOAT_EQ(glow(), 1.0f);
    // With the controls released the car is still rolling and slowing on its engine, yet the
    // lights must go out.
    Intents::drive() = {};
    steps(2);
    EXPECT_LT(glow(), 0.5f);
    EXPECT_FLOAT_EQ(brightness(), tail);
}

TEST_F(DressedCar, the_handbrake_lights_the_brake_lights_too) {
    // The car is standing still, so the lights have to follow the handbrake itself and not a loss
    // of speed.
    Intents::drive() = {0.0f, 0.0f, 0.0f, 1.0f};
    steps(2);
    EXPECT_FLOAT_EQ(std::min(lights[0]->glow, lights[1]->glow), 1.0f);
}

TEST_F(DressedCar, the_body_leans_out_of_a_curve_and_dips_its_nose_under_braking) {
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(2.0f);
    Intents::drive() = {0.5f, 0.0f, 1.0f};  // a right turn: the body rolls out of it, onto its left side
    seconds(1.0f);
    // A right turn gives a negative roll, which may reach maxLean but not pass it.
    EXPECT_LT(looks->roll(), -1.0f);
    EXPECT_GE(looks->roll(), -looks->maxLean);
    // Straightening out and regaining speed first keeps the lean of the curve out of the braking
    // check.
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(2.0f);
    Intents::drive() = {0.0f, 1.0f, 0.0f};
    seconds(0.4f);
    EXPECT_GT(looks->pitch(), 1.0f);
    // The body's own forward axis must point below level, which ties a positive pitch() to a nose
    // that is seen to dip.
    const glm::vec3 nose = body->transform.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_LT(nose.y, 0.0f);
    Intents::drive() = {};
    seconds(6.0f);  // the engine brakes it to rest, then the body settles
    EXPECT_NEAR(looks->pitch(), 0.0f, 0.3f);
    EXPECT_NEAR(looks->roll(), 0.0f, 0.3f);
}

/// The chase camera as the car carries it: a child of the car.
class ChaseCamera : public Car {
protected:
    ChaseCamera() {
        eye = &engine.scene().createObject("RCCCamera", car);
        chase = &eye->addComponent<CarCamera>();
        chase->target = car;
        // One step lets the camera take its place, so a test starts with next to no lag.
        steps(1);
    }
    float lag() const { return glm::distance(eye->transform.position(), chase->restingPlace()); }
    SceneObject* eye = nullptr;
    CarCamera* chase = nullptr;
};

// A child that merely kept its local position would ride rigidly with the car and show no lag at
// all.
TEST_F(ChaseCamera, as_a_child_of_the_car_it_falls_behind_when_the_car_pulls_away) {
    EXPECT_LT(lag(), 0.01f);
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    float most = 0.0f;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The peak is kept because the lag may have shrunk again by the last step.
        most = std::max(most, lag());
    }
    EXPECT_GT(most, 0.1f);
}

TEST_F(ChaseCamera, its_lag_stays_within_bounds_through_hard_driving_and_a_jump) {
    struct Leg {
        float throttle, brake, steer, seconds;
    };
    // Full throttle straight, then hard right, hard left, braking, backing up with half steer, and
    // ahead again: the changes of direction are what stretch the lag.
    const Leg legs[] = {{1, 0, 0, 3}, {1, 0, 1, 2}, {1, 0, -1, 2}, {0, 1, 0, 1.5f}, {-1, 0, 0.5f, 2}, {1, 0, 0, 1}};
    float most = 0.0f;
    for (const Leg& l : legs) {
        Intents::drive() = {l.throttle, l.brake, l.steer};
        // The leg is run as single steps so that the lag is sampled after each of them, not just
        // when the leg ends.
        for (int i = 0; i < static_cast<int>(l.seconds / Time::fixedStep); ++i) {
            steps(1);
            most = std::max(most, lag());
        }
    }
    // The extra 1e-3 leaves room for float rounding when the lag sits right on its limit.
    EXPECT_LE(most, chase->maxLag + 1e-3f);
    // Put somewhere else at once, it is within bounds on the next frame.
    car->transform.setLocalPosition({60.0f, 0.3f, 60.0f});
    steps(1);
    EXPECT_LE(lag(), chase->maxLag + 1e-3f);
    Intents::drive() = {};
    seconds(3.0f);
    EXPECT_LT(lag(), 0.05f);
}

/// How far the camera's view, level, points the car's way (1 ahead, -1 back).
float viewAlongCar(const SceneObject& eye, const SceneObject& car) {
    // Height is dropped before normalising, so a camera tilted down at the car still reads 1 when
    // it points the car's way. Neither direction may be vertical, or nothing would be left to
    // normalise.
    glm::vec3 view = eye.transform.forward(), heading = car.transform.forward();
    view.y = heading.y = 0.0f;
    return glm::dot(glm::normalize(view), glm::normalize(heading));
}

TEST_F(ChaseCamera, backing_up_steadily_it_swings_round_to_look_back_and_forward_again_once_driving) {
    Intents::drive() = {-1.0f, 0.0f, 0.0f};
    seconds(1.0f);
    EXPECT_GT(viewAlongCar(*eye, *car), 0.8f) << "a moment's reverse (a shunt) keeps the view ahead";
    float turnPerFrame = 0.0f;
    glm::vec3 last = eye->transform.forward();
    for (int i = 0; i < static_cast<int>(2.5f / Time::fixedStep); ++i) {
        steps(1);
        const glm::vec3 now = eye->transform.forward();
        // The angle between two successive views. Rounding can lift the dot product of two unit
        // vectors just above 1, where acos gives NaN, hence the clamp.
        turnPerFrame = std::max(turnPerFrame, std::acos(std::clamp(glm::dot(now, last), -1.0f, 1.0f)));
        last = now;
    }
    EXPECT_FLOAT_EQ(chase->lookingBack(), 1.0f);
    EXPECT_LT(viewAlongCar(*eye, *car), -0.8f) << "it looks the way the car backs";
    EXPECT_GT(glm::dot(eye->transform.position() - car->transform.position(), car->transform.forward()), 3.0f)
        << "from in front of the car";
    EXPECT_LT(turnPerFrame, glm::radians(8.0f)) << "eased round, not snapped";
    EXPECT_LE(lag(), chase->maxLag + 1e-3f);

    Intents::drive() = {0.0f, 1.0f, 0.0f};
    seconds(1.0f);
    EXPECT_LT(viewAlongCar(*eye, *car), -0.8f) << "stopped, it still looks back";
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(2.0f);
    EXPECT_FLOAT_EQ(chase->lookingBack(), 0.0f);
    EXPECT_GT(viewAlongCar(*eye, *car), 0.8f) << "driving forward it looks ahead again";
}

TEST_F(ChaseCamera, looking_back_it_keeps_in_front_of_a_wall_ahead_of_the_car) {
    // Backed away from a wall 4 m ahead of the car: looking back, the camera's place (6 m ahead) is beyond it.
    Intents::drive() = {-1.0f, 0.0f, 0.0f};
    // As long as the reverse in the test before, 1 + 2.5 s, after which the camera has swung right
    // round.
    seconds(3.5f);
    Intents::drive() = {0.0f, 1.0f, 0.0f};
    seconds(1.0f);
    // Were the camera still behind the car, a wall ahead would not be in its way and the checks
    // below would tell nothing.
    ASSERT_GT(chase->lookingBack(), 0.99f);
    const float carZ = car->transform.position().z;
    // Placed from where the car stopped, 4 m ahead; at 0.4 m thick its near face is at carZ + 3.8,
    // the bound checked below.
    SceneObject& wall = box("Wall", {0.0f, 1.5f, carZ + 4.0f}, {20.0f, 3.0f, 0.4f});
    seconds(0.5f);
    EXPECT_LT(eye->transform.position().z, carZ + 3.8f) << "between the car and the wall, not in or past it";
    EXPECT_GT(eye->transform.position().z, carZ + 1.0f) << "still in front of the car";
    SceneObject::destroy(&wall);
}

TEST_F(ChaseCamera, without_camera_motion_backing_up_keeps_it_behind) {
    PlayerView::cameraMotion = false;
    Intents::drive() = {-1.0f, 0.0f, 0.0f};
    // Well past the one second of reverse that leaves the view ahead even with camera motion on,
    // so here it is the setting that holds it.
    seconds(3.0f);
    PlayerView::cameraMotion = true;
    EXPECT_EQ(chase->lookingBack(), 0.0f);
    EXPECT_GT(viewAlongCar(*eye, *car), 0.8f);
}

TEST_F(ChaseCamera, it_looks_ahead_into_the_curve) {
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(2.0f);
    Intents::drive() = {0.6f, 0.0f, 1.0f};  // curving right
    seconds(1.0f);
    const glm::vec3 view = eye->transform.forward();
    // The direction to the point the camera aims at when motion is off, so only the extra turn
    // into the curve is measured. The product below is roughly the sine of that turn: 0.02 is a
    // little over one degree.
    const glm::vec3 toCar =
        glm::normalize(car->transform.position() + glm::vec3(0.0f, chase->lookHeight, 0.0f) - eye->transform.position());
    // It looks to the right of the car, where the curve goes: b is right of a when a x b points down.
    EXPECT_GT(glm::dot(glm::cross(toCar, view), glm::vec3(0.0f, -1.0f, 0.0f)), 0.02f);
}

}  // namespace
}  // namespace hb::test
