/*
 * Drives on-screen pedals through the real input path: finger events are queued in window pixels,
 * one frame processes them, and the result is read from Intents::drive(). The fixture lays out
 * four buttons, each with a DrivePedal that adds its own share of steer, brake or throttle. Events
 * take effect at the next frame(), so the checks follow one.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "platform/input/DrivePedal.h"

namespace hb {
namespace {

using K = InputEvent::Kind;

/// The driving UI at 1920 x 1080: steering buttons bottom left, brake and gas bottom right.
class Pedals : public test::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        auto& root = canvas("RCCCanvas");
        pedal("SteerLeft", root, {0.0f, 0.0f}, {0.1f, 0.2f}).steer = -1.0f;
        pedal("SteerRight", root, {0.1f, 0.0f}, {0.2f, 0.2f}).steer = 1.0f;
        pedal("Brake", root, {0.8f, 0.0f}, {0.9f, 0.2f}).brake = 1.0f;
        pedal("Gas", root, {0.9f, 0.0f}, {1.0f, 0.2f}).throttle = 1.0f;
    }
    // Returns the new component so that the caller can set the one value this pedal contributes.
    DrivePedal& pedal(const std::string& name, SceneObject& parent, glm::vec2 lo, glm::vec2 hi) {
        auto& o = image(name, parent, lo, hi);
        o.addComponent<Button>();
        return o.addComponent<DrivePedal>();
    }
    // Window pixels (origin top left) inside each button.
    static constexpr glm::vec2 kLeft{96, 1000}, kRight{288, 1000}, kBrake{1632, 1000}, kGas{1824, 1000};
    // Anchors count from the bottom, window pixels from the top: a button up to 0.2 of the height
    // covers y from 864 to 1080, so y = 1000 is inside.
    static void down(glm::vec2 at, long long finger) { pointer(K::FingerDown, at.x, at.y, finger); }
    static void up(glm::vec2 at, long long finger) { pointer(K::FingerUp, at.x, at.y, finger); }
};

TEST_F(Pedals, drive_the_car_while_held_and_let_go_on_release) {
    down(kGas, 1);
    down(kLeft, 2);
    frame();
    EXPECT_EQ(Intents::drive().throttle, 1.0f);
    EXPECT_EQ(Intents::drive().steer, -1.0f);
    EXPECT_EQ(Intents::drive().brake, 0.0f);

    up(kGas, 1);
    // Finger 1 is free again after its release and can press another pedal; finger 2 holds the
    // steering without a new event.
    down(kBrake, 1);
    frame();
    EXPECT_EQ(Intents::drive().throttle, 0.0f);
    EXPECT_EQ(Intents::drive().brake, 1.0f);

    up(kBrake, 1);
    up(kLeft, 2);
    frame();
    EXPECT_EQ(Intents::drive().steer, 0.0f);
    EXPECT_EQ(Intents::drive().brake, 0.0f);
}

TEST_F(Pedals, add_to_the_keys_within_the_intent_range) {
    key("Right");
    key("W");
    down(kRight, 1);
    down(kLeft, 2);
    down(kGas, 3);
    frame();
    // The sum is 1 + 1 - 1 = 1. Capping after each step could give 0 instead, so the limit belongs
    // on the total. Throttle sums to 2 and is capped at 1.
    EXPECT_EQ(Intents::drive().steer, 1.0f) << "right key + right - left";
    EXPECT_EQ(Intents::drive().throttle, 1.0f) << "key and pedal together stay at full";
}

TEST_F(Pedals, a_finger_sliding_off_or_a_canvas_switched_off_lets_go) {
    down(kGas, 1);
    frame();
    ASSERT_EQ(Intents::drive().throttle, 1.0f);
    auto slide = InputEvent{};
    slide.kind = K::FingerMove;
    slide.finger = 1;
    // The middle of the screen, outside all four buttons; the finger is still down, so the move
    // alone must let go.
    slide.x = 960;
    slide.y = 500;
    InputQueue::push(slide);
    frame();
    EXPECT_EQ(Intents::drive().throttle, 0.0f);

    down(kBrake, 2);
    frame();
    ASSERT_EQ(Intents::drive().brake, 1.0f);
    // The parking sequence turns the driving UI off while a finger still rests on it.
    scene().find("RCCCanvas")->component<Canvas>()->enabled = false;
    frame();
    EXPECT_EQ(Intents::drive().brake, 0.0f);
}

}  // namespace
}  // namespace hb
