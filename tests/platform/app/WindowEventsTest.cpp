/*
 * Hands hand-filled SDL events to translateEvent and checks the InputEvent that comes back, or
 * that none does. Mouse coordinates are multiplied by the scale argument, while finger
 * coordinates, which SDL gives as fractions of the window, are multiplied by the drawable size. No
 * window is opened, because the events are plain structs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/WindowEvents.h"

namespace hb {
namespace {

using Kind = InputEvent::Kind;
// The two values belong together: a 1280x720 window at scale 2 has a 2560x1440 drawable.
const glm::vec2 kHiDpi(2.0f, 2.0f), kDrawable(2560.0f, 1440.0f);

TEST(WindowEvents, keys_carry_sdl_names_and_repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    e.key.repeat = 1;
    auto in = translateEvent(e, kHiDpi, kDrawable);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, Kind::KeyDown);
    EXPECT_EQ(in->key, "W");
    EXPECT_TRUE(in->repeat);
    // The struct is reused from the key press, so each field that must differ is set again, the
    // repeat flag included.
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.repeat = 0;
    in = translateEvent(e, kHiDpi, kDrawable);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, Kind::KeyUp);
    EXPECT_EQ(in->key, "Escape");
}

TEST(WindowEvents, mouse_and_touch_land_in_drawable_pixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    e.motion.xrel = -3;
    e.motion.yrel = 4;
    auto in = translateEvent(e, kHiDpi, kDrawable);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, Kind::MouseMove);
    // Position and movement both take the scale: 100 and 50 become 200 and 100, -3 and 4 become -6
    // and 8.
    EXPECT_EQ(glm::vec4(in->x, in->y, in->dx, in->dy), glm::vec4(200, 100, -6, 8));
    // A touch's mouse copy would turn the view a second time.
    e.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translateEvent(e, kHiDpi, kDrawable));

    // SDL_Event is a union, so it is cleared before another member is filled; otherwise bytes of
    // the motion event, such as its touch id, could show up in the button event.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    in = translateEvent(e, kHiDpi, kDrawable);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, Kind::MouseDown);
    // SDL numbers the buttons left 1, middle 2, right 3, and that number is passed on unchanged.
    EXPECT_EQ(in->button, 3);
    EXPECT_EQ(glm::vec2(in->x, in->y), glm::vec2(20, 40));

    // The mouse copy SDL makes of a touch would press a button twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translateEvent(e, kHiDpi, kDrawable));

    e = {};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    e.tfinger.dx = 0.1f;
    in = translateEvent(e, kHiDpi, kDrawable);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, Kind::FingerMove);
    EXPECT_EQ(in->finger, 7);
    // 0.5 * 2560 = 1280, 0.25 * 1440 = 360 and 0.1 * 2560 = 256. Applying the scale of 2 as well
    // would double these.
    EXPECT_EQ(glm::vec3(in->x, in->y, in->dx), glm::vec3(1280, 360, 256));
}

TEST(WindowEvents, pads_focus_and_the_rest) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Dividing this by 32767 alone would give about -1.00003, just outside the range -1 to 1.
    e.caxis.value = -32768;
    auto in = translateEvent(e, kHiDpi, kDrawable);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->key, "leftx");
    EXPECT_FLOAT_EQ(in->value, -1.0f) << "clamped, the negative range is one longer";
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    in = translateEvent(e, kHiDpi, kDrawable);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, Kind::PadButtonDown);
    EXPECT_EQ(in->key, "start");
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(translateEvent(e, kHiDpi, kDrawable)->kind, Kind::FocusLost);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(translateEvent(e, kHiDpi, kDrawable)->kind, Kind::FocusGained);
    // A window event other than the focus changes, here a move, gives no input, and neither does
    // an event type with no meaning as input, such as the dropped file below.
    e.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(translateEvent(e, kHiDpi, kDrawable));
    e = {};
    e.type = SDL_DROPFILE;
    EXPECT_FALSE(translateEvent(e, kHiDpi, kDrawable));
}

}  // namespace
}  // namespace hb
