// What a recording holds as a run goes on: bounded over an hour, a replay from the latest load covering the last
// stretch, a track of where the player was.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../core/CoreFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Intents.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/store/PreferenceStore.h"

namespace hb::test {
namespace {

// At this step 3600 frames are a minute of game time, which the frame counts below rely on.
constexpr float kFrame = 1.0f / 60.0f;

// scenes is built from engine, so engine has to be declared before it. Each test makes its
// recorder as a local, which therefore goes away before the engine and store it refers to.
class Recording : public ::testing::Test {
protected:
    Recording() : scenes(engine), store(PreferenceStore::inMemory()) {
        for (const char* name : {"Street", "House"})
            scenes.add(name, [](Scene& s) {
                // Both scenes hold the same two objects; the track test looks them up by these
                // names, and the car stands 5 m aside so the two poses differ.
                s.createObject("Player");
                s.createObject("Car").transform.setLocalPosition({5.0f, 0.0f, 0.0f});
            });
    }

    /// Frames whose steering changes every frame, as a window's frame length does: some ten bytes each.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            // played runs on across calls, so the steering does not start over with each play(),
            // and it doubles as the total number of frames for the checks.
            Intents::drive().steer = std::sin(static_cast<float>(played++) * 0.1f);
            engine.frame(kFrame);
        }
    }
    // A function that returns a value cannot use ASSERT, so a failed read is reported and an empty
    // Replay returned; callers go on without touching an empty optional.
    static Replay read(const std::string& bytes) {
        std::string error;
        auto replay = decodeReplay(bytes, error);
        EXPECT_TRUE(replay) << error;
        return replay ? *replay : Replay{};
    }

    Engine engine;
    CodeScenes scenes;
    std::unique_ptr<PreferenceStore> store;
    long played = 0;
};

TEST_F(Recording, an_hour_with_a_load_every_few_minutes_holds_only_the_last_stretch) {
    // Made before the first load, so that the recording has that load in it. The 120 seconds are
    // what lastSeconds() must be able to cover.
    ReplayRecorder recorder(engine, *store, "test", "{}", 120.0);
    ASSERT_TRUE(engine.loadNow("Street"));
    std::size_t most = 0;
    for (int minute = 0; minute < 60; ++minute) {
        // Loads come at minutes 3, 6 and so on to 57, odd minutes loading House. The last stay
        // thus starts at minute 57 in House and lasts three minutes, enough to cover the two asked
        // for: 57 * 3600 = 205200 frames before it and 10800 in it make the 216000 played.
        if (minute % 3 == 0 && minute > 0) {
            ASSERT_TRUE(engine.loadNow(minute % 2 ? "House" : "Street"));
        }
        play(3600);
        // Taken at the end of each minute, so a stay that is about to be dropped by the next load
        // is still counted.
        most = std::max(most, recorder.keptBytes());
    }
    // At most the stay that covers the last two minutes (five minutes old, at worst) and the latest one (two), each
    // held whole, at some 13 bytes a frame: the whole hour would be 2.7 MB.
    EXPECT_LT(most, 7u * 3600u * 14u) << "bytes held at most";
    const Replay last = read(recorder.lastSeconds(120.0));
    ASSERT_TRUE(last.restart) << "the last stretch begins at a load, not the run's start";
    EXPECT_EQ(last.restart->scene, "House");
    EXPECT_GE(last.frames.size(), 120u * 60u) << "it covers two minutes";
    EXPECT_LE(last.frames.size(), 6u * 3600u) << "from the latest load that covers them";
    EXPECT_EQ(last.restart->frameCount + static_cast<long>(last.frames.size()), played);
}

TEST_F(Recording, a_stay_that_outgrows_the_recording_is_let_go_until_the_next_load) {
    // The last argument is the limit in bytes: 64 << 10 is 65536, far below what the ten minutes
    // need.
    ReplayRecorder recorder(engine, *store, "test", "{}", 120.0, 64u << 10);
    ASSERT_TRUE(engine.loadNow("Street"));
    play(60 * 60 * 10);  // ten minutes in one scene, some 300 kB
    EXPECT_LE(recorder.keptBytes(), 64u << 10);
    EXPECT_TRUE(recorder.lastSeconds(120.0).empty()) << "no replay rather than one that cannot begin";
    EXPECT_TRUE(recorder.sinceLoad().empty());
    ASSERT_TRUE(engine.loadNow("House"));
    play(60);
    // Only one second has been played since the load, yet 120 are asked for: a shorter stretch is
    // given when nothing older is held.
    const Replay again = read(recorder.lastSeconds(120.0));
    ASSERT_TRUE(again.restart);
    EXPECT_EQ(again.restart->scene, "House");
    EXPECT_EQ(again.frames.size(), 60u);
}

TEST_F(Recording, the_run_asked_for_whole_stays_whole_beside_its_latest_load) {
    // Without a number of seconds the whole run is kept, and finish() gives it from its start: 600
    // + 300 + 200 = 1100 frames.
    ReplayRecorder recorder(engine, *store, "test", "{}");
    ASSERT_TRUE(engine.loadNow("Street"));
    play(600);
    ASSERT_TRUE(engine.loadNow("House"));
    play(300);
    ASSERT_TRUE(engine.loadNow("Street"));
    play(200);
    // Asked for while the recording goes on; the full count from finish() below shows that reading
    // the stay takes nothing away from the run.
    const Replay stay = read(recorder.sinceLoad());
    ASSERT_TRUE(stay.restart);
    EXPECT_EQ(stay.frames.size(), 200u);
    const Replay whole = read(recorder.finish());
    EXPECT_FALSE(whole.restart);
    EXPECT_EQ(whole.frames.size(), 1100u);
}

TEST_F(Recording, a_restart_begins_with_what_was_done_after_its_load) {
    ReplayRecorder recorder(engine, *store, "test", "{}");
    ASSERT_TRUE(engine.loadNow("Street"));
    play(10);
    // Written after the tenth frame but before the load, with no frame between. The stay must have
    // it in its starting save, while the run has it as an event.
    store->setInt("before", 1);
    ASSERT_TRUE(engine.loadNow("House"));
    store->setInt("after", 2);
    Time::scale = 0.5f;
    play(1);
    const Replay stay = read(recorder.sinceLoad());
    ASSERT_TRUE(stay.restart);
    EXPECT_EQ(stay.restart->firstScene, "Street") << "its load makes what lasts through loads";
    EXPECT_EQ(stay.restart->frameCount, 10);
    const auto& events = stay.frames.at(0).events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ReplayEvent::Kind::Write);
    EXPECT_EQ(events[0].text, "after");
    EXPECT_EQ(events[1].kind, ReplayEvent::Kind::TimeScale) << "the time scale it began with, whatever came before";
    EXPECT_EQ(events[1].number, 0.5f);
    EXPECT_EQ(events[2].kind, ReplayEvent::Kind::Reserved);
    const auto saved = std::find(stay.save.begin(), stay.save.end(), std::pair<std::string, StoreValue>("before", 1));
    EXPECT_NE(saved, stay.save.end()) << "what came before the load is in the save it starts from";
    // The run's own replay has the frame whole: the write, the load, the write after.
    const Replay whole = read(recorder.finish());
    // Index 10 is the eleventh frame, the only one played after the second load. What was done
    // between the tenth frame and this one is gathered in it, in the order it happened.
    const auto& all = whole.frames.at(10).events;
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0].text, "before");
    EXPECT_EQ(all[1].kind, ReplayEvent::Kind::Load);
    EXPECT_EQ(all[2].text, "after");
}

TEST_F(Recording, the_track_follows_the_player_every_tenth_of_a_second_of_game_time) {
    ReplayRecorder recorder(engine, *store, "test", "{}");
    ASSERT_TRUE(engine.loadNow("Street"));
    for (int i = 0; i < 60; ++i) {
        engine.scene().find("Player")->transform.setLocalPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i + 1)});
        // Thirty frames are done by now, which is 500 ms; this frame ends at about 517 ms, so
        // samples from then on have no car.
        if (i == 30) engine.scene().find("Car")->setActive(false);
        engine.frame(kFrame);
    }
    Time::scale = 0.0f;
    play(60);  // paused: no game time passes, no samples
    const Replay run = read(recorder.finish());
    // One second in steps of a tenth is ten samples, and the one at the first frame's end makes
    // eleven.
    ASSERT_EQ(run.track.size(), 11u) << "from the first frame's end to the second's";
    for (std::size_t i = 0; i < run.track.size(); ++i) {
        const TrackSample& s = run.track[i];
        SCOPED_TRACE("sample " + std::to_string(i));
        // Samples fall at frame ends, about 16.7 ms apart, so each may be up to a frame away from
        // its even tenth.
        EXPECT_NEAR(s.timeMs, 100 * static_cast<int>(i) + 17, 17);
        ASSERT_TRUE(s.player);
        // 100 mm a frame is 6 mm a millisecond: after 31 frames the player is at 3100 mm and 517 *
        // 6 gives 3102. The margin of 120 is a little over one frame's step.
        EXPECT_NEAR(s.player->mm.z, s.timeMs * 6, 120) << "1 dm a frame, 6 m a second";
        EXPECT_EQ(s.car.has_value(), s.timeMs <= 500) << "the car is in the track while it is there";
    }
}

}  // namespace
}  // namespace hb::test
