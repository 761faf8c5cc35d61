/*
 * Sends mouse and finger events through the input queue and checks what they do to buttons, a
 * touch joystick and a look pad. A pointer is followed from its press to its release, and fingers
 * are told apart by their number. Positions are in window pixels from the top left, while the UI
 * is laid out from the bottom left, so y is flipped between the two.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "platform/input/TouchJoystick.h"
#include "platform/input/TouchLookPad.h"

namespace hb {
namespace {

using K = InputEvent::Kind;
using Pointer = test::InputFixture;

TEST_F(Pointer, a_click_presses_on_release_over_the_same_button_even_at_time_scale_zero) {
    auto& root = canvas("Canvas");
    auto& target = counter();
    // Bottom-left quarter of the screen: window pixels x < 960, y > 540.
    auto& b = button("Go", root, target, {0, 0}, {0.5f, 0.5f});
    Time::scale = 0.0f;

    pointer(K::MouseDown, 100, 1000);
    frame();
    EXPECT_TRUE(b.held) << "the pressed look shows while held";
    EXPECT_EQ(target.hits, 0) << "nothing happens before the release";
    // A different pixel from the press but still on the button, so small movement doesn't cancel
    // the click.
    pointer(K::MouseUp, 120, 990);
    frame();
    EXPECT_FALSE(b.held);
    EXPECT_EQ(target.hits, 1);

    pointer(K::MouseDown, 100, 1000);
    pointer(K::MouseUp, 100, 100);  // released off the button
    frame();
    EXPECT_EQ(target.hits, 1);
}

TEST_F(Pointer, fingers_press_independently_and_a_dead_button_blocks_what_is_beneath) {
    auto& root = canvas("Canvas");
    auto& low = counter("Low");
    auto& high = counter("High");
    button("Under", root, low);
    auto& cover = button("Cover", root, high, {0.5f, 0}, {1, 1});
    cover.interactable = false;

    pointer(K::FingerDown, 100, 500, 7);
    pointer(K::FingerDown, 1500, 500, 8);
    // Finger 8 goes up before finger 7, so each release must be matched to its own press.
    pointer(K::FingerUp, 1500, 500, 8);
    pointer(K::FingerUp, 100, 500, 7);
    frame();
    // A second hit would mean that finger 8 went through the dead button to the one beneath.
    EXPECT_EQ(low.hits, 1);
    EXPECT_EQ(high.hits, 0);
}

TEST_F(Pointer, touch_joystick_drives_the_walk_and_recentres_on_release) {
    auto& root = canvas("Canvas");
    // 400x400 area, bottom left; its centre is at window pixels (200, 880).
    auto& area = image("Joystick", root, {0, 0}, {0, 0}, {400, 400});
    // With a zero pivot the area's own corner sits in the screen's corner; it covers x from 0 to
    // 400 and y from 680 to 1080.
    area.component<UiRect>()->pivot = {0, 0, 0};
    auto& knob = image("Knob", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
    auto& stick = area.addComponent<TouchJoystick>();
    stick.knob = &knob;

    pointer(K::FingerDown, 200, 880, 1);
    // The finger is now outside the area yet still steers, because it went down inside. Its offset
    // of 400 is cut to the radius of 200, giving 1.
    pointer(K::FingerMove, 600, 880, 1);  // far past the right edge: full right
    frame();
    EXPECT_NEAR(Intents::walk().move.x, 1.0f, 1e-5f);
    EXPECT_NEAR(Intents::walk().move.y, 0.0f, 1e-5f);
    EXPECT_EQ(knob.component<UiRect>()->anchoredPosition, glm::vec3(200, 0, 0)) << "knob at the rim";

    // 100 pixels above the centre, out of a radius of 200, gives 0.5.
    pointer(K::FingerMove, 200, 780, 1);  // half way up
    frame();
    EXPECT_NEAR(Intents::walk().move.y, 0.5f, 1e-5f);

    pointer(K::FingerUp, 200, 780, 1);
    frame();
    EXPECT_EQ(Intents::walk().move, glm::vec2(0.0f));
    EXPECT_EQ(knob.component<UiRect>()->anchoredPosition, glm::vec3(0.0f));
}

TEST_F(Pointer, look_pad_drag_turns_the_view_up_when_dragged_up) {
    auto& root = canvas("Canvas");
    auto& pad = image("LookPad", root, {0.5f, 0}, {1, 1});
    pad.addComponent<TouchLookPad>().sensitivity = 0.5f;
    pointer(K::FingerDown, 1500, 500, 3);
    auto move = event(K::FingerMove);
    move.finger = 3;
    move.x = 1510;
    move.y = 480;
    // The pad turns by the movement, not the position, so dx and dy are set by hand: (10, -20) x
    // 0.5 with y flipped is (5, 10).
    move.dx = 10;
    move.dy = -20;
    InputQueue::push(move);
    frame();
    EXPECT_EQ(Intents::walk().look, glm::vec2(5, 10));
    frame();
    EXPECT_EQ(Intents::walk().look, glm::vec2(0.0f)) << "look is per frame";
}

}  // namespace
}  // namespace hb
