/*
 * Checks what a level manager does in a frame in which the eye rests on a tagged box: which stored
 * keys, buttons, labels, hints and crosshair change, and what is logged. A table of aims is run
 * with two manager classes, one frame to a row, from a starting state chosen so that both a change
 * and its absence show. Three more tests cover the exact limit of the reach, an aim held over
 * several frames, and an aim that meets nothing.
 */
#include <algorithm>
#include <cmath>

#include "LevelFixture.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

// The one action button that ends up interactable: Pick is "PickHandButton", Door is "DoorButton"
// and Loot is "PickItemsButton". None means that all three are off.
enum class Which { None, Pick, Door, Loot };

/// What one frame of aiming at a tag within reach must do, starting from the store and HUD that `SetUp` leaves.
struct AimCase {
    const char* tag;
    // True builds `GameManager` and false `Scene3GameManager`. The same tag can end differently:
    // "SellPoint" lights the door button with the first and takes the look-away reset with the
    // second.
    bool ordinary;
    const char* registerKey;  // the one register key at 1 afterwards; "" = all sixteen 0; "keep" = unchanged
    int sellPoint;            // "SellPoint" afterwards
    const char* lootKey;      // a loot key or "End Point1" set to 1 ("" = none)
    bool reset;               // the look-away reset: loot keys and "End Point1" cleared
    const char* crosshair;
    Which button;
    const char* label;  // the label shown ("" = none)
    const char* log;
    // Expected state of "Thumb" and "Thumb1" after the frame. In the rows for `Scene3GameManager`
    // both keep their starting state: off after an aim, still on after a reset.
    bool doorHint, pickHint;
};

// Before the frame: the register names "door9", "SellPoint" and "Our 3rd Item" read 1, no button is interactable,
// no label shows and both hints are off (for the reset rows: every button interactable, every label and hint on).
const AimCase kAimCases[] = {
    {"MyBox", true, "keep", 1, "", false, "Hand", Which::Pick, "", "", false, false},
    {"MainGate", true, "MainGate", 1, "", false, "Hand", Which::Door, "", "bhr wala gate pauncha hai", false, false},
    {"main_door", true, "main_door", 1, "", false, "Hand", Which::Door, "", "andar wala gate paucha hai", true, false},
    {"main_door", false, "main_door", 1, "", false, "Hand", Which::Door, "", "andar wala gate paucha hai", false,
     false},
    {"door5", true, "door5", 1, "", false, "Hand", Which::Door, "", "Chota Drwaza paucha hai", false, false},
    {"top_door6", false, "top_door6", 1, "", false, "Hand", Which::Door, "", "Chota Drwaza paucha hai", false, false},
    {"SellPoint", true, "", 1, "", false, "Hand", Which::Door, "", "Chota Drwaza paucha hai", false, false},
    {"Our 1st Item", true, "keep", 1, "Our 1st Item", false, "Start", Which::Loot, "FruitText", "Fruit py Pauncha hai",
     false, true},
    {"Our 2nd Item", false, "keep", 1, "Our 2nd Item", false, "Start", Which::Loot, "BookText", "Book py Pauncha hai",
     false, false},
    {"Our 4th Item", true, "keep", 1, "Our 4th Item", false, "Start", Which::Loot, "PhoneText",
     "phone py Pauncha hai", false, true},
    {"End Point1", true, "keep", 1, "End Point1", false, "Hand", Which::Loot, "", "Sell Point py Pauncha hai", false,
     false},
    {"Wall", true, "keep", 0, "", true, "Original", Which::None, "", "Internal else Wali Line", false, false},
    {"Wall", false, "keep", 1, "", true, "Original", Which::None, "", "Internal else Wali Line", true, true},
    {"SellPoint", false, "keep", 1, "", true, "Original", Which::None, "", "Internal else Wali Line", true, true},
};

class AimRow : public test::LevelFixture, public ::testing::WithParamInterface<AimCase> {
protected:
    void SetUp() override {
        const AimCase& c = GetParam();
        // One key starts at 1 so that a rewritten register can be told from an untouched one:
        // after an aim at "door5", "door9" must read 0, and after "MyBox" it must still read 1.
        for (std::string_view k : kDoorKeys) Preferences::setInt(k, k == "door9" ? 1 : 0);
        // Starts at 1 so that clearing it shows; in the table that happens just in the "Wall" row
        // of `GameManager`.
        Preferences::setInt(kSellPointKey, 1);
        for (std::string_view k : kLootKeys) Preferences::setInt(k, k == "Our 3rd Item" ? 1 : 0);
        Preferences::setInt(kHandOverKey, 0);
        if (c.ordinary) build<GameManager>(5.0f);
        else build<Scene3GameManager>(5.0f);
        // Has to follow `build`, which sets the sprite to "Original". "Start" is a name the wiring
        // never gives, so a loot row that still finds it shows that the crosshair was left alone.
        SceneObject::require("CrossHair").component<hb::Image>()->sprite = "Start";
        // Reset rows start with everything on and the others with everything off, so the frame has
        // something to change in both.
        for (const char* b : {"DoorButton", "PickItemsButton", "PickHandButton"})
            SceneObject::require(b).component<Button>()->interactable = c.reset;
        for (const char* l : {"FruitText", "BookText", "StatueText", "PhoneText"})
            scene().findIncludingInactive(l)->setActive(c.reset);
        for (const char* h : {"Thumb", "Thumb1"}) SceneObject::require(h).component<hb::Image>()->enabled = c.reset;
        // No frame has run since the build, so the test's own frame is the first that can meet the
        // target.
        target(c.tag, c.tag);
    }
    static bool interactable(const char* name) { return SceneObject::require(name).component<Button>()->interactable; }
};

TEST_P(AimRow, one_frame_writes_the_store_and_hud_as_its_row_says) {
    const AimCase& c = GetParam();
    frame();

    for (std::string_view k : kDoorKeys) {
        const int before = k == "door9" ? 1 : 0;
        // For "door5", that key must read 1 and the other fifteen 0, including "door9", which
        // started at 1. For "keep", each key must read what `SetUp` wrote.
        const int want = std::string_view(c.registerKey) == "keep" ? before : (k == c.registerKey ? 1 : 0);
        EXPECT_EQ(Preferences::getInt(k), want) << k;
    }
    EXPECT_EQ(Preferences::getInt(kSellPointKey), c.sellPoint);
    for (std::string_view k : kLootKeys) {
        // Loot keys add up, unlike the register: an aim at "Our 1st Item" sets that key and leaves
        // "Our 3rd Item" at 1. A reset clears them all.
        const int want = c.reset ? 0 : (k == c.lootKey || k == "Our 3rd Item" ? 1 : 0);
        EXPECT_EQ(Preferences::getInt(k), want) << k;
    }
    EXPECT_EQ(Preferences::getInt(kHandOverKey), std::string_view(c.lootKey) == kHandOverKey ? 1 : 0);
    EXPECT_EQ(SceneObject::require("CrossHair").component<hb::Image>()->sprite, c.crosshair);
    EXPECT_EQ(interactable("PickHandButton"), c.button == Which::Pick);
    EXPECT_EQ(interactable("DoorButton"), c.button == Which::Door);
    EXPECT_EQ(interactable("PickItemsButton"), c.button == Which::Loot);
    for (const char* l : {"FruitText", "BookText", "StatueText", "PhoneText"})
        EXPECT_EQ(scene().findIncludingInactive(l)->activeSelf(), std::string_view(l) == c.label) << l;
    if (*c.log) {
        EXPECT_TRUE(logged(c.log)) << c.log;
    }
    // The count runs from the fixture's start, so building the level must log nothing, and a row's
    // line must be the only one written.
    EXPECT_EQ(log.written(), *c.log ? 1u : 0u);
    EXPECT_EQ(SceneObject::require("Thumb").component<hb::Image>()->enabled, c.doorHint);
    EXPECT_EQ(SceneObject::require("Thumb1").component<hb::Image>()->enabled, c.pickHint);
}

INSTANTIATE_TEST_SUITE_P(TagTable, AimRow, ::testing::ValuesIn(kAimCases));

class LookAtTargeting : public test::LevelFixture {};

TEST_F(LookAtTargeting, reach_is_inclusive_and_a_hair_beyond_takes_the_reset) {
    // The reach is far longer than needed, so that the first frame surely hits and leaves the
    // distance in the fourth element of `hit`.
    build<GameManager>(100.0f);
    target("door5", "door5", 3.0f);
    frame();
    const float distance = field<std::vector<float>>("hit").at(3);
    // Rules out the 0 that an empty `hit` would give, which would make the comparisons below
    // meaningless.
    ASSERT_GT(distance, 2.0f);

    // Using the measured float itself puts the reach exactly on the limit, where the target must
    // still count. The key is set back to 0 so that a 1 can only come from this frame.
    setField("ObjectDetectionDistance", distance);
    Preferences::setInt("door5", 0);
    frame();
    EXPECT_EQ(Preferences::getInt("door5"), 1);
    EXPECT_FALSE(logged("Bahrli else Wali Line"));

    // Takes the next float below the distance, the smallest step there is: for a value between 2
    // and 4 it is about 0.00000024.
    setField("ObjectDetectionDistance", std::nextafter(distance, 0.0f));
    // Gives the reset a key to clear, as the loot keys would otherwise have nothing to show.
    Preferences::setInt("Our 1st Item", 1);
    frame();
    EXPECT_TRUE(logged("Bahrli else Wali Line"));
    EXPECT_EQ(Preferences::getInt("Our 1st Item"), 0);
    EXPECT_EQ(Preferences::getInt("door5"), 1) << "the reset leaves the register";
    EXPECT_FALSE(SceneObject::require("DoorButton").component<Button>()->interactable);
}

TEST_F(LookAtTargeting, an_aim_held_on_a_door_writes_the_register_once_until_the_save_changes) {
    build<GameManager>(5.0f);
    target("door5", "door5");
    frame();
    ASSERT_EQ(Preferences::getInt("door5"), 1);
    std::vector<std::string> writes;
    // Watching starts after the first frame, so the write that set the register is not counted,
    // just those made while the aim is held.
    Preferences::current()->observeWrites([&](std::string_view key, const StoreValue&) { writes.emplace_back(key); });
    frame();
    frame();
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "door5"), 0) << "the register already read door5";

    // Whoever else sets a key (a script, a tool) is put right by the next frame of the same aim.
    Preferences::setInt("door9", 1);
    frame();
    // The target has not changed, so the manager must go by what the store reads now and not just
    // by what it last aimed at.
    EXPECT_EQ(Preferences::getInt("door9"), 0);
    EXPECT_EQ(Preferences::getInt("door5"), 1);
    // The observer refers to the local `writes`, so it has to be removed before the test returns,
    // while the store lives on in the fixture.
    Preferences::current()->observeWrites(nullptr);
}

TEST_F(LookAtTargeting, a_look_at_nothing_changes_nothing_and_empties_the_hit) {
    build<GameManager>(5.0f);
    SceneObject& door = target("door2", "door2");
    frame();
    ASSERT_TRUE(SceneObject::require("DoorButton").component<Button>()->interactable);
    // With the box gone the eye meets nothing at all. That is a different case from a hit beyond
    // the reach, which does reset the HUD.
    door.setActive(false);
    // This also restarts the count that `written` returns, on which the 0 below relies.
    log.clear();
    frame();
    EXPECT_TRUE(SceneObject::require("DoorButton").component<Button>()->interactable);
    EXPECT_EQ(Preferences::getInt("door2"), 1);
    EXPECT_EQ(SceneObject::require("CrossHair").component<hb::Image>()->sprite, "Hand");
    EXPECT_EQ(log.written(), 0u);
    // The hit is the one thing here that does change: its four values go to 0, while button,
    // register and crosshair keep what the door gave them.
    EXPECT_EQ(field<std::vector<float>>("hit"), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace hb
