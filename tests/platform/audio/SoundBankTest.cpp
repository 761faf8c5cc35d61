/*
 * Checks the synthesized clips and the music score as data, without playing them. Each name the
 * bank lists is synthesized and tested for length and peak, and the looping clips also for a
 * smooth seam. The score tests then work on the written patterns, adding up beats and comparing
 * the level layers with the piece they play over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/audio/MusicScore.h"
#include "platform/audio/SoundBank.h"

namespace hb {
namespace {

constexpr int rate = 22050;

std::vector<std::string> allClips() {
    std::vector<std::string> out;
    for (auto n : SoundBank::names()) out.emplace_back(n);
    return out;
}

class Clip : public ::testing::TestWithParam<std::string> {};

TEST_P(Clip, is_as_long_as_it_says_and_loud_enough_to_hear) {
    const auto samples = SoundBank::synthesize(GetParam(), rate);
    // The cast drops any fraction of a sample, so synthesize must round its length down in the
    // same way.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(SoundBank::seconds(GetParam()) * rate));
    int peak = 0;
    for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 20000);
}

// The clip name becomes the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Bank, Clip, ::testing::ValuesIn(allClips()), [](const auto& info) { return info.param; });

TEST(SoundBankLoops, join_end_to_start_with_no_bigger_step_than_inside_the_clip) {
    for (const char* name : {"siren", "engine", "engine_load", "tyres", "skid", "amb_day", "amb_dusk", "amb_wind",
                             "amb_hush", "amb_room", "music_calm", "music_tense", "music_alarm", "music_chase"}) {
        const auto s = SoundBank::synthesize(name, rate);
        ASSERT_FALSE(s.empty()) << name;
        int typical = 0;
        // The largest jump between neighbouring samples is the clip's own measure: a seam no
        // bigger than that does not stand out as a click.
        for (std::size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), typical) << name;
    }
}

TEST(SoundBankNames, unknown_clip_has_no_length_and_no_samples_and_every_name_is_one_clip) {
    EXPECT_LT(SoundBank::seconds("kazoo"), 0.0f);
    EXPECT_TRUE(SoundBank::synthesize("kazoo", rate).empty());
    const auto names = SoundBank::names();
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
}

TEST(MusicScore, every_part_of_a_loop_fills_the_loop_to_the_beat) {
    for (const Piece& piece : musicPieces()) {
        if (!piece.loops) continue;
        for (const Part& part : piece.parts) {
            int steps = 0;
            // Counts the words of the pattern, parted by one or more spaces. `at` goes to the
            // start of a word, then to the space after it; min turns npos into the pattern's size,
            // so the last word ends the search. Sixteen words at half a beat would make 8 beats.
            for (std::size_t at = 0; (at = part.pattern.find_first_not_of(' ', at)) != std::string_view::npos; ++steps)
                at = std::min(part.pattern.find(' ', at), part.pattern.size());
            EXPECT_FLOAT_EQ(static_cast<float>(steps) * part.stepBeats, piece.beats) << piece.name << ": " << part.pattern;
        }
    }
}

// Layers laid over the bed stay on its beat only if both length and tempo match; otherwise they
// drift apart with each pass.
TEST(MusicScore, the_layers_of_a_level_keep_the_beds_length_and_tempo) {
    const Piece* bed = findPiece("music_tense");
    ASSERT_NE(bed, nullptr);
    for (const char* layer : {"music_alarm", "music_chase"}) {
        const Piece* p = findPiece(layer);
        ASSERT_NE(p, nullptr) << layer;
        EXPECT_EQ(p->bpm, bed->bpm) << layer;
        EXPECT_EQ(p->beats, bed->beats) << layer;
    }
}

}  // namespace
}  // namespace hb
