#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hb {
namespace {

/// The per-frame share of the way to a target that gets there (to 1/e) in `seconds`.
float perFrame(float seconds, int rate) { return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate))); }

/// A one-pole low-pass coefficient: clear at 0, about 600 Hz at full muffle, as a wall lets through.
float lowpassFor(float muffle, int rate) {
    const float cutoff = 18000.0f * std::pow(600.0f / 18000.0f, std::clamp(muffle, 0.0f, 1.0f));
    return std::min(1.0f, 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(rate)));
}

}  // namespace

Mixer::Mixer(int rate) : rate_(rate), glide_(perFrame(0.01f, rate)), release_(perFrame(0.2f, rate)) {}

int Mixer::play(Samples samples, const VoiceStart& start) {
    if (!samples || samples->empty()) return -1;
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) {
        auto quietest = std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
            return a.target.gain < b.target.gain;
        });
        voices_.erase(quietest);
    }
    Voice v{nextId_++, std::move(samples), start, start.shape};
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(int voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::shape(int voice, const VoiceShape& shape) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.target = shape;
}

bool Mixer::sounding(int voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::setVolumes(const Volumes& volumes) {
    std::lock_guard lock(mutex_);
    volumes_ = volumes;
}

void Mixer::mixVoice(Voice& v, float* out, int frames, float busGain) {
    const std::vector<float>& s = *v.samples;
    const double length = static_cast<double>(s.size());
    // Equal power: the sum of the squares of the two sides stays the same wherever the voice stands.
    const float angle = (std::clamp(v.target.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float gain = std::max(0.0f, v.target.gain) * (1.0f - 0.5f * std::clamp(v.target.muffle, 0.0f, 1.0f)) * busGain;
    const float wantLeft = gain * std::cos(angle), wantRight = gain * std::sin(angle);
    const float wantPitch = std::clamp(v.target.pitch, 0.05f, 8.0f);
    const float wantLowpass = lowpassFor(v.target.muffle, rate_);
    if (v.fresh) {
        v.left = wantLeft, v.right = wantRight, v.pitch = wantPitch, v.lowpass = wantLowpass;
        v.fresh = false;
    }
    // A voice held silent (a music layer waiting for its cue) keeps its place without being mixed.
    constexpr float kSilent = 1e-6f;
    if (std::max({v.left, v.right, wantLeft, wantRight}) < kSilent) {
        v.position += static_cast<double>(v.pitch) * frames;
        if (v.start.loop) v.position = std::fmod(v.position, length);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.start.loop) return;
            v.position = std::fmod(v.position, length);
        }
        const auto at = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        const float next = at + 1 < s.size() ? s[at + 1] : (v.start.loop ? s[0] : 0.0f);
        const float x = s[at] + (next - s[at]) * frac;
        v.left += (wantLeft - v.left) * glide_;
        v.right += (wantRight - v.right) * glide_;
        v.pitch += (wantPitch - v.pitch) * glide_;
        v.lowpass += (wantLowpass - v.lowpass) * glide_;
        v.filtered += (x - v.filtered) * v.lowpass;
        out[2 * i] += v.filtered * v.left;
        out[2 * i + 1] += v.filtered * v.right;
        v.position += v.pitch;
    }
}

void Mixer::render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    const bool ducking = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.start.ducksMusic; });
    // The music steps back over a quarter of a second and comes back over a second.
    const float blockSeconds = static_cast<float>(frames) / static_cast<float>(rate_);
    const float duckWant = ducking ? kDuckedMusic : 1.0f;
    duck_ += (duckWant - duck_) * (1.0f - std::exp(-blockSeconds / (ducking ? 0.25f : 1.0f)));
    const float busWant[kBusCount] = {volumes_.effects, volumes_.ambience, volumes_.music * duck_, volumes_.interface};
    for (int b = 0; b < kBusCount; ++b) busNow_[b] = std::clamp(busWant[b], 0.0f, 1.0f) * std::clamp(volumes_.master, 0.0f, 1.0f);

    for (Voice& v : voices_) mixVoice(v, out, frames, busNow_[static_cast<int>(v.start.bus)]);
    std::erase_if(voices_, [](const Voice& v) { return !v.start.loop && v.position >= static_cast<double>(v.samples->size()); });

    // The limiter: cuts at once to keep a peak under the ceiling, then lets go slowly, so the sum of every voice
    // never clips and quiet passages keep their level.
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        const float peak = std::max(std::abs(l), std::abs(r));
        limiter_ += (1.0f - limiter_) * release_;
        if (peak * limiter_ > kCeiling) limiter_ = kCeiling / peak;
        l *= limiter_;
        r *= limiter_;
    }
}

}  // namespace hb
