/*
 * Turns elapsed time into whole frames, has the mixer render them into one reused block, and folds
 * that block into running totals from which the peak and RMS levels are worked out.
 */
#include "platform/audio/MemoryAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace hb {

void MixFigures::add(const float* stereo, int count) {
    for (int i = 0; i < count; ++i) {
        const float l = stereo[2 * i], r = stereo[2 * i + 1];
        const auto quantised = [this](float x) {
            const long q = std::lround(static_cast<double>(x) * 32767.0);
            if (std::abs(q) >= 32767) ++clippedSamples;
            return q;
        };
        if (quantised(l) == 0 && quantised(r) == 0) ++silentFrames;
        peak = std::max({peak, std::abs(l), std::abs(r)});
        sumSquares += static_cast<double>(l) * l + static_cast<double>(r) * r;
    }
    frames += count;
}

float MixFigures::rmsDb() const {
    // -200 stands for silence, whose logarithm would be minus infinity.
    if (frames == 0 || sumSquares <= 0.0) return -200.0f;
    // A steady 0.5 on both sides sums to 0.5 a frame, a mean square of 0.25: about -6 dB.
    return static_cast<float>(10.0 * std::log10(sumSquares / (2.0 * static_cast<double>(frames))));
}

float MixFigures::peakDb() const { return peak > 0.0f ? 20.0f * std::log10(peak) : -200.0f; }

void MemoryAudioDevice::advance(float seconds) {
    owed_ += static_cast<double>(seconds) * mixer().rate();
    // The fraction stays owed: at 44100 Hz, two calls of 1/128 s render 344, then 345 frames.
    const int frames = static_cast<int>(owed_);
    if (frames <= 0) return;
    owed_ -= frames;
    block_.resize(static_cast<std::size_t>(frames) * 2);
    mixer().render(block_.data(), frames);
    figures_.add(block_.data(), frames);
    if (keep_) kept_.insert(kept_.end(), block_.begin(), block_.end());
}

}  // namespace hb
