/*
 * Feeds keys, gamepad axes and mouse moves through the input queue and checks the walk and drive
 * intents a frame makes of them. Held keys and axes keep their state between frames, so a later
 * step in a test builds on what is still down. An open panel takes the keys for moving its focus
 * and frees the mouse. The last test runs without an input system, where intents stay as they were
 * set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InputFixture.h"
#include "platform/app/SystemSet.h"
#include "platform/input/MouseLook.h"
#include "platform/input/PadLook.h"
#include "platform/ui/UiPanel.h"

namespace hb {
namespace {

using K = InputEvent::Kind;
using Keyboard = test::InputFixture;

TEST_F(Keyboard, wasd_walk_and_drive_shift_runs_space_brakes_x_holds_the_handbrake) {
    key("W");
    key("D");
    key("Left Shift");
    key("Space");
    key("X");
    frame();
    // W and D give (1, 1), which is scaled to length 1, so each part is the square root of 0.5,
    // about 0.707.
    EXPECT_NEAR(glm::length(Intents::walk().move), 1.0f, 1e-5f) << "a diagonal is no faster";
    EXPECT_NEAR(Intents::walk().move.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_TRUE(Intents::walk().run);
    EXPECT_EQ(Intents::drive().throttle, 1.0f);
    EXPECT_EQ(Intents::drive().steer, 1.0f);
    EXPECT_EQ(Intents::drive().brake, 1.0f);
    EXPECT_EQ(Intents::drive().handbrake, 1.0f);

    // D stays down from the first half, so with S the direction is (1, -1) before scaling.
    key("W", false);
    key("S");
    key("Left Shift", false);
    key("X", false);
    frame();
    EXPECT_EQ(Intents::walk().move, glm::vec2(1, -1) / std::sqrt(2.0f));
    EXPECT_FALSE(Intents::walk().run);
    EXPECT_EQ(Intents::drive().throttle, -1.0f) << "S reverses";
    EXPECT_EQ(Intents::drive().handbrake, 0.0f);
}

TEST_F(Keyboard, arrows_look_on_foot_and_steer_the_car) {
    key("Right");
    key("Up");
    frame();
    EXPECT_EQ(Intents::walk().move, glm::vec2(0.0f)) << "the arrows don't walk";
    // A frame lasts 1/60 second, so a held key turns the view by a sixtieth of its rate per
    // second.
    EXPECT_NEAR(Intents::walk().look.x, MouseLook::keyDegreesPerSecond / 60.0f, 1e-4f) << "degrees per second of real time";
    EXPECT_NEAR(Intents::walk().look.y, MouseLook::keyDegreesPerSecond / 60.0f, 1e-4f) << "up looks up";
    EXPECT_EQ(Intents::drive().steer, 1.0f);
    EXPECT_EQ(Intents::drive().throttle, 1.0f);

    key("Right", false);
    key("Up", false);
    key("Left");
    key("Down");
    // Left gives -1 and D gives +1, which cancel to 0.
    key("D");  // a letter and an arrow against each other steer straight, and never add up past full lock
    frame();
    EXPECT_LT(Intents::walk().look.x, 0.0f);
    EXPECT_LT(Intents::walk().look.y, 0.0f);
    EXPECT_EQ(Intents::drive().steer, 0.0f);
    EXPECT_EQ(Intents::drive().throttle, -1.0f);
}

TEST_F(Keyboard, gamepad_sticks_and_triggers_with_a_dead_zone) {
    axis("leftx", 0.1f);  // inside the dead zone
    axis("lefty", -0.6f); // pushed forward
    axis("rightx", 1.0f);
    axis("righttrigger", 0.8f);
    axis("lefttrigger", 0.4f);
    frame();
    // The stick reports forward as negative, so y is flipped. The 0.6 comes through unchanged:
    // values beyond the dead zone are not rescaled.
    EXPECT_EQ(Intents::walk().move, glm::vec2(0.0f, 0.6f));
    EXPECT_NEAR(Intents::walk().look.x, PadLook::degreesPerSecond / 60.0f, 1e-4f) << "degrees per second of real time";
    EXPECT_EQ(Intents::drive().throttle, 1.0f);
    EXPECT_FLOAT_EQ(Intents::drive().brake, 0.4f);
    EXPECT_EQ(Intents::drive().steer, 0.0f);
}

TEST_F(Keyboard, mouse_looks_only_in_relative_mode_and_never_while_a_panel_is_open) {
    auto mouse = event(K::MouseMove);
    mouse.dx = 10;
    mouse.dy = 5;
    // Nothing has asked for the mouse yet, so this movement must be dropped.
    InputQueue::push(mouse);
    frame();
    EXPECT_EQ(Intents::walk().look, glm::vec2(0.0f)) << "a free cursor points, it doesn't look";

    // The walker asks for the mouse in each frame's onFrame; the input system answers at the next frame's start.
    const auto walkingFrame = [&] {
        // The request lasts for one frame and has to be renewed, or the next frame without it
        // frees the cursor.
        MouseLook::wanted = true;
        frame();
    };
    walkingFrame();
    ASSERT_TRUE(MouseLook::active);
    // Pushed after relative mode is on, since the same movement counted for nothing before.
    InputQueue::push(mouse);
    walkingFrame();
    // Window y grows downwards while look y grows upwards, so a dy of 5 becomes -5.
    EXPECT_EQ(Intents::walk().look, glm::vec2(10, -5) * static_cast<float>(MouseLook::degreesPerPixel));
    frame();
    EXPECT_FALSE(MouseLook::active) << "nothing asked last frame: the walker is gone, the cursor is free";
    walkingFrame();
    ASSERT_TRUE(MouseLook::active);

    auto& root = canvas("Canvas");
    image("PausePanel", root, {0, 0}, {1, 1}).addComponent<UiPanel>();
    key("W");
    // The mouse is still asked for here; the open panel overrides the request.
    walkingFrame();
    EXPECT_FALSE(MouseLook::active) << "the cursor is freed for the panel";
    EXPECT_EQ(Intents::walk().move, glm::vec2(0.0f)) << "keys navigate the panel instead";
}

TEST_F(Keyboard, arrows_and_enter_move_the_focus_over_the_topmost_panel_and_press) {
    auto& root = canvas("Canvas");
    auto& below = image("SellPanel", root, {0, 0}, {1, 1});
    below.addComponent<UiPanel>();
    auto& sell = counter("Sell");
    button("SellButton", below, sell);
    auto& panel = image("PausePanel", root, {0.25f, 0.25f}, {0.75f, 0.75f});
    panel.addComponent<UiPanel>();
    auto& a = counter("A");
    auto& b = counter("B");
    auto& c = counter("C");
    // Resume, Dead and MainButton fill the panel from top to bottom in thirds, which is the order
    // the Down key follows.
    auto& resume = button("Resume", panel, a, {0, 0.66f}, {1, 1});
    auto& dead = button("Dead", panel, c, {0, 0.33f}, {1, 0.66f});
    dead.interactable = false;
    auto& main = button("MainButton", panel, b, {0, 0}, {1, 0.33f});
    frame();
    EXPECT_TRUE(resume.focused) << "the first interactable button takes the focus";

    key("Down");  // skips the dead button
    frame();
    EXPECT_TRUE(main.focused);
    EXPECT_FALSE(resume.focused);
    key("Return");
    frame();
    EXPECT_EQ(b.hits, 1);

    // Both presses are handled in one frame in queue order: the focus wraps from MainButton to
    // Resume first, then the button is pressed there.
    pad("dpdown");  // wraps round
    pad("a");
    frame();
    EXPECT_EQ(a.hits, 1);
    // Neither the dead button nor the one on the panel beneath may be reached.
    EXPECT_EQ(c.hits + sell.hits, 0);
}

TEST(HeadlessInput, leaves_intents_as_tests_set_them) {
    Engine engine;
    installSystems(engine, HostMode{true});
    // An input system would rewrite the intents each frame from what is held, wiping the values
    // set below.
    EXPECT_EQ(engine.system<InputSystem>(), nullptr);
    Intents::walk().move = {0.0f, 1.0f};
    Intents::drive().throttle = 0.5f;
    InputQueue::push(InputEvent{});
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(Intents::walk().move, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(Intents::drive().throttle, 0.5f);
    // No system empties the queue here, and it is shared, so the event would otherwise reach a
    // later test.
    InputQueue::drain();
}

}  // namespace
}  // namespace hb
