#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/MixerDevice.h"

namespace hb {

/// What came out of a mix, as 16-bit stereo would carry it.
struct MixFigures {
    long frames = 0;
    long silentFrames = 0;  // both sides exactly zero
    long clippedSamples = 0;  // at full scale, where a sound card would cut the wave
    float peak = 0.0f;      // largest |sample|, 0..1
    double sumSquares = 0.0;

    float silentShare() const { return frames ? static_cast<float>(silentFrames) / static_cast<float>(frames) : 1.0f; }
    /// Root mean square of both sides, in dB below full scale.
    float rmsDb() const;
    float peakDb() const;
    void add(const float* stereo, int frames);
};

/// The real mixer rendering into memory as game time passes (AudioSystem::lateFrame advances it by the real frame
/// time): a test or bench listens to the game without a sound card. Keeps the figures of everything rendered and,
/// when asked, the samples.
class MemoryAudioDevice : public MixerDevice {
public:
    explicit MemoryAudioDevice(int rate = 44100, bool keepSamples = false) : MixerDevice(rate), keep_(keepSamples) {}

    void advance(float seconds) override;
    const MixFigures& figures() const { return figures_; }
    /// Interleaved left, right; empty unless kept.
    const std::vector<float>& samples() const { return kept_; }
    void clearSamples() { kept_.clear(); }

private:
    bool keep_;
    double owed_ = 0.0;  // frames of time passed but not yet rendered
    std::vector<float> block_;
    std::vector<float> kept_;
    MixFigures figures_;
};

}  // namespace hb
