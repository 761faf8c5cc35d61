/*
 * Checks how sound sources start, stop and fall silent, seen from two sides: the log, which counts
 * plays and stops by object name, and a device that counts the calls reaching it. The fixture puts
 * an audio system with that device into an engine; tests call the sources directly and run frames
 * where time has to pass or a change has to be noticed. The last test does without the system.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/RingLog.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/CoreFixture.h"

namespace hb {
namespace {

/// Counts what reaches the device, to see that the system drives it.
class CountingDevice : public AudioDevice {
public:
    // Voice numbers start at 0; stop() leaves a negative number, which names no voice here,
    // uncounted.
    int play(std::string_view, const VoiceStart&) override { return plays++; }
    void stop(int voice) override {
        if (voice >= 0) stops++;
    }
    int plays = 0;
    int stops = 0;
};

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so an earlier test's counts would otherwise show
        // up here.
        AudioLog::reset();
        auto d = std::make_unique<CountingDevice>();
        device = d.get();
        engine.addSystem(std::make_unique<AudioSystem>(std::move(d)));
    }
    AudioSource& source(const std::string& name, const std::string& clip, bool loop = false) {
        auto& s = engine.scene().createObject(name).addComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    void run(float seconds, float dt = 0.1f) {
        // The small margin absorbs the float error of adding dt again and again: 1.3 s in steps of
        // 0.1 s gives 13 frames, not a 14th.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine.frame(dt);
    }
    Engine engine;
    // Built from engine, which must therefore be declared first.
    test::CodeScenes scenes{engine};
    CountingDevice* device = nullptr;
};

TEST_F(Audio, log_counts_plays_and_stops_per_object_name) {
    auto& click = source("ButtonSound", "click");
    click.play();
    click.play();
    EXPECT_EQ(AudioLog::plays("ButtonSound"), 2);
    EXPECT_TRUE(AudioLog::isPlaying("ButtonSound"));
    // The log's 2 are these two calls; the restart by the second play() is not logged as a stop.
    click.stop();
    click.stop();
    EXPECT_EQ(AudioLog::stops("ButtonSound"), 2) << "a stop counts even when nothing sounds";
    EXPECT_FALSE(click.isPlaying());
    EXPECT_FALSE(AudioLog::isPlaying("ButtonSound"));
    EXPECT_EQ(AudioLog::plays("Nobody"), 0);
    EXPECT_EQ(device->plays, 2);
    EXPECT_EQ(device->stops, 2) << "the restart and the first stop halt their voices";
}

TEST_F(Audio, a_loop_sounds_until_stopped_and_a_one_shot_ends_after_its_length_in_real_time) {
    auto& siren = source("Police Sound", "siren", true);
    auto& laugh = source("Laugh", "laugh");
    Time::scale = 0.0f;  // sound ignores the time scale
    siren.play();
    laugh.play();
    // The two runs place the end of the laugh between 1.3 and 1.5 s.
    run(1.3f);
    EXPECT_TRUE(laugh.isPlaying());
    run(0.2f);
    EXPECT_FALSE(laugh.isPlaying());
    EXPECT_FALSE(AudioLog::isPlaying("Laugh"));
    EXPECT_EQ(AudioLog::stops("Laugh"), 0) << "running out is not a Stop";
    run(10.0f, 1.0f);
    EXPECT_TRUE(AudioLog::isPlaying("Police Sound"));
    siren.stop();
    EXPECT_FALSE(AudioLog::isPlaying("Police Sound"));
}

TEST_F(Audio, deactivated_disabled_or_destroyed_sources_fall_silent_and_inactive_ones_do_not_start) {
    auto& a = source("A", "engine", true);
    auto& b = source("B", "engine", true);
    auto& c = source("C", "engine", true);
    a.play();
    b.play();
    c.play();
    a.object().setActive(false);
    b.enabled = false;
    SceneObject::destroy(&c.object());
    // From here on C is asked about only by name, as its component may be gone after the frame.
    engine.frame(0.1f);
    EXPECT_FALSE(AudioLog::isPlaying("A"));
    EXPECT_FALSE(AudioLog::isPlaying("B"));
    EXPECT_FALSE(AudioLog::isPlaying("C"));
    EXPECT_EQ(AudioLog::stops("A") + AudioLog::stops("B") + AudioLog::stops("C"), 0);

    a.play();
    EXPECT_EQ(AudioLog::plays("A"), 1) << "an inactive source does not play";
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(Audio, an_unknown_clip_is_an_error_and_stays_silent) {
    RingLog log;
    Log::addSink(&log);
    auto& s = source("Odd", "kazoo");
    s.play();
    // Removed before the checks, since ASSERT_FALSE can leave the test early and log is a local.
    // That check also keeps back() off an empty list.
    Log::removeSink(&log);
    EXPECT_FALSE(s.isPlaying());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("no clip named 'kazoo'"), std::string::npos);
}

TEST_F(Audio, reset_forgets_counts_but_not_what_is_sounding) {
    auto& s = source("Police Sound", "siren", true);
    s.play();
    AudioLog::reset();
    EXPECT_EQ(AudioLog::plays("Police Sound"), 0);
    EXPECT_TRUE(AudioLog::isPlaying("Police Sound"));
}

TEST_F(Audio, a_scene_load_restarts_the_counts_and_plays_play_on_awake_sources_when_first_active) {
    scenes.add("Level", [](Scene& s) {
        auto& hum = s.createObject("Engine").addComponent<AudioSource>();
        hum.clip = "engine";
        hum.loop = true;
        hum.playOnAwake = true;
        auto& parent = s.createObject("Later");
        auto& later = s.createObject("Late", &parent).addComponent<AudioSource>();
        later.clip = "siren";
        later.loop = true;
        later.playOnAwake = true;
        // Switched off inside the builder, before any frame has run, so Late's playOnAwake has to
        // wait.
        parent.setActive(false);
    });
    // Shares its name with a source in the new scene: if the load did not restart the counts, the
    // result would be 2.
    source("Engine", "engine").play();
    ASSERT_TRUE(engine.loadNow("Level"));
    EXPECT_EQ(AudioLog::plays("Engine"), 1) << "only the new scene's play counts";
    EXPECT_TRUE(AudioLog::isPlaying("Engine"));
    EXPECT_FALSE(AudioLog::isPlaying("Late"));

    engine.scene().findIncludingInactive("Later")->setActive(true);
    engine.frame(0.1f);
    // A second frame shows that the play is not repeated while the source stays active.
    engine.frame(0.1f);
    EXPECT_EQ(AudioLog::plays("Late"), 1) << "plays once, on its first activation";
    EXPECT_TRUE(AudioLog::isPlaying("Late"));
}

TEST(AudioWithoutSystem, play_and_stop_are_still_logged) {
    AudioLog::reset();
    Engine engine;
    auto& s = engine.scene().createObject("Sound").addComponent<AudioSource>();
    s.clip = "alarm";
    // There is no device and no frame here, so the counts must come straight from play() and
    // stop().
    s.play();
    s.stop();
    EXPECT_EQ(AudioLog::plays("Sound"), 1);
    EXPECT_EQ(AudioLog::stops("Sound"), 1);
}

}  // namespace
}  // namespace hb
