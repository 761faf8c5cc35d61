/*
 * Presses the door handler directly and checks which animator moves, which sounds play and which
 * keys change. The store is the input: the door key that reads 1 picks the entry in the manager's
 * animator table, and a separate sell-point key moves entry 16 alongside it. A press on a closed
 * door opens it and the next press closes it. The main door also starts the alarm countdown, and
 * the two manager classes differ in the hint key and the sell-point door.
 */
#include "LevelFixture.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

class DoorOpenClose : public test::LevelFixture {
protected:
    static Animator& door(int entry) { return *SceneObject::require("Door" + std::to_string(entry)).component<Animator>(); }
    // Puts one door key at 1 and the others at 0, so no earlier choice lingers. A name outside the
    // list, such as the empty one, clears them all. The sell-point key is not touched and has to
    // be set separately.
    static void select(std::string_view key) {
        for (std::string_view k : kDoorKeys) Preferences::setInt(k, k == key ? 1 : 0);
    }
};

TEST_F(DoorOpenClose, each_key_moves_its_own_entry_with_sounds_only_on_the_house_doors) {
    auto& m = build<GameManager>(5.0f);
    for (std::size_t entry = 0; entry < kDoorKeys.size(); ++entry) {
        const std::string_view key = kDoorKeys[entry];
        SCOPED_TRACE(std::string(key));
        // Covers door2 to door9 and the main door. A key such as top_door1 contains "door" but
        // does not start with it, so it counts as silent.
        const bool sounds = key == "main_door" || key.starts_with("door");
        select(key);
        // Starts the play counts afresh for this key, so the totals below cover one opening and
        // one closing.
        AudioLog::reset();
        m.DoorOpenClose();
        // Looks at all 17 animators, so a press that also moved a neighbour would show. The second
        // press below closes the door again, which leaves none open for the next key.
        for (int e = 0; e < 17; ++e) EXPECT_EQ(door(e).getBool("is_door_open"), e == static_cast<int>(entry)) << e;
        EXPECT_FALSE(door(static_cast<int>(entry)).getBool("is_door_close"));
        m.DoorOpenClose();
        EXPECT_FALSE(door(static_cast<int>(entry)).getBool("is_door_open"));
        EXPECT_TRUE(door(static_cast<int>(entry)).getBool("is_door_close"));
        EXPECT_EQ(AudioLog::plays("DoorOpenSound"), sounds ? 1 : 0);
        EXPECT_EQ(AudioLog::plays("DoorCloseSound"), sounds ? 1 : 0);
    }
}

TEST_F(DoorOpenClose, sell_point_door_moves_beside_the_selected_door_in_one_press) {
    auto& m = build<GameManager>(5.0f);
    select("door5");
    Preferences::setInt(kSellPointKey, 1);
    m.DoorOpenClose();
    EXPECT_TRUE(door(16).getBool("is_door_open"));
    EXPECT_TRUE(door(5).getBool("is_door_open"));
    EXPECT_EQ(AudioLog::plays("DoorOpenSound"), 1) << "the sell-point door is silent";
}

TEST_F(DoorOpenClose, levels_3_and_7_leave_the_sell_point_door_alone) {
    auto& m = build<Scene3GameManager>(5.0f);
    select("");
    Preferences::setInt(kSellPointKey, 1);
    m.DoorOpenClose();
    EXPECT_FALSE(door(16).getBool("is_door_open"));
}

TEST_F(DoorOpenClose, every_press_on_the_main_door_sets_off_the_alarm_and_hides_the_hint_and_footprints) {
    auto& m = build<GameManager>(5.0f);
    for (int n = 0; n < 3; ++n) {
        SceneObject& print = scene().createObject("Footprint" + std::to_string(n));
        m.foot.emplace_back(&print);
        print.addComponent<SpriteRenderer>();
    }
    select("main_door");
    // The fixture leaves this hint off, so it is switched on here; otherwise the check that the
    // press hides it would prove nothing.
    SceneObject::require("Thumb").component<hb::Image>()->enabled = true;
    m.DoorOpenClose();
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 1);
    for (const char* o : {"PanelImage", "counttext1", "counttext2"}) EXPECT_TRUE(SceneObject::find(o)) << o;
    EXPECT_EQ(Preferences::getInt(kDoorHintKey), 1);
    EXPECT_FALSE(SceneObject::require("Thumb").component<hb::Image>()->enabled);
    for (auto& print : m.foot) EXPECT_FALSE(print->enabled);
    // The index ends at the number of footprints, here 3, after walking the whole list.
    EXPECT_EQ(field<int>("i"), 3);

    // Closing sets it off again: the countdown, once stopped, runs once more.
    Preferences::setInt(kStartTimerKey, 0);
    m.DoorOpenClose();
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 1);
    // One alarm sound for the opening press and one for the closing press.
    EXPECT_EQ(AudioLog::plays("Sound"), 2);
    EXPECT_EQ(AudioLog::plays("DoorOpenSound"), 1);
    EXPECT_EQ(AudioLog::plays("DoorCloseSound"), 1);
}

TEST_F(DoorOpenClose, level_3_main_door_writes_no_hint_key) {
    auto& m = build<Scene3GameManager>(5.0f);
    select("main_door");
    m.DoorOpenClose();
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 1);
    EXPECT_EQ(Preferences::getInt(kDoorHintKey), 0);
    EXPECT_TRUE(door(1).getBool("is_door_open"));
}

TEST_F(DoorOpenClose, a_press_with_no_key_at_1_does_nothing) {
    auto& m = build<GameManager>(5.0f);
    select("");
    // Cleared as well because select leaves it alone, and at 1 it would still move entry 16.
    Preferences::setInt(kSellPointKey, 0);
    m.DoorOpenClose();
    for (int e = 0; e < 17; ++e) EXPECT_FALSE(door(e).getBool("is_door_open")) << e;
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 0);
    EXPECT_EQ(AudioLog::plays("Sound"), 0);
}

}  // namespace
}  // namespace hb
