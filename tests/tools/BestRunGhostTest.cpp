// A level won in a new best time keeps its run, and the ghost of that run follows where it went.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerView.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/replay/BestRunGhost.h"
#include "platform/replay/BestRuns.h"
#include "platform/replay/ReplayFile.h"
#include "tools/Autopilot.h"
#include "tools/ReplayRun.h"
#include "AutopilotFixture.h"

namespace hb::test {
namespace {

/// The first level loaded headless, with nobody at the controls, the ghost setting on or off.
struct Level1 {
    explicit Level1(bool ghost) : host(headlessHost()) {
        // The setting is static, so it is written before the load and outlives this struct;
        // TearDown of the fixture switches it off again.
        PlayerView::bestRunGhost = ghost;  // as the settings screen leaves it
        loaded = host.engine().loadNow("Scene 1st");
    }
    // Steps of a sixtieth of a second, so 60 calls to frame are one second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) host.engine().frame(1.0f / 60.0f);
    }
    // Gives null when the scene holds no ghost, which is the result the NoGhost cases look for.
    BestRunGhost* ghost() { return host.engine().scene().findFirst<BestRunGhost>(); }
    // The lookup is dereferenced unchecked, so the name must exist in the scene. Inactive objects
    // are found too, as a ghost's car or figure may be switched off.
    SceneObject& object(const char* name) { return *host.engine().scene().findIncludingInactive(name); }
    GameHost host;
    bool loaded = false;
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Points the cache folder at a temporary one for each test, so that best runs are kept there and
// not among the player's own.
class BestRunGhostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        cache = std::filesystem::temp_directory_path() / ("hb-ghost-" + std::to_string(::getpid()));
        std::filesystem::create_directories(cache);
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty optional means the variable was unset, so TearDown removes it instead of setting
        // it to an empty text.
        if (const char* was = std::getenv("XDG_CACHE_HOME")) cacheWas = was;
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    void TearDown() override {
        PlayerView::bestRunGhost = false;
        if (cacheWas) ::setenv("XDG_CACHE_HOME", cacheWas->c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(cache);
    }
    /// The autopilot wins level 1 in a window-like recording (for bug reports), as a player's run records.
    void winLevel1() {
        // The host lives only as long as this function. A level loaded afterwards has its own host
        // and shares only what was written to the cache folder.
        GameHost host(headlessHost());
        auto& pilot = host.engine().addSystem(std::make_unique<Autopilot>());
        // The recording is set up before the scene loads, so the run is covered from its first
        // frame.
        RunRecording recording(std::nullopt, host, "test", true);
        ASSERT_TRUE(host.engine().loadNow("Scene 1st"));
        playOut(host.engine(), pilot, 120.0f);
        ASSERT_EQ(pilot.outcome(), Autopilot::Outcome::Won) << pilot.reason();
        // One more second of game time passes after the win before the recording is finished.
        for (int i = 0; i < 60; ++i) host.engine().frame(1.0f / 60.0f);
        recording.finish(0);
    }

    std::filesystem::path cache;
    std::optional<std::string> cacheWas;
};

TEST_F(BestRunGhostTest, a_win_in_a_new_best_time_keeps_its_run_as_a_replay_that_plays_again) {
    winLevel1();
    const std::filesystem::path file = BestRuns::file(1);
    EXPECT_EQ(file, cache / "housebreak" / "best-runs" / "level-1.hbr");
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto best = BestRuns::read(1);
    ASSERT_TRUE(best);
    // Ten samples a second over 20 s make about 200, so a limit of 100 leaves room for a quicker
    // win.
    EXPECT_GT(best->track.size(), 100u) << "a tenth of a second a sample over a win of some 20 s";
    EXPECT_EQ(runReplay(file, true, false, 1280, 720), 0) << "the best run is a replay of its own";
}

TEST_F(BestRunGhostTest, the_ghost_follows_the_best_run_along_its_track) {
    winLevel1();
    const auto best = BestRuns::read(1);
    ASSERT_TRUE(best);
    Level1 level(true);
    ASSERT_TRUE(level.loaded);
    level.frames(1);
    BestRunGhost* ghost = level.ghost();
    ASSERT_NE(ghost, nullptr);
    SceneObject& car = level.object("GhostCar");
    SceneObject& figure = level.object("GhostFigure");
    // A copy of where the real car starts: the ghost's travel is measured from it, and at the end
    // so is the real car's drift.
    const glm::vec3 realCar = level.object("Car").transform.position();
    float travelled = 0.0f;
    // Every twentieth sample is checked; at a tenth of a second a sample, that is one check for
    // each two seconds of the run.
    for (std::size_t i = 0; i < best->track.size(); i += 20) {
        // Frames run until the ghost's clock reaches the sample's time, so a check can come
        // slightly late. The tolerance of 0.3 allows for a frame of movement at up to 18 units a
        // second (0.3 times 60).
        const TrackSample& s = best->track[i];
        while (ghost->seconds() * 1000.0 < s.timeMs) level.frames(1);
        SCOPED_TRACE("at " + std::to_string(s.timeMs) + " ms");
        // A sample without a car or without a player must leave the matching ghost object switched
        // off.
        EXPECT_EQ(car.activeSelf(), s.car.has_value());
        EXPECT_EQ(figure.activeSelf(), s.player.has_value());
        if (s.car) {
            // Samples hold positions in thousandths of a scene unit: 1500 in the track is 1.5 in
            // the scene.
            EXPECT_LT(glm::distance(car.transform.position(), glm::vec3(s.car->mm) / 1000.0f), 0.3f);
            // The farthest distance is kept, so a route that ends near its start still counts as
            // travel.
            travelled = std::max(travelled, glm::distance(car.transform.position(), realCar));
        }
        if (s.player) {
            EXPECT_LT(glm::distance(figure.transform.position(), glm::vec3(s.player->mm) / 1000.0f), 0.3f);
        }
    }
    EXPECT_GT(travelled, 20.0f) << "the ghost drove off while the player's car stood still";
    EXPECT_LT(glm::distance(level.object("Car").transform.position(), realCar), 0.5f);
    while (ghost->seconds() * 1000.0 < best->track.back().timeMs + 200) level.frames(1);
    // The clock now stands at least 200 ms past the last sample, two sample steps, so no sample is
    // left to show.
    EXPECT_FALSE(car.activeSelf()) << "the run is over, and its ghost goes";
    EXPECT_FALSE(figure.activeSelf());
}

struct NoGhost {
    const char* name;
    bool setting;
    /// What becomes of the kept best run; "" keeps it.
    std::string (*file)(std::string kept);
};

// A null function means the file is removed. The lambdas capture nothing, which is what lets them
// convert to the plain function pointer of the struct.
const NoGhost kNoGhost[] = {
    {"with_the_setting_off", false, [](std::string kept) { return kept; }},
    {"without_a_best_run", true, nullptr},
    {"from_a_damaged_file", true, [](std::string kept) { return kept.substr(0, kept.size() / 2); }},
    {"from_junk", true, [](std::string) { return std::string("{\"not\": \"a replay\"}"); }},
    {"from_another_build", true,
     [](std::string kept) {
         // Only the build text changes between decoding and encoding, so the file stays a
         // well-formed replay and the build is the one reason to turn it down.
         std::string error;
         auto replay = decodeReplay(kept, error);
         replay->build = "housebreak 0.0.1 0000000000000000";
         return encodeReplay(*replay);
     }},
};

// Takes the cache folder and winLevel1 from the fixture, so each case wins a run of its own before
// it spoils the file.
class NoGhostTest : public BestRunGhostTest, public ::testing::WithParamInterface<NoGhost> {};

TEST_P(NoGhostTest, is_shown) {
    winLevel1();
    const std::filesystem::path file = BestRuns::file(1);
    if (GetParam().file) {
        // The whole file is read into memory first, because opening it with trunc on the next line
        // empties it.
        const std::string bytes = GetParam().file(readAll(file));
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before the level loads.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    } else {
        std::filesystem::remove(file);
    }
    Level1 level(GetParam().setting);
    ASSERT_TRUE(level.loaded);
    // A full second of frames also catches a ghost that would turn up some time after the load.
    level.frames(60);
    EXPECT_EQ(level.ghost(), nullptr);
    // The search includes inactive objects, so a ghost car that was made and merely hidden fails
    // here too.
    EXPECT_EQ(level.host.engine().scene().findIncludingInactive("GhostCar"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, NoGhostTest, ::testing::ValuesIn(kNoGhost),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb::test
