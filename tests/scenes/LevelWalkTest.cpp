/*
 * Runs whole levels frame by frame and walks the player through them, to show that doors block and
 * open and that stairs can be climbed. SetUp installs the content, then the systems, then loads
 * the level; the tests place the walker with teleport and setLook, push it with walkFor and judge
 * the outcome by where its feet end up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/app/Paths.h"
#include "platform/app/SystemSet.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Intents.h"

namespace hb::test {
namespace {

/// A level loaded headless with every system, and the walker to push about with walk intents.
class LevelWalk : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // A returned value means the content failed to install. A fatal failure in SetUp also
        // keeps the test body from running, so the tests can rely on walker_.
        ASSERT_FALSE(installContent(engine_, assetsDir()).has_value());
        installSystems(engine_, HostMode{true});
        ASSERT_TRUE(engine_.loadNow(std::string(GetParam())));
        SceneObject* player = engine_.scene().findIncludingInactive("Player");
        ASSERT_NE(player, nullptr);
        walker_ = player->component<FirstPersonWalker>();
        ASSERT_NE(walker_, nullptr);
        // The car goes, as after parking, so only the walker takes the intents.
        engine_.scene().findIncludingInactive("Car")->setActive(false);
    }

    /// Walks straight ahead for `seconds` of game time.
    void walkFor(float seconds) {
        // The intents are global state, so walkFor clears the move again; otherwise the walker
        // would go on walking in later frames.
        Intents::walk().move = {0.0f, 1.0f};
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) engine_.frame(1.0f / 60.0f);
        Intents::walk().move = {0.0f, 0.0f};
    }
    glm::vec3 feet() const { return walker_->transform().position(); }

    Engine engine_;
    FirstPersonWalker* walker_ = nullptr;
};

TEST_P(LevelWalk, TheMainDoorStopsTheWalkerUntilItIsOpen) {
    SceneObject* door = engine_.scene().findIncludingInactive("main_door");
    ASSERT_NE(door, nullptr);
    const float doorZ = door->transform.position().z;
    // The hinge stands at one side of the opening; its leaf's middle is the doorway's.
    const float doorwayX = door->child(0)->transform.position().x;
    engine_.frame(1.0f / 60.0f);
    // Starts 2 m before the door on its -z side; with the look at zero, straight ahead is +z,
    // through the doorway.
    walker_->teleport({doorwayX, 0.1f, doorZ - 2.0f});
    walker_->setLook(0.0f, 0.0f);
    walkFor(1.5f);
    EXPECT_LT(feet().z, doorZ) << "walked through the closed main door";

    auto* animator = door->component<Animator>();
    animator->setBool("is_door_open", true);
    animator->setBool("is_door_close", false);
    // Gives the door 60 frames, one second of game time, to swing open before the walker sets off
    // again from where it was stopped.
    for (int i = 0; i < 60; ++i) engine_.frame(1.0f / 60.0f);
    walkFor(2.0f);
    EXPECT_GT(feet().z, doorZ + 1.0f) << "the open main door's opening does not let the walker in";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelWalk,
                         testing::Values("Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th", "Scene 5th", "Scene 6th",
                                         "Scene 7th", "Scene 8th"),
                         [](const auto& info) {
                             // "Scene 1st" becomes "1st", since gtest allows no spaces in test
                             // names.
                             std::string name = info.param;
                             return name.substr(name.find(' ') + 1);
                         });

// A class of its own lets the stairs test run on a shorter list of levels than the door test.
class UpperFloorWalk : public LevelWalk {};

TEST_P(UpperFloorWalk, TheOutsideStairsCarryTheWalkerUpToTheUpperFloorDoor) {
    SceneObject* stairs = engine_.scene().findIncludingInactive("Stairs");
    ASSERT_NE(stairs, nullptr);
    // The stairs rise 3 m along +z over the 6 m either side of their origin.
    const glm::vec3 middle = stairs->transform.position();
    engine_.frame(1.0f / 60.0f);
    // The stairs begin 3 m before their middle, so this is 1 m short of the lowest step. To pass,
    // the walker must cover more than 7 m in the 4 seconds, from -4 to beyond +3.
    walker_->teleport({middle.x, 0.1f, middle.z - 4.0f});
    walker_->setLook(0.0f, 0.0f);
    walkFor(4.0f);
    EXPECT_NEAR(feet().y, 3.0f, 0.1f);
    EXPECT_GT(feet().z, middle.z + 3.0f);
}

INSTANTIATE_TEST_SUITE_P(TwoStoreyLevels, UpperFloorWalk,
                         testing::Values("Scene 2nd", "Scene 4th", "Scene 5th", "Scene 7th", "Scene 8th"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find(' ') + 1);
                         });

}  // namespace
}  // namespace hb::test
