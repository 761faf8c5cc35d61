#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "platform/app/Paths.h"
#include "platform/replay/ReplayFile.h"
#include "scenes/GameRun.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

using test::GameRun;

/// The game's own executable on the command line, as a player (or a bug report's reader) runs it.
GameRun game(const std::string& args) { return test::runGame(assetsDir(), args); }

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

/// Level 1 won by the autopilot, recorded once for every test here.
class ReplayRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("hb-replay-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const GameRun r = game("--headless --autoplay 1 --record " + (dir / "level1.hbr").string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        recorded = read(dir / "level1.hbr");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static GameRun play(const std::string& bytes, const char* name) {
        write(dir / name, bytes);
        return game("--headless --replay " + (dir / name).string());
    }
    static inline fs::path dir;
    static inline std::string recorded;
};

TEST_F(ReplayRun, a_recorded_win_plays_again_to_the_same_end) {
    const GameRun r = play(recorded, "same.hbr");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("replay: matched", 0), 0u) << r.output;
}

TEST_F(ReplayRun, one_byte_edited_in_the_frames_names_the_first_frame_that_differed) {
    std::string error;
    auto replay = decodeReplay(recorded, error);
    ASSERT_TRUE(replay) << error;
    // The first frame the autopilot gives full throttle: the car drives off there. Half throttle instead is one
    // byte of the float (1.0 is 3f800000, 0.5 is 3f000000); the frames after it that keep its controls (the file
    // writes only changes) keep the edited throttle too.
    auto& frames = replay->frames;
    std::size_t k = 0;
    while (k < frames.size() && frames[k].drive.throttle != 1.0f) ++k;
    ASSERT_LT(k, frames.size()) << "the autopilot never gave full throttle";
    const auto same = [](const DriveIntent& a, const DriveIntent& b) {
        return a.throttle == b.throttle && a.brake == b.brake && a.steer == b.steer;
    };
    std::size_t end = k + 1;
    while (end < frames.size() && same(frames[end].drive, frames[end - 1].drive)) ++end;
    for (std::size_t i = k; i < end; ++i) frames[i].drive.throttle = 0.5f;
    const std::string edited = encodeReplay(*replay);
    ASSERT_EQ(edited.size(), recorded.size());
    int changed = 0;
    for (std::size_t i = 0; i < edited.size(); ++i) changed += edited[i] != recorded[i];
    ASSERT_EQ(changed, 1) << "the edit is one byte of the file";

    const GameRun r = play(edited, "edited.hbr");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The car's first physics step with the edited throttle is in that frame or the next (50 steps a second, 60 frames).
    const std::string total = " of " + std::to_string(replay->frames.size()) + " differed";
    const bool named = r.output.find("frame " + std::to_string(k + 1) + total) != std::string::npos ||
                       r.output.find("frame " + std::to_string(k + 2) + total) != std::string::npos;
    EXPECT_TRUE(named) << "frame " << k + 1 << " was edited; the replay said: " << r.output;
}

TEST_F(ReplayRun, a_file_cut_in_its_frames_names_the_frame) {
    // Cut ten bytes before the end record, so the frame count still fits and the frames run out. An empty end
    // record and track are 13 bytes: an empty scene, no keys, no player, no car, the checksum, no samples.
    std::string error;
    auto replay = decodeReplay(recorded, error);
    ASSERT_TRUE(replay) << error;
    replay->end = {};
    replay->track.clear();
    const std::size_t endBytes = recorded.size() - encodeReplay(*replay).size() + 13;
    const GameRun r = play(recorded.substr(0, recorded.size() - endBytes - 10), "cut_late.hbr");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the file ends early at byte"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("(in frame "), std::string::npos) << r.output;
}

TEST_F(ReplayRun, a_cut_file_is_refused_with_where_it_ends) {
    const GameRun r = play(recorded.substr(0, recorded.size() / 2), "cut.hbr");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("replay: cannot play"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the file ends early"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" at byte "), std::string::npos) << r.output;
}

TEST_F(ReplayRun, a_pipe_at_the_record_path_is_replaced_and_never_waited_on) {
    // Opened for writing, a pipe no one reads would hold the game at its exit for ever.
    const fs::path pipe = dir / "pipe.hbr";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const GameRun r = game("--headless --level 1 --frames 30 --record " + pipe.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(pipe));
    const GameRun replayed = game("--headless --replay " + pipe.string());
    EXPECT_EQ(replayed.output.rfind("replay: matched", 0), 0u) << replayed.output;
}

TEST_F(ReplayRun, another_builds_replay_is_refused) {
    std::string error;
    auto replay = decodeReplay(recorded, error);
    ASSERT_TRUE(replay) << error;
    replay->build = "housebreak 0.0.1 00000000deadbeef";
    const GameRun r = play(encodeReplay(*replay), "other.hbr");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("recorded by another build of the game (housebreak 0.0.1 00000000deadbeef); this is housebreak"),
              std::string::npos)
        << r.output;
}

TEST_F(ReplayRun, what_is_no_replay_at_all_is_refused) {
    for (const char* bytes : {"", "HBRP", "not a replay"}) {
        const GameRun r = play(bytes, "junk.hbr");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("replay: cannot play"), std::string::npos) << r.output;
    }
    const GameRun missing = game("--headless --replay " + (dir / "missing.hbr").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("not a file that can be read"), std::string::npos) << missing.output;
}

TEST_F(ReplayRun, a_replay_plays_only_as_it_was_recorded) {
    const GameRun r = game("--headless --replay x.hbr --autoplay 1");
    EXPECT_EQ(r.exitCode, 2) << r.output;
}

}  // namespace
}  // namespace hb
