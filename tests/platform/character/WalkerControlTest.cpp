#include <gtest/gtest.h>

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Camera.h"
#include "platform/input/MouseLook.h"
#include "platform/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

/// The driving phase: a car camera made first (so it is the main camera while active) and a walker waiting with its
/// own camera, both tagged "MainCamera" as the levels have them.
class WalkerHandOver : public PhysicsFixture {
protected:
    WalkerHandOver() {
        floor();
        carCamera = &engine.scene().createObject("RCCCamera");
        carCamera->tag = "MainCamera";
        carCamera->addComponent<Camera>();
        walker = &addWalker();
        player = &walker->object();
        seconds(0.5f);  // land
        MouseLook::wanted = false;
    }
    /// Walks forward and turns for `s` seconds.
    void push(float s) {
        for (int i = 0; i < static_cast<int>(s / Time::fixedStep); ++i) {
            Intents::walk().move = {0.0f, 1.0f};
            Intents::walk().look = {2.0f, 0.0f};
            steps(1);
        }
        Intents::walk() = {};
    }
    SceneObject* carCamera = nullptr;
    SceneObject* player = nullptr;
    FirstPersonWalker* walker = nullptr;
};

TEST_F(WalkerHandOver, neither_turns_nor_takes_the_mouse_while_the_car_camera_shows_the_drive) {
    const float yaw = walker->yaw();
    push(1.0f);
    EXPECT_EQ(walker->yaw(), yaw);
    EXPECT_FALSE(walker->onScreen());
    EXPECT_FALSE(MouseLook::wanted) << "the cursor stays free for the driving UI";

    carCamera->setActive(false);
    push(1.0f);
    EXPECT_NE(walker->yaw(), yaw);
    EXPECT_TRUE(MouseLook::wanted);
}

TEST_F(WalkerHandOver, still_falls_while_it_waits) {
    walker->teleport({0.0f, 3.0f, 0.0f});
    seconds(1.5f);
    EXPECT_FALSE(walker->onScreen());
    EXPECT_NEAR(player->transform.position().y, 0.0f, 0.02f);
}

}  // namespace
}  // namespace hb::test
