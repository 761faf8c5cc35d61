#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/MusicScore.h"
#include "platform/audio/SynthClip.h"

namespace hb {
namespace {

using synth::Clip;

const Clip* find(std::string_view name) {
    for (auto family : {synth::effectClips(), synth::stepClips(), synth::ambienceClips(), synth::carClips()})
        for (const Clip& c : family)
            if (c.name == name) return &c;
    return nullptr;
}

/// The clip's wave: one pass, plus for a loop the start blended with what follows its end, so the seam is smooth
/// even in noise.
std::vector<float> wave(const Clip& c, int rate) {
    const auto count = static_cast<std::size_t>(c.seconds * static_cast<float>(rate));
    const std::size_t blend = c.loops ? std::min<std::size_t>(count / 4, static_cast<std::size_t>(rate / 20)) : 0;
    std::vector<float> w(count + blend);
    synth::Noise noise;
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = c.voice(static_cast<float>(i) / static_cast<float>(rate), noise);
    for (std::size_t i = 0; i < blend; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(blend);
        w[i] = w[i] * g + w[count + i] * (1.0f - g);
    }
    w.resize(count);
    return w;
}

}  // namespace

float SoundBank::seconds(std::string_view clip) {
    if (const Clip* c = find(clip)) return c->seconds;
    if (const Piece* p = findPiece(clip)) return p->seconds();
    return -1.0f;
}

std::vector<std::string_view> SoundBank::names() {
    std::vector<std::string_view> out;
    for (auto family : {synth::effectClips(), synth::stepClips(), synth::ambienceClips(), synth::carClips()})
        for (const Clip& c : family) out.push_back(c.name);
    for (const Piece& p : musicPieces()) out.push_back(p.name);
    return out;
}

std::vector<std::int16_t> SoundBank::synthesize(std::string_view clip, int rate) {
    if (rate <= 0) return {};
    std::vector<float> w;
    bool loops = false;
    if (const Clip* c = find(clip)) {
        w = wave(*c, rate);
        loops = c->loops;
    } else if (const Piece* p = findPiece(clip)) {
        w = renderPiece(*p, rate);
        loops = p->loops;
    } else {
        return {};
    }
    const std::size_t count = w.size();
    // One-shots fade in and out over 4 ms so they start and end without a click; loops must not. Normalised after
    // the fade, so a sound whose peak sits at its very start (the click) keeps its loudness.
    const std::size_t fade = loops ? 0 : std::min<std::size_t>(count / 2, static_cast<std::size_t>(rate / 250));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        w[i] *= g;
        w[count - 1 - i] *= g;
    }
    float peak = 1e-6f;
    for (float v : w) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(w[i] * 0.8f / peak, -1.0f, 1.0f) * 32767.0f);
    return out;
}

}  // namespace hb
