/*
 * Follows the path from a key through a HUD button to a handler of the level manager, in each of
 * the eight level scenes. One test checks that the links agree: the key's first button, the call
 * stored on that button and the manager's handler of that name. The other presses the door button
 * and reads a stored value to see whether the handler ran. Both work on a new in-memory store,
 * which setup makes current before the scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

struct Control {
    const char* key;
    const char* button;
    const char* handler;
};

// The desktop keys press the HUD's buttons, which call the level manager: so a key obeys the button's rules.
const Control kControls[] = {{"E", "DoorButton", "DoorOpenClose"},
                             {"F", "PickItemsButton", "PickItems"},
                             {"Q", "PickHandButton", "PickButton"},
                             {"G", "DropHandButton", "DropButton"}};

class LevelControls : public ::testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        Preferences::use(store.get());
        installSystems(engine, HostMode{true});
        ASSERT_FALSE(installContent(engine, HB_SOURCE_ASSETS));
        ASSERT_TRUE(engine.loadNow(GetParam()));
        engine.runStarts();
    }
    void TearDown() override { Preferences::use(nullptr); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
};

TEST_P(LevelControls, each_action_key_presses_the_button_bound_to_its_handler) {
    // The manager is reached as a plain Component and through its handler table, so the same test
    // serves whichever manager class a scene carries.
    Component& manager = *SceneObject::require("GameManager").components().front();
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.key);
        const auto* buttons = ActionKeys::buttonsFor(c.key);
        ASSERT_TRUE(buttons);
        ASSERT_EQ(buttons->front(), c.button);
        const Button* button = SceneObject::require(c.button).component<Button>();
        ASSERT_TRUE(button);
        // The list must hold this one call and no other; for key E it is
        // "GameManager:DoorOpenClose".
        EXPECT_EQ(button->onClick, std::vector<std::string>{std::string("GameManager:") + c.handler});
        EXPECT_TRUE(manager.type().handler(c.handler));
        EXPECT_FALSE(button->interactable) << "no action before the aim rests on something";
    }
}

TEST_P(LevelControls, a_non_interactable_door_button_runs_nothing) {
    SceneObject::require("Canvas").component<Canvas>()->enabled = true;
    // Stands in for aiming at the door: this register key at 1 is what a look at that door leaves
    // behind.
    Preferences::setInt("main_door", 1);
    Button& door = *SceneObject::require("DoorButton").component<Button>();
    EXPECT_FALSE(door.press());
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 0);
    // The flag is the one thing changed between the two presses, so it alone decides that the
    // first is refused and the second runs.
    door.interactable = true;
    EXPECT_TRUE(door.press());
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 1);
}

// Scene names contain spaces, which GoogleTest does not accept in test names, so the index is
// used: it counts from 0, and "Scene 1st" becomes Level1.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelControls,
                         ::testing::Values("Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th", "Scene 5th",
                                           "Scene 6th", "Scene 7th", "Scene 8th"),
                         [](const auto& info) { return std::string("Level") + std::to_string(info.index + 1); });

}  // namespace
}  // namespace hb
