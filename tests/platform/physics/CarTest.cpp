/*
 * Drives a car with a CarController over a flat road through the shared Intents::drive and checks
 * how its body, wheels and chase camera respond. The fixture builds road and car and lets the car
 * settle, so each test starts from rest at about the origin, facing +z. Input stays in force until
 * it is replaced, which is why drive() clears it after its time is up.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CarCamera.h"
#include "platform/physics/CarController.h"

namespace hb::test {
namespace {

class Car : public PhysicsFixture {
protected:
    Car() {
        // The road's surface is at y = 0 and reaches 200 m each way, so no drive here comes near
        // its edge.
        box("Road", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
        car = &engine.scene().createObject("Car");
        car->tag = "Player";
        car->transform.localPosition = {0.0f, 0.3f, 0.0f};
        auto& body = car->addComponent<BoxCollider>();
        // The box reaches down to 0.8 - 0.45 = 0.35 above the car's origin, which keeps the body
        // itself clear of the road.
        body.center = {0.0f, 0.8f, 0.0f};
        body.size = {1.8f, 0.9f, 4.2f};
        controller = &car->addComponent<CarController>();
        seconds(1.0f);  // settle on the springs
    }
    void drive(float throttle, float steer, float s, float brake = 0.0f) {
        // The intent takes the brake second and the steering last, unlike this method's own
        // parameters.
        Intents::drive = {throttle, brake, steer};
        seconds(s);
        Intents::drive = {};
    }
    SceneObject* car = nullptr;
    CarController* controller = nullptr;
};

TEST_F(Car, stands_on_four_wheels_at_rest) {
    EXPECT_EQ(controller->wheelsOnGround(), 4);
    const glm::vec3 rest = car->transform.position();
    seconds(1.0f);
    EXPECT_LT(glm::distance(car->transform.position(), rest), 0.01f);
    // An up vector with y above 0.999 leans less than 3 degrees.
    EXPECT_GT(car->transform.up().y, 0.999f);
}

TEST_F(Car, throttle_moves_it_forward_and_the_brake_stops_it) {
    drive(1.0f, 0.0f, 3.0f);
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

// Adds a parameter to the fixture, so the same test runs once for each side.
class CarSteer : public Car, public ::testing::WithParamInterface<float> {};

TEST_P(CarSteer, turns_towards_the_side_it_is_steered) {
    const float steer = GetParam();
    drive(0.6f, steer, 3.0f);
    const glm::vec3 f = car->transform.forward();
    // Seen from behind a car facing +z, right is -x.
    const float rightward = -f.x;
    // Multiplying by the steering makes one check serve both sides: the product is positive when
    // the car turned the way it was steered, and 0.5 asks for a turn of about 30 degrees.
    EXPECT_GT(rightward * steer, 0.5f);
    EXPECT_GT(car->transform.up().y, 0.98f);
    EXPECT_EQ(controller->wheelsOnGround(), 4);
}

INSTANTIATE_TEST_SUITE_P(Sides, CarSteer, ::testing::Values(1.0f, -1.0f));

TEST_F(Car, goes_over_a_kerb_without_tipping) {
    // A ridge 15 cm high across the road, from z = 11.8 to 12.2.
    box("Kerb", {0.0f, 0.075f, 12.0f}, {20.0f, 0.15f, 0.4f});
    float lowestUp = 1.0f;
    // A little steering makes the car meet the kerb at a slant. This loop sets the intent itself,
    // so it must also clear it afterwards.
    Intents::drive = {1.0f, 0.0f, 0.15f};
    for (int i = 0; i < 250; ++i) {
        steps(1);
        // Keeps the worst tilt of the whole run, since a car that tipped and righted itself would
        // look fine at the end.
        lowestUp = std::min(lowestUp, car->transform.up().y);
    }
    Intents::drive = {};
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
    // Read before any step has run, so a car that drops or rolls after its return shows up as a
    // distance.
    const glm::vec3 back = car->transform.position();
    seconds(0.5f);
    EXPECT_LT(glm::distance(car->transform.position(), back), 0.02f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.05f);
}

TEST_F(Car, moved_from_outside_it_stands_there_at_rest) {
    drive(1.0f, 0.0f, 2.0f);
    // Written while the car is at speed. Speed left over from the drive would carry it metres away
    // during the next second.
    car->transform.localPosition = {20.0f, 0.3f, -20.0f};
    car->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    seconds(1.0f);
    const glm::vec3 p = car->transform.position();
    // Height is left out, because the car may still settle on its springs.
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(20.0f, -20.0f)), 0.05f);
    EXPECT_LT(std::abs(controller->forwardSpeed()), 0.1f);
}

TEST_F(Car, the_chase_camera_ends_up_behind_and_above) {
    SceneObject& eye = engine.scene().createObject("CarCamera");
    auto& chase = eye.addComponent<CarCamera>();
    chase.target = car;
    drive(1.0f, 0.0f, 2.0f);
    // Brakes to a stop, which gives the camera time to settle behind a standing car.
    drive(0.0f, 0.0f, 3.0f, 1.0f);
    const glm::vec3 offset = eye.transform.position() - car->transform.position();
    EXPECT_NEAR(offset.y, chase.height, 0.2f);
    // Projecting the offset on the car's backward direction gives how far behind the camera is,
    // whatever its height.
    EXPECT_NEAR(glm::dot(offset, -car->transform.forward()), chase.distance, 0.3f);
    EXPECT_GT(glm::dot(eye.transform.forward(), car->transform.forward()), 0.8f);
}

}  // namespace
}  // namespace hb::test
