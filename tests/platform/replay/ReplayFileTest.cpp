/*
 * Writes replays with encodeReplay, reads them back with decodeReplay, and expects either the same
 * replay or a refusal whose message says what is wrong. Two builders make the good replays, one
 * plain and one with a restart and a track, and expectSame compares what comes back. The damage
 * table spoils either a replay's values before encoding or the encoded bytes after it. Some tests
 * edit bytes at fixed places (the format number at byte 4, the last fifteen bytes), so a change to
 * the file's layout has to be followed here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/replay/ReplayFile.h"

namespace hb {
namespace {

// Sets only what most kinds of event need; callers fill in value, number, look or rects themselves
// where the kind carries one.
ReplayEvent event(ReplayEvent::Kind kind, std::string text = {}, int index = 0) {
    ReplayEvent e;
    e.kind = kind;
    e.text = std::move(text);
    e.index = index;
    return e;
}

/// A replay with a frame of every kind of change and an event of every kind.
Replay sample() {
    using K = ReplayEvent::Kind;
    Replay r;
    r.build = "housebreak 9.9 0123456789abcdef";
    r.options = "--autoplay 1 --headless";
    r.settings = R"({"masterVolume": 0.5})";
    r.save = {{"Level2", 1}, {"GetReward", std::string("true")}, {"myscore", -7}};
    ReplayFrame first;
    first.screenWidth = 1280;
    first.screenHeight = 720;
    first.events = {event(K::Load, "Scene 1st"), event(K::Starts)};
    ReplayEvent write = event(K::Write, "Thumb");
    write.value = 1;
    first.events.push_back(write);
    first.check = 0xbeef;
    // Each later frame starts as a copy of the one before, so fields left alone test that an
    // unchanged value carries over, and the edited ones that a change is written.
    ReplayFrame second = first;
    second.events.clear();
    second.dt = 0.0213f;
    // -0.0f equals 0.0f under ==, so an encoder that looks for changes by comparing values could
    // lose the sign; expectSame checks the sign bit for this reason.
    second.walk.move = {0.0f, -0.0f};
    second.walk.look = {1.5f, -0.25f};
    second.walk.run = true;
    second.drive = {1.0f, 0.0f, -0.4f};
    second.touch = true;
    ReplayEvent scale = event(K::TimeScale);
    scale.number = 0.0f;
    ReplayEvent look = event(K::Look);
    look.look = {90.0f, -10.0f};
    ReplayEvent corners = event(K::Reserved);
    corners.rects = {{1160.0f, 670.0f, 120.0f, 50.0f}, {0.0f, 0.0f, 64.5f, 64.5f}};
    // Reserved appears twice, with two rectangles and at the end with none, so that an empty list
    // must replace the full one.
    second.events = {scale, event(K::Press, "Canvas/PauseButton", 1), event(K::InputPress, "RCCCanvas/Gas"),
                     event(K::LatePress, "Canvas/DoorButton"), event(K::AdClose, "", 1), event(K::AdClick), look,
                     corners, event(K::Reserved)};
    second.check = 7;
    ReplayFrame third = second;
    third.events.clear();
    // The look goes back to zero while move and run stay as they were: a return to zero is a
    // change like any other and has to be written.
    third.walk.look = {0.0f, 0.0f};
    third.screenWidth = 800;
    r.frames = {first, second, third};
    r.end.scene = "Scene 1st";
    r.end.written = {{"Thumb", 1}, {"coins", 50}};
    r.end.player = glm::vec3(1.0f, 2.0f, 3.0f);
    r.end.checksum = 0x0123456789abcdefull;
    return r;
}

/// The same, begun at a restart, with a track: the player walks off, gets in the car (and is gone), the car drives.
Replay restartedWithTrack() {
    Replay r = sample();
    ReplayRestart restart;
    restart.firstScene = "Main Menu";
    restart.scene = "Scene 3rd";
    restart.time = 181.90000948682427;
    restart.frameCount = 11049;
    restart.checksum = 0xfedcba9876543210ull;
    restart.adsPlayed = 190.25;
    restart.adsLastShown = 12.5;
    restart.adsLastAskShown = true;
    r.restart = restart;
    // Rotation parts are whole numbers with 16384 standing for 1: 11585 is 16384 times 0.7071, so
    // two such parts make a unit rotation.
    const TrackPose walking{{-45000, 50, 2500}, {0, 11585, 0, 11585}};
    TrackPose further = walking;
    further.mm.x -= 1234;
    // Values at the edge of what is accepted: -16384 is a full part, and 99999999 mm is one
    // millimetre short of 100 km. The damage table goes just past both.
    const TrackPose car{{-2000000, -3, 99999999}, {-16384, 0, 0, 0}};
    // The samples cover both poses, the player alone, the car alone and neither. Two share the
    // time 300, since equal times are allowed and only going backwards is refused.
    r.track = {{0, walking, car}, {100, walking, car}, {200, further, std::nullopt}, {300, std::nullopt, car},
               {300, std::nullopt, std::nullopt}};
    return r;
}

// Floats are compared exactly, not nearly: a replay has to feed back the very numbers that were
// recorded. The frame counts are asserted first because the loop indexes both lists by the length
// of one. The fields of a frame are listed one by one, so a new field needs its own line here or
// its loss goes unnoticed.
void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.build, b.build);
    EXPECT_EQ(a.options, b.options);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.save, b.save);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const ReplayFrame &x = a.frames[i], &y = b.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(x.dt, y.dt);
        EXPECT_EQ(x.walk.move, y.walk.move);
        EXPECT_EQ(std::signbit(x.walk.move.y), std::signbit(y.walk.move.y)) << "-0 is kept";
        EXPECT_EQ(x.walk.look, y.walk.look);
        EXPECT_EQ(x.walk.run, y.walk.run);
        EXPECT_EQ(x.drive.throttle, y.drive.throttle);
        EXPECT_EQ(x.drive.brake, y.drive.brake);
        EXPECT_EQ(x.drive.steer, y.drive.steer);
        EXPECT_EQ(x.touch, y.touch);
        EXPECT_EQ(x.screenWidth, y.screenWidth);
        EXPECT_EQ(x.screenHeight, y.screenHeight);
        EXPECT_EQ(x.events, y.events);
        EXPECT_EQ(x.check, y.check);
    }
    EXPECT_EQ(a.end.scene, b.end.scene);
    EXPECT_EQ(a.end.written, b.end.written);
    EXPECT_EQ(a.end.player, b.end.player);
    EXPECT_EQ(a.end.car, b.end.car);
    EXPECT_EQ(a.end.checksum, b.end.checksum);
    EXPECT_EQ(a.restart, b.restart);
    EXPECT_EQ(a.track, b.track);
}

TEST(ReplayFile, every_kind_of_frame_and_event_reads_back_as_written) {
    const Replay r = sample();
    std::string error;
    const auto back = decodeReplay(encodeReplay(r), error);
    ASSERT_TRUE(back) << error;
    expectSame(r, *back);
}

TEST(ReplayFile, a_restart_and_a_track_read_back_as_written) {
    const Replay r = restartedWithTrack();
    std::string error;
    const auto back = decodeReplay(encodeReplay(r), error);
    ASSERT_TRUE(back) << error;
    expectSame(r, *back);
}

TEST(ReplayFile, a_file_of_the_first_format_still_reads) {
    // Format 1 had no restart byte after the save and no track after the end.
    const Replay r = sample();
    std::string bytes = encodeReplay(r);
    // Measures where the restart byte lies. With no frames and an empty end, what follows the save
    // has a fixed length: restart byte 1, frame count 1, end 12, track count 1, which is 15. The
    // part before it is the same in both encodings, so the place found in the short one holds for
    // the full one.
    Replay head = r;
    head.frames.clear();
    head.end = {};
    // Before the frame count, an empty end (12 bytes) and the track's count.
    const std::size_t restartAt = encodeReplay(head).size() - 15;
    // sample() has no restart and no track, so both bytes to be taken out must be zero; anything
    // else means the layout has moved and the edit would cut the wrong byte.
    ASSERT_EQ(bytes[restartAt], '\0');
    bytes.erase(restartAt, 1);
    ASSERT_EQ(bytes.back(), '\0');
    bytes.pop_back();
    // The format number follows the four letters HBRP. It lies before the erased byte, so the
    // erase did not shift it.
    bytes[4] = 1;
    std::string error;
    const auto back = decodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    expectSame(r, *back);
}

TEST(ReplayFile, a_frame_that_changes_nothing_takes_three_bytes) {
    Replay r = sample();
    const std::size_t before = encodeReplay(r).size();
    // The last frame of sample() has no events, so its copy differs in nothing. The frame count
    // goes from 3 to 4 and still fits in one byte, which leaves just the frame itself in the
    // difference.
    r.frames.push_back(r.frames.back());
    EXPECT_EQ(encodeReplay(r).size(), before + 3) << "flags and a 16-bit check";
}

TEST(ReplayFile, every_cut_short_of_the_whole_file_is_refused_with_a_reason) {
    const std::string bytes = encodeReplay(sample());
    // Runs from the empty input up to one byte short of the whole. The error string is new on each
    // round, so a message left by an earlier cut cannot satisfy the check.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(decodeReplay(std::string_view(bytes).substr(0, n), error)) << "cut at " << n;
        EXPECT_FALSE(error.empty()) << "cut at " << n;
    }
}

TEST(ReplayFile, a_cut_inside_the_frames_names_the_frame) {
    const std::string bytes = encodeReplay(sample());
    std::string error;
    // The end record ("Scene 1st", two keys, a point, none, the checksum) is well under 60 bytes.
    ASSERT_FALSE(decodeReplay(std::string_view(bytes).substr(0, bytes.size() - 60), error));
    EXPECT_NE(error.find("the file ends early"), std::string::npos) << error;
    // Matches only the end of the message, so the test does not depend on which of the three
    // frames the cut falls in.
    EXPECT_NE(error.find(" of 3)"), std::string::npos) << "names the frame: " << error;
}

// make gets the encoded sample() and returns the bytes to refuse; some cases ignore it and build
// their own. It is a plain function pointer, so the lambdas in the table cannot capture. says is a
// part of the expected message, not the whole.
struct Damage {
    const char* name;
    std::string (*make)(std::string good);
    const char* says;
};

const Damage kDamage[] = {
    {"not_a_replay", [](std::string) { return std::string("{\"scenes\": []}"); }, "not a replay"},
    {"another_format", [](std::string g) { g[4] = 3; return g; }, "replay format 3"},
    {"a_start_of_an_unknown_kind",
     [](std::string) {
         Replay r = sample();
         r.frames.clear();
         r.end = {};
         std::string g = encodeReplay(r);
         g[g.size() - 15] = 2;  // before the frame count, an empty end (12 bytes) and the track's count
         return g;
     },
     "neither the run's nor a restart"},
    {"a_track_going_backwards",
     [](std::string) {
         Replay r = restartedWithTrack();
         // The times now run 0, 100, 50. encodeReplay writes such values out unchecked, which lets
         // the table show that it is the decoder that refuses them.
         r.track[2].timeMs = 50;
         return encodeReplay(r);
     },
     "track time going backwards"},
    {"a_track_rotation_past_a_whole_turn",
     [](std::string) {
         Replay r = restartedWithTrack();
         // One past the full 16384. The car pose is optional: samples 0, 1 and 3 have one and
         // sample 2 does not, so the index matters here and in the next case.
         r.track[1].car->rotation.w = 16385;
         return encodeReplay(r);
     },
     "track rotation beyond reason"},
    {"a_track_place_past_a_hundred_km",
     [](std::string) {
         Replay r = restartedWithTrack();
         r.track[3].car->mm.z = 100000001;
         return encodeReplay(r);
     },
     "track position beyond reason"},
    {"a_track_sample_of_an_unknown_kind",
     [](std::string) {
         Replay r = restartedWithTrack();
         // A lone sample with neither pose has nothing after its kind, which makes the kind the
         // last byte of the file and lets back() reach it.
         r.track = {{0, std::nullopt, std::nullopt}};
         std::string g = encodeReplay(r);
         g.back() = 4;
         return g;
     },
     "track sample of an unknown kind"},
    {"an_ad_clock_before_the_run",
     [](std::string) {
         Replay r = restartedWithTrack();
         r.restart->adsPlayed = -1.0;
         return encodeReplay(r);
     },
     "ad clock before the run began"},
    {"trailing_bytes", [](std::string g) { return g + "xyz"; }, "3 bytes more"},
    {"a_count_past_the_end", [](std::string g) { g[5] = '\x7f'; return g.substr(0, 40); }, "more than the file holds"},
    {"a_huge_frame_count",
     [](std::string) {
         // Written by hand as format 1, which has no restart byte, so the frame count comes
         // straight after the save.
         std::string s = "HBRP\x01";
         s += std::string(3, '\0');       // build, options, settings: empty
         s += '\0';                       // an empty save
         // The count holds seven bits a byte, lowest first: four times seven ones and then four
         // more make 2^32 - 1 = 4294967295. No bytes follow, so the count must be refused against
         // what is left of the file.
         s += "\xff\xff\xff\xff\x0f";     // four billion frames
         return s;
     },
     "more than the file holds"},
};

class ReplayDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ReplayDamage, is_refused_saying_what_is_wrong) {
    std::string error;
    EXPECT_FALSE(decodeReplay(GetParam().make(encodeReplay(sample())), error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ReplayDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayFile, numbers_that_could_poison_the_world_are_refused) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Replay r = sample();
        r.frames[1].drive.throttle = bad;
        std::string error;
        EXPECT_FALSE(decodeReplay(encodeReplay(r), error));
        EXPECT_NE(error.find("not finite"), std::string::npos) << error;
    }
    Replay r = sample();
    // -1 is finite, so it gets past the check above and needs one of its own.
    r.frames[1].dt = -1.0f;
    std::string error;
    EXPECT_FALSE(decodeReplay(encodeReplay(r), error));
    EXPECT_NE(error.find("negative frame length"), std::string::npos) << error;
}

}  // namespace
}  // namespace hb
