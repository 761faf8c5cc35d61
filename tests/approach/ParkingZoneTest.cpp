#include "ParkingFixture.h"
#include "level/GameManager.h"

namespace hb::test {
namespace {

class ParkingBar : public ParkingFixture {
protected:
    void SetUp() override { build(); }
};

TEST_F(ParkingBar, fills_in_about_five_seconds_with_the_player_inside_and_rests_exactly_on_five) {
    place("Car", kZone);
    const float took = secondsUntil([&] { return zone().i == 3; });
    EXPECT_NEAR(took, 5.0f, 0.1f);
    EXPECT_EQ(bar(), 5.0f);
}

TEST_F(ParkingBar, does_not_fill_without_a_player_collider_inside) {
    place("Visitor", kZone);
    seconds(6.0f);
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(zone().i, 0);
    EXPECT_FALSE(labelShown());
}

TEST_F(ParkingBar, does_not_fill_at_time_scale_zero) {
    place("Car", kZone);
    seconds(1.0f);
    const float before = bar();
    EXPECT_GT(before, 0.5f);
    Time::scale = 0.0f;
    seconds(10.0f);
    EXPECT_EQ(bar(), before);
    EXPECT_NE(zone().i, 3);
}

TEST_F(ParkingBar, leaving_empties_it_and_coming_back_fills_it_again_from_zero) {
    place("Car", kZone);
    seconds(3.0f);
    place("Car", kAway);
    seconds(0.1f);
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(zone().i, 0);
    seconds(2.0f);
    EXPECT_EQ(bar(), 0.0f);

    place("Car", kZone);
    const float took = secondsUntil([&] { return zone().i == 3; });
    EXPECT_NEAR(took, 5.0f, 0.1f);
}

TEST_F(ParkingBar, a_collider_without_the_tag_leaving_also_empties_it_and_filling_resumes_from_zero) {
    place("Visitor", kZone);
    place("Car", kZone);
    seconds(3.0f);
    place("Visitor", kAway);
    // The step that reports the visitor's exit reports the car inside too; order within it doesn't matter after it.
    seconds(0.05f);
    EXPECT_LT(bar(), 0.1f);
    EXPECT_EQ(zone().i, 1);
    const float took = secondsUntil([&] { return zone().i == 3; });
    EXPECT_NEAR(took, 5.0f, 0.15f);
}

class ParkingSequence : public ParkingFixture {
public:
    /// What the final step changes, read now.
    struct Switched {
        bool rccCameraOff, rccCanvasOff, touchOn, hudOn, zoneColliderOff, zoneOff, markerOff, carOff;
        bool operator==(const Switched&) const = default;
    };

protected:
    /// Drives the car in and runs until the bar is full: the sequence starts in that frame.
    void fillBar() {
        place("Car", kZone);
        ASSERT_GT(secondsUntil([&] { return zone().i == 3; }), 0.0f);
    }
    Switched switched() {
        return {!obj("RccCamera").activeSelf(),
                !obj("RCCCanvas").component<Canvas>()->enabled,
                obj("CF2-Canvas").component<Canvas>()->enabled,
                obj("Canvas").component<Canvas>()->enabled,
                !obj("End Point").component<BoxCollider>()->enabled,
                !obj("End Point").activeSelf(),
                !obj("MiniMapCircle").activeSelf(),
                !obj("Car").activeSelf()};
    }
    static constexpr Switched kNone{false, false, false, false, false, false, false, false};
    static constexpr Switched kAll{true, true, true, true, true, true, true, true};
};

TEST_F(ParkingSequence, shows_the_label_after_one_second_and_switches_to_walking_one_second_later) {
    build();
    fillBar();
    seconds(0.95f);
    EXPECT_FALSE(labelShown());
    seconds(0.1f);
    EXPECT_TRUE(labelShown());
    EXPECT_EQ(switched(), kNone);
    seconds(0.9f);
    EXPECT_EQ(switched(), kNone);
    seconds(0.1f);
    EXPECT_EQ(switched(), kAll);
    EXPECT_TRUE(labelShown());  // never hidden again
}

TEST_F(ParkingSequence, driving_out_during_the_two_seconds_empties_the_bar_but_still_leads_to_walking) {
    build();
    fillBar();
    seconds(0.5f);
    place("Car", kAway);
    seconds(0.2f);
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(zone().i, 0);
    seconds(0.4f);
    EXPECT_TRUE(labelShown());
    seconds(1.0f);
    EXPECT_EQ(switched(), kAll);
}

TEST_F(ParkingSequence, runs_once_whichever_operation_starts_it) {
    build();
    fillBar();
    // The bar stays full while the car sits there: the completion test holds every frame. delay1 asks again.
    seconds(0.5f);
    zone().delay1();
    seconds(0.6f);
    ASSERT_TRUE(labelShown());
    // A second run would show the label again after this and fail to find "End Point" in its last step.
    obj("Parking").component<Text>()->enabled = false;
    errors.lines.clear();
    seconds(2.0f);
    EXPECT_EQ(switched(), kAll);
    EXPECT_FALSE(labelShown());
    EXPECT_EQ(errors.lines, std::vector<std::string>{});
}

TEST_F(ParkingSequence, delay1_switches_to_walking_two_seconds_later_whatever_the_bar_shows) {
    build();
    zone().delay1();
    EXPECT_EQ(zone().i, 0);
    seconds(1.0f);
    EXPECT_TRUE(labelShown());
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(switched(), kNone);
    seconds(1.0f);
    EXPECT_EQ(switched(), kAll);
}

TEST_F(ParkingSequence, is_frozen_at_time_scale_zero) {
    build();
    zone().delay1();
    Time::scale = 0.0f;
    seconds(5.0f);
    EXPECT_FALSE(labelShown());
    Time::scale = 1.0f;
    seconds(2.0f);
    EXPECT_EQ(switched(), kAll);
}

/// The final step in order: with one of its objects missing it ends there, the steps before it done, none after.
struct MissingCase {
    const char* missing;
    ParkingSequence::Switched done;  // what the step managed before it ended
};

class ParkingStepOrder : public ParkingSequence, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ParkingStepOrder, an_object_not_found_active_ends_the_final_step_there) {
    build();
    zone().delay1();
    seconds(1.5f);
    obj(GetParam().missing).setActive(false);
    seconds(1.0f);
    Switched found = switched();
    // The object the test put away reads as switched off; only what the step did is compared.
    const std::string name = GetParam().missing;
    if (name == "RCCCanvas") found.rccCanvasOff = GetParam().done.rccCanvasOff;
    if (name == "MiniMapCircle") found.markerOff = GetParam().done.markerOff;
    EXPECT_EQ(found, GetParam().done);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ParkingStepOrder,
    ::testing::Values(MissingCase{"RCCCanvas", {true, false, false, false, false, false, false, false}},
                      MissingCase{"CF2-Canvas", {true, true, false, false, false, false, false, false}},
                      MissingCase{"MiniMapCircle", {true, true, true, true, true, true, false, false}}),
    [](const auto& info) {
        std::string n = info.param.missing;
        std::erase(n, '-');
        return n;
    });

class ParkingFootprints : public ParkingSequence {
protected:
    /// Three footprints on a level manager that claims GameManager's Instance (disabled: it runs no frame loop).
    void buildWithFootprints() {
        build([](Scene& s) {
            auto& level = s.createObject("GameManager").addComponent<GameManager>();
            level.enabled = false;
            for (const char* name : {"Foot1", "Foot2", "Foot3"}) {
                auto& sprite = s.createObject(name).addComponent<SpriteRenderer>();
                sprite.enabled = false;
                level.foot.emplace_back(&sprite.object());
            }
        });
    }
    int lit() {
        int n = 0;
        for (const char* name : {"Foot1", "Foot2", "Foot3"}) n += obj(name).component<SpriteRenderer>()->enabled;
        return n;
    }
};

TEST_F(ParkingFootprints, light_up_for_a_player_who_never_opened_the_main_door) {
    buildWithFootprints();
    zone().delay1();
    seconds(1.9f);
    EXPECT_EQ(lit(), 0);
    seconds(0.2f);
    EXPECT_EQ(lit(), 3);
    EXPECT_TRUE(walking());
}

TEST_F(ParkingFootprints, stay_dark_once_the_hint_is_done_and_the_car_still_goes) {
    store->setInt("Thumb", 1);
    buildWithFootprints();
    zone().delay1();
    seconds(2.1f);
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(switched(), kAll);
}

TEST_F(ParkingFootprints, a_level_without_GameManager_parks_without_failing) {
    build();
    errors.lines.clear();
    zone().delay1();
    seconds(2.1f);
    EXPECT_EQ(switched(), kAll);
    EXPECT_EQ(errors.lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace hb::test
