/*
 * Runs the real window loop for a few frames and feeds it made-up mouse motion to see the walker
 * turn and the cursor be captured and released. The test that needs a window is disabled in a
 * normal run; a second test starts it in a child process that has a display.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/app/SystemSet.h"
#include "platform/app/UnderDisplay.h"
#include "platform/app/WindowLoop.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/MouseLook.h"
#include "platform/physics/BoxCollider.h"

namespace hb {
namespace {

void pushMouseMotion(int xrel, int yrel, Uint32 which) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&e);
}

// The whole path in a real window: the walker asks for the mouse, the loop captures it, SDL's motion goes through
// the input queue into the walk intent and turns the walker; a touch's mouse copy turns nothing. Needs a display.
TEST(WindowInput, DISABLED_in_window_mouse_look_turns_the_walker) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    Engine engine;
    installSystems(engine, HostMode{false});
    Scene& scene = engine.scene();
    SceneObject& floor = scene.createObject("Floor");
    floor.transform.setLocalPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<BoxCollider>().setSize({40.0f, 1.0f, 40.0f});
    SceneObject& player = scene.createObject("Player");
    auto& walker = player.addComponent<FirstPersonWalker>();
    SceneObject& eye = scene.createObject("MainCamera", &player);
    eye.tag = "MainCamera";
    eye.transform.setLocalPosition({0.0f, 1.6f, 0.0f});
    eye.addComponent<Camera>();

    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.frames = 16;
    // Both flags start at the value that fails their check, so a frame that never comes cannot
    // pass unnoticed.
    bool capturedWhileWalking = false, capturedAtEnd = true;
    float yawBefore = 0.0f, yawAfterTouch = 0.0f, yawAfterMouse = 0.0f;
    // Each pushed motion gets two frames to reach the walker before the yaw is read. The player is
    // switched off at frame 8, which leaves the loop eight frames to release the mouse.
    options.afterFrame = [&](long frame) {
        if (frame == 4) {
            capturedWhileWalking = SDL_GetRelativeMouseMode() == SDL_TRUE;
            yawBefore = walker.yaw();
            pushMouseMotion(40, 0, SDL_TOUCH_MOUSEID);
        }
        if (frame == 6) {
            yawAfterTouch = walker.yaw();
            pushMouseMotion(50, 0, 0);
        }
        if (frame == 8) {
            yawAfterMouse = walker.yaw();
            player.setActive(false);
        }
        if (frame == 16) capturedAtEnd = SDL_GetRelativeMouseMode() == SDL_TRUE;
    };
    ASSERT_EQ(runWindowLoop(engine, options), 0);

    EXPECT_TRUE(capturedWhileWalking) << "relative mouse mode while the walker is on screen";
    EXPECT_FLOAT_EQ(yawAfterTouch, yawBefore) << "a touch's mouse copy must not turn the view";
    // Turning right lowers the yaw. Had the touch's 40 pixels counted too, the difference would be
    // 90 pixels' worth instead of 50.
    EXPECT_NEAR(yawAfterMouse, yawBefore - 50 * MouseLook::degreesPerPixel, 0.01f) << "50 px to the right turns right";
    EXPECT_FALSE(capturedAtEnd) << "the cursor is free once nobody walks";
}

TEST(WindowInput, mouse_look_turns_the_walker_under_a_display) {
    // The string becomes the child's test filter, so it must match the disabled test's full name.
    test::runUnderDisplay("WindowInput.DISABLED_in_window_mouse_look_turns_the_walker");
}

}  // namespace
}  // namespace hb
