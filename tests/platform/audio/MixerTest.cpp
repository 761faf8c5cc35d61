/*
 * Renders synthetic sine tones through a Mixer, with no sound card, and checks what comes out:
 * limiting, panning, ducking, looping, volumes and the end of voices. Most tests start voices,
 * render a stretch and compare RMS levels; others look at single samples or ask whether a voice
 * still sounds. Time passes for the mixer only as frames are rendered, so the length of each
 * render decides how far fades and clips have got.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/Mixer.h"

namespace hb {
namespace {

constexpr int kRate = 8000;

// A full-level sine. Looped tones need hz x seconds to be whole, or the seam would click: 310 Hz
// for 0.3 s is 93 cycles.
Mixer::Samples tone(float hz, float seconds = 1.0f) {
    auto s = std::make_shared<std::vector<float>>(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s->size(); ++i)
        (*s)[i] = std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    return s;
}

VoiceStart looping(Bus bus = Bus::Effects, float gain = 1.0f) {
    VoiceStart v;
    v.loop = true;
    v.bus = bus;
    v.shape.gain = gain;
    return v;
}

struct Rms {
    float left = 0.0f, right = 0.0f;
};

/// Renders `seconds` and measures the last tenth of a second.
Rms render(Mixer& m, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
    m.render(out.data(), static_cast<int>(out.size() / 2));
    // 800 frames, so `seconds` must be at least 0.1; a shorter render would wrap the unsigned
    // start index below.
    const std::size_t tail = kRate / 10;
    double l = 0.0, r = 0.0;
    for (std::size_t i = out.size() / 2 - tail; i < out.size() / 2; ++i) {
        l += out[2 * i] * out[2 * i];
        r += out[2 * i + 1] * out[2 * i + 1];
    }
    return {static_cast<float>(std::sqrt(l / tail)), static_cast<float>(std::sqrt(r / tail))};
}

// Thirty full-level sines add up far beyond the ceiling. The lower bound matters too: a limiter
// that simply turned everything down would pass the first check.
TEST(Mixer, many_voices_at_full_level_never_go_past_the_ceiling) {
    Mixer m(kRate);
    for (int i = 0; i < 30; ++i) m.play(tone(200.0f + 37.0f * static_cast<float>(i)), looping());
    std::vector<float> out(kRate * 2);
    m.render(out.data(), kRate);
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, Mixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.8f * Mixer::kCeiling) << "the limiter keeps the sum loud, only not clipped";
}

TEST(Mixer, a_quiet_voice_passes_the_limiter_untouched) {
    Mixer m(kRate);
    m.play(tone(440.0f), looping(Bus::Effects, 0.25f));
    const Rms r = render(m, 0.5f);
    // A sine at 0.25 panned centre: 0.25 x cos(45 degrees) / sqrt(2) each side.
    EXPECT_NEAR(r.left, 0.25f * std::sqrt(0.5f) / std::sqrt(2.0f), 0.005f);
}

class MixerPan : public ::testing::TestWithParam<float> {};

// Equal-power panning: the squares of the two sides add up to the square of the voice's own RMS.
// Here that is 0.5 / sqrt(2) = 0.354, squared 0.125, at every pan.
TEST_P(MixerPan, keeps_the_power_of_the_voice_wherever_it_stands) {
    Mixer m(kRate);
    VoiceStart v = looping(Bus::Effects, 0.5f);
    v.shape.pan = GetParam();
    m.play(tone(440.0f), v);
    const Rms r = render(m, 0.3f);
    const float sine = 0.5f / std::sqrt(2.0f);
    EXPECT_NEAR(r.left * r.left + r.right * r.right, sine * sine, 1e-3f);
    if (GetParam() < 0.0f) {
        EXPECT_GT(r.left, r.right);
    }
    if (GetParam() > 0.0f) {
        EXPECT_GT(r.right, r.left);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, MixerPan, ::testing::Values(-1.0f, -0.5f, 0.0f, 0.3f, 1.0f));

TEST(Mixer, music_steps_back_while_an_alarm_sounds_and_comes_back_after) {
    Mixer m(kRate);
    m.play(tone(300.0f), looping(Bus::Music, 0.5f));
    const float alone = render(m, 0.5f).left;
    VoiceStart alarm;
    alarm.ducksMusic = true;
    // The alarm itself is silent here, so what is heard is the music alone.
    const int a = m.play(std::make_shared<std::vector<float>>(kRate * 3, 0.0f), alarm);
    // Only the last tenth of a second is measured, so the 1.5 s leaves time for the music to sink.
    // The alarm clip lasts 3 s and is still sounding then. The return after the stop is given 5 s.
    EXPECT_NEAR(render(m, 1.5f).left / alone, Mixer::kDuckedMusic, 0.05f);
    m.stop(a);
    EXPECT_NEAR(render(m, 5.0f).left / alone, 1.0f, 0.05f);
}

// A voice at gain 0 must keep advancing. After 4400 frames the 2400-frame loop stands at frame
// 2000 of its second pass. Had it waited at its start instead, it would come in 2000 frames late,
// which is 77.5 cycles at 310 Hz, so in opposite phase.
TEST(Mixer, a_layer_held_silent_stays_in_step_with_one_heard_from_the_start) {
    // The same loop in two mixes: heard throughout in one, brought in after 0.55 s in the other.
    Mixer heard(kRate), cued(kRate);
    heard.play(tone(310.0f, 0.3f), looping());
    const int layer = cued.play(tone(310.0f, 0.3f), looping(Bus::Effects, 0.0f));
    std::vector<float> a(kRate * 2), b(kRate * 2);
    const int before = kRate * 55 / 100;
    heard.render(a.data(), before);
    cued.render(b.data(), before);
    cued.shape(layer, VoiceShape{});
    // Both buffers are overwritten from their start, so index 0 below is the moment of the cue.
    heard.render(a.data(), kRate - before);
    cued.render(b.data(), kRate - before);
    // Once the fade-in is over, the two play the same samples.
    for (int i = kRate / 4; i < kRate - before; ++i) ASSERT_NEAR(a[2 * i], b[2 * i], 1e-3f) << "frame " << i;
}

TEST(Mixer, bus_and_master_volumes_scale_their_voices) {
    Mixer m(kRate);
    m.play(tone(300.0f), looping(Bus::Music, 0.5f));
    m.play(tone(500.0f), looping(Bus::Ambience, 0.5f));
    const float both = render(m, 0.3f).left;
    // One voice plays on each of the two buses, so silence shows that both volumes reach their own
    // voices.
    m.setVolumes({.master = 1.0f, .effects = 1.0f, .ambience = 0.0f, .music = 0.0f});
    EXPECT_LT(render(m, 0.3f).left, 0.001f);
    m.setVolumes({.master = 0.5f, .effects = 1.0f, .ambience = 1.0f, .music = 1.0f});
    EXPECT_NEAR(render(m, 0.3f).left / both, 0.5f, 0.02f);
}

TEST(Mixer, a_one_shot_ends_by_itself_and_a_stop_ends_a_loop) {
    Mixer m(kRate);
    const int shot = m.play(tone(440.0f, 0.1f), VoiceStart{});
    const int loop = m.play(tone(440.0f, 0.1f), looping());
    render(m, 0.2f);
    EXPECT_FALSE(m.sounding(shot));
    EXPECT_TRUE(m.sounding(loop));
    m.stop(loop);
    // A stopped voice no longer counts as sounding at once, before anything more is rendered; the
    // level is measured later, after any fade.
    EXPECT_FALSE(m.sounding(loop));
    EXPECT_LT(render(m, 0.2f).left, 1e-6f);
}

// At pitch 2 the 0.4 s clip lasts 0.2 s. The render of 0.25 s falls between the two ends, past the
// quick one and short of the plain one.
TEST(Mixer, a_higher_pitch_plays_a_one_shot_through_sooner) {
    Mixer m(kRate);
    VoiceStart fast;
    fast.shape.pitch = 2.0f;
    const int quick = m.play(tone(440.0f, 0.4f), fast);
    const int plain = m.play(tone(440.0f, 0.4f), VoiceStart{});
    render(m, 0.25f);
    EXPECT_FALSE(m.sounding(quick));
    EXPECT_TRUE(m.sounding(plain));
}

}  // namespace
}  // namespace hb
