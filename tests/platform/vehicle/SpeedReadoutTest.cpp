/*
 * Builds a flat road, a box car and a text label in a physics fixture, then checks what a
 * SpeedReadout writes into the label. The fixture's constructor ends with a second of game time,
 * so each test starts from a settled car, sets a drive intent, lets seconds pass and reads the
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/SpeedReadout.h"

namespace hb::test {
namespace {

class Speedometer : public PhysicsFixture {
protected:
    Speedometer() {
        box("Road", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
        SceneObject& car = box("Car", {0.0f, 0.8f, 0.0f}, {1.8f, 0.9f, 4.2f});
        controller = &car.addComponent<CarController>();
        SceneObject& label = engine.scene().createObject("SpeedText");
        text = &label.addComponent<Text>();
        auto& readout = label.addComponent<SpeedReadout>();
        readout.car = &car;
        readout.text = &label;
        seconds(1.0f);
    }
    /// The speed the text shows, in km/h.
    int shown() const {
        EXPECT_TRUE(text->text.ends_with(" km/h")) << text->text;
        // stoi stops at the first character after the digits, so "27 km/h" gives 27; a leading "R
        // " would make it throw.
        return std::stoi(text->text);
    }
    CarController* controller = nullptr;
    Text* text = nullptr;
};

TEST_F(Speedometer, reads_zero_at_rest_and_the_speed_in_whole_km_per_hour_when_moving) {
    EXPECT_EQ(text->text, "0 km/h");
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(3.0f);
    const float kmh = controller->forwardSpeed() * 3.6f;
    ASSERT_GT(kmh, 20.0f);
    EXPECT_LE(std::abs(shown() - kmh), 0.5f);
}

TEST_F(Speedometer, backing_up_shows_R_before_the_speed) {
    Intents::drive() = {-1.0f, 0.0f, 0.0f};
    seconds(2.0f);
    ASSERT_LT(controller->forwardSpeed(), -1.0f);
    ASSERT_TRUE(text->text.starts_with("R ")) << text->text;
    // More than 1 m/s backwards is over 3.6 km/h, which rounds to at least 4.
    EXPECT_GT(std::stoi(text->text.substr(2)), 3);
}

TEST_F(Speedometer, going_ahead_shows_no_R) {
    Intents::drive() = {1.0f, 0.0f, 0.0f};
    seconds(1.0f);
    EXPECT_FALSE(text->text.starts_with("R")) << text->text;
}

}  // namespace
}  // namespace hb::test
