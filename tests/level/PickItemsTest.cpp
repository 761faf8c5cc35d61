/*
 * Checks what a press of PickItems does to the loot counter, the scene, the sound log and the
 * stored keys, and how PickButton and DropButton move an object through the hand slot. A test
 * builds a manager on a small scene, sets its inputs and calls the handlers directly. Loot is
 * chosen through preference keys, while carried objects are chosen by the look made during
 * frame(). The order of frames and presses therefore matters in the hand-slot tests: a press acts
 * on what the last frame saw.
 */
#include "LevelFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

// Keys are written straight into Preferences, so these tests aim at loot without placing it under
// a ray.
class PickItems : public test::LevelFixture {
protected:
    template <class M>
    M& level() {
        // The manager is built before the loot objects exist and before the keys are zeroed, so a
        // test sets its own keys only after level() returns.
        M& m = build<M>(5.0f);
        for (std::string_view key : kLootKeys) {
            scene().createObject(std::string(key)).tag = std::string(key);
            Preferences::setInt(key, 0);
        }
        Preferences::setInt(kHandOverKey, 0);
        return m;
    }
    // Indices count from 0, so aimed({0, 1}) marks the first two items. Keys set by an earlier
    // call stay at 1, because nothing here clears the others.
    static void aimed(std::initializer_list<int> items) {
        for (int n : items) Preferences::setInt(kLootKeys[static_cast<std::size_t>(n)], 1);
    }
    std::string count() { return SceneObject::require("CountText").component<Text>()->text; }
};

TEST_F(PickItems, one_press_collects_every_aimed_item) {
    auto& m = level<GameManager>();
    aimed({0, 1});
    m.PickItems();
    EXPECT_EQ(field<int>("CounterValue"), 2);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(AudioLog::plays("PickSound"), 2);
    for (const char* gone : {"Our 1st Item", "Our 2nd Item", "Image1", "Image2"}) EXPECT_FALSE(SceneObject::find(gone)) << gone;
    for (const char* kept : {"Our 3rd Item", "Image3"}) EXPECT_TRUE(SceneObject::find(kept)) << kept;
    EXPECT_EQ(Preferences::getInt("Our 1st Item"), 1) << "the press clears no key";
}

TEST_F(PickItems, an_item_already_collected_is_skipped_and_the_press_goes_on) {
    auto& m = level<GameManager>();
    aimed({0});
    m.PickItems();
    // Key 0 is still 1 from the first round, so this press sees two aimed items but only one left
    // to collect: the counter goes from 1 to 2 and, after the log reset, one sound is heard.
    aimed({1});
    AudioLog::reset();
    m.PickItems();
    EXPECT_EQ(field<int>("CounterValue"), 2);
    EXPECT_EQ(AudioLog::plays("PickSound"), 1);
    m.PickItems();
    EXPECT_EQ(field<int>("CounterValue"), 2) << "keys still 1, nothing left to collect";
}

TEST_F(PickItems, the_fourth_item_always_wins_once) {
    auto& m = level<GameManager>();
    aimed({0, 1, 2});
    m.PickItems();
    // A repeated press with three items collected must not push the counter to four, which would
    // bring the win message early.
    m.PickItems();
    frame();
    EXPECT_FALSE(logged("Yahan Fun Complete hoa"));
    aimed({3});
    m.PickItems();
    m.PickItems();
    EXPECT_EQ(field<int>("CounterValue"), 4);
    // The message is awaited over two frames, so a win test that fired on every frame would log it
    // twice and fail the count of 1.
    frame();
    frame();
    EXPECT_EQ(field<int>("j"), 1);
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Yahan Fun Complete hoa"), 1);
}

TEST_F(PickItems, hand_over_point_opens_the_sell_panel_and_counts_nothing) {
    auto& m = level<GameManager>();
    Preferences::setInt(kHandOverKey, 1);
    m.PickItems();
    EXPECT_EQ(field<int>("CounterValue"), 0);
    for (const char* shown : {"SellPanel", "ScoreText1", "ScoreImage"}) EXPECT_TRUE(SceneObject::find(shown)) << shown;
    EXPECT_FALSE(SceneObject::find("Image1"));
}

TEST_F(PickItems, levels_3_and_7_open_the_sell_panel_without_the_score_image_and_keep_the_pick_hint_key) {
    auto& m = level<Scene3GameManager>();
    Preferences::setInt(kHandOverKey, 1);
    m.PickItems();
    EXPECT_TRUE(SceneObject::find("SellPanel"));
    EXPECT_FALSE(SceneObject::find("ScoreImage"));
    EXPECT_TRUE(SceneObject::find("Image1"));
    EXPECT_EQ(Preferences::getInt(kPickHintKey), 0);
}

TEST_F(PickItems, every_press_in_an_ordinary_level_marks_the_pick_hint_done) {
    auto& m = level<GameManager>();
    // Switched on first, so that finding it off afterwards proves the press did it.
    SceneObject::require("Thumb1").component<hb::Image>()->enabled = true;
    m.PickItems();
    EXPECT_EQ(Preferences::getInt(kPickHintKey), 1);
    EXPECT_FALSE(SceneObject::require("Thumb1").component<hb::Image>()->enabled);
}

class HandSlot : public test::LevelFixture {
protected:
    // The sprite given here is the picture that the hand slot takes over when the object is
    // picked.
    SceneObject& carryable(const std::string& name, const std::string& sprite, float z) {
        SceneObject& o = target(name, "MyBox", z);
        o.addComponent<hb::Image>().sprite = sprite;
        return o;
    }
    hb::Image& slot() { return *SceneObject::require("ItemSlot").component<hb::Image>(); }
    bool dropEnabled() { return SceneObject::require("DropHandButton").component<Button>()->interactable; }
};

// Three targets stand in line at depths 2, 3 and 4. Taking one deactivates it, so the next frame's
// ray reaches the one behind. Lookups use findIncludingInactive because a taken object stays in
// the scene.
TEST_F(HandSlot, pick_replace_and_drop_on_the_hit_point) {
    auto& m = build<GameManager>(5.0f);
    m.AllItems.emplace_back(&carryable("Carry1", "Vase", 2.0f));
    m.AllItems.emplace_back(&carryable("Carry2", "Lamp", 3.0f));
    SceneObject& floor = target("Floor", "Untagged", 4.0f);
    frame();
    m.PickButton();
    EXPECT_FALSE(scene().findIncludingInactive("Carry1")->activeSelf());
    EXPECT_EQ(slot().sprite, "Vase");
    EXPECT_TRUE(slot().enabled);
    EXPECT_TRUE(dropEnabled());

    frame();  // now the ray meets Carry2 behind it
    m.PickButton();
    EXPECT_EQ(field<ObjectRef>("ItemToUse").get(), scene().findIncludingInactive("Carry2"));
    EXPECT_EQ(slot().sprite, "Lamp");

    frame();  // and then the floor
    // Read before the drop, as this is the point where the object must land. It lies on the near
    // side of the floor object, hence a smaller z than the floor's own position.
    const auto hit = field<std::vector<float>>("hit");
    m.DropButton();
    SceneObject& dropped = *scene().findIncludingInactive("Carry2");
    EXPECT_TRUE(dropped.activeSelf());
    EXPECT_EQ(dropped.transform.position(), glm::vec3(hit[0], hit[1], hit[2]));
    EXPECT_LT(hit[2], floor.transform.position().z);
    EXPECT_FALSE(field<ObjectRef>("ItemToUse"));
    EXPECT_EQ(slot().sprite, "");
    EXPECT_TRUE(dropEnabled()) << "the hand-slot test of the next frame disables it";
    frame();
    EXPECT_FALSE(slot().enabled);
    EXPECT_FALSE(dropEnabled());
    EXPECT_FALSE(scene().findIncludingInactive("Carry1")->activeSelf()) << "the replaced object stays away";
}

// The object is held in ItemToUse, yet the next frame turns the slot and the drop button off: that
// test follows the picture, not the held object.
TEST_F(HandSlot, an_object_without_a_picture_is_taken_but_cannot_be_dropped) {
    auto& m = build<GameManager>(5.0f);
    m.AllItems.emplace_back(&carryable("Carry1", "", 2.0f));
    frame();
    m.PickButton();
    EXPECT_FALSE(scene().findIncludingInactive("Carry1")->activeSelf());
    EXPECT_TRUE(field<ObjectRef>("ItemToUse"));
    frame();
    EXPECT_FALSE(slot().enabled);
    EXPECT_FALSE(dropEnabled());
}

TEST_F(HandSlot, a_press_after_a_look_at_nothing_takes_nothing) {
    auto& m = build<GameManager>(5.0f);
    SceneObject& box = carryable("Carry1", "Vase", 2.0f);
    m.AllItems.emplace_back(&box);
    box.setActive(false);
    frame();
    // The box is back before the press, but no frame runs in between, so the press still works
    // from a look that met nothing.
    box.setActive(true);
    m.PickButton();
    EXPECT_TRUE(box.activeSelf());
    EXPECT_FALSE(field<ObjectRef>("ItemToUse"));
}

}  // namespace
}  // namespace hb
