/*
 * Steps the level manager through its alarm countdown with hand-picked frame lengths and reads the
 * outcome from the HUD text, the audio log, the store and the manager's own fields. Setting the
 * start-timer key to 1 makes the timer run, crossing ten starts the siren and the blinking hooter
 * image, and reaching zero fails the level, stops the siren and puts the key back to 0. The tests
 * pin down the order of those events and what happens when one frame crosses several of them.
 */
#include "LevelFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

class AlarmCountdown : public test::LevelFixture {
protected:
    // Builds first and arms afterwards: start-up puts the start-timer key back to 0, so a key set
    // before build would be lost.
    GameManager& armed(float timer) {
        GameManager& m = build<GameManager>(5.0f);
        m.Timer = timer;
        Preferences::setInt(kStartTimerKey, 1);
        return m;
    }
    std::string display() { return SceneObject::require("DisplayTime").component<Text>()->text; }
    std::string hooter() { return SceneObject::require("Hooter").component<hb::Image>()->sprite; }
};

TEST_F(AlarmCountdown, start_up_stops_the_alarm_and_shows_score_and_count) {
    Preferences::setInt(kStartTimerKey, 1);
    Preferences::setInt(kScoreKey, 1400);
    build<GameManager>(5.0f);
    const std::string sceneText = display();
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 0);
    EXPECT_EQ(SceneObject::require("ScoreText").component<Text>()->text, "1400");
    EXPECT_EQ(SceneObject::require("CountText").component<Text>()->text, "0");
    frame(1.0f);
    EXPECT_EQ(field<float>("Timer"), 60.0f);
    // With the key at 0 a whole second passes and the text stays as the scene had it, not even
    // rewritten as 60.
    EXPECT_EQ(display(), sceneText);
}

TEST_F(AlarmCountdown, counts_down_in_whole_seconds_and_starts_siren_and_blink_at_ten) {
    armed(10.75f);
    // 10.75 - 0.5 leaves 10.25, which already shows as 10 but is still above the siren's
    // threshold.
    frame(0.5f);
    EXPECT_EQ(display(), "10");
    EXPECT_TRUE(field<bool>("HooterCounter"));
    EXPECT_FALSE(AudioLog::isPlaying("Police Sound"));
    frame(0.25f);  // 10.0: "10 or less"
    EXPECT_FALSE(field<bool>("HooterCounter"));
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1);
    frame(0.25f);
    EXPECT_EQ(hooter(), "");
    frame(0.1f);  // 0.35 s into the blink
    EXPECT_EQ(hooter(), "Hooter0");
    frame(0.3f);
    EXPECT_EQ(hooter(), "Hooter1");
    frame(0.3f);
    EXPECT_EQ(hooter(), "Hooter0");
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1) << "the siren starts once per level";
}

TEST_F(AlarmCountdown, one_long_frame_starts_the_siren_then_fails_and_stops_it) {
    armed(12.0f);
    // 12.0 - 12.4 gives -0.4, which shows as 0 and not -1: the fraction is dropped towards zero.
    frame(12.4f);
    EXPECT_EQ(display(), "0");
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1);
    EXPECT_EQ(AudioLog::stops("Police Sound"), 1);
    EXPECT_FALSE(AudioLog::isPlaying("Police Sound"));
    EXPECT_EQ(AudioLog::plays("Cry"), 1);
    EXPECT_TRUE(SceneObject::find("FailedPanel"));
    EXPECT_EQ(Preferences::getInt(kStartTimerKey), 0);
    // Once k is 1, a countdown that is started again does not fail the level a second time.
    EXPECT_EQ(field<int>("k"), 1);
    frame(0.1f);
    frame(0.25f);
    EXPECT_EQ(hooter(), "Hooter0") << "the blink goes on after the failure";
}

TEST_F(AlarmCountdown, after_a_failure_a_restarted_countdown_runs_below_zero_without_failing_again) {
    armed(1.0f);
    frame(1.0f);
    ASSERT_EQ(field<int>("k"), 1);
    Preferences::setInt(kStartTimerKey, 1);
    frame(2.0f);
    EXPECT_EQ(display(), "-2");
    EXPECT_EQ(AudioLog::plays("Cry"), 1);
    EXPECT_EQ(AudioLog::plays("Police Sound"), 1);
}

TEST_F(AlarmCountdown, a_frozen_clock_freezes_the_display_and_the_blink) {
    armed(10.0f);
    frame(0.1f);
    frame(0.35f);
    ASSERT_EQ(hooter(), "Hooter0");
    const float left = field<float>("Timer");
    Time::scale = 0.0f;
    // Six seconds' worth of frames, enough for many blinks and a visibly lower timer if either
    // ignored the time scale.
    for (int n = 0; n < 60; ++n) frame(0.1f);
    EXPECT_EQ(field<float>("Timer"), left);
    EXPECT_EQ(hooter(), "Hooter0");
    Time::scale = 1.0f;
    frame(0.3f);
    EXPECT_EQ(hooter(), "Hooter1");
    EXPECT_LT(field<float>("Timer"), left);
}

}  // namespace
}  // namespace hb
