#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/VoiceShape.h"

namespace hb {

/// Mixes mono clips into stereo: each voice panned, scaled and muffled as its shape says, grouped on buses under the
/// player's volumes, the music ducked while an alarm-like voice sounds, and a peak limiter on the master so the sum
/// never clips. Pure arithmetic on memory: the sound card's thread and a test call render alike. Thread-safe.
class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    /// Output never goes beyond this (-1 dBFS), however many voices sound.
    static constexpr float kCeiling = 0.891f;
    /// The music's level while a ducking voice sounds.
    static constexpr float kDuckedMusic = 0.3f;
    /// Voices at once; a new voice beyond that takes the place of the quietest.
    static constexpr std::size_t kMaxVoices = 48;

    explicit Mixer(int rate);
    int rate() const { return rate_; }

    /// Starts mono `samples` at the mixer's rate (-1..1); returns the voice's id (never reused), or -1 for no samples.
    int play(Samples samples, const VoiceStart& start);
    /// Ends a voice at once; an unknown or finished voice is ignored.
    void stop(int voice);
    /// The voice glides to `shape`.
    void shape(int voice, const VoiceShape& shape);
    /// Whether the voice is still sounding (a one-shot until its end).
    bool sounding(int voice) const;
    void setVolumes(const Volumes& volumes);

    /// Mixes the next `frames` frames into `out`, interleaved left, right, each within +-kCeiling.
    void render(float* out, int frames);

private:
    struct Voice {
        int id;
        Samples samples;
        VoiceStart start;
        VoiceShape target;
        float left = 0.0f, right = 0.0f;  // gains now, gliding to the target's
        float pitch = 1.0f;
        float lowpass = 1.0f;  // filter coefficient now: 1 lets all through
        float filtered = 0.0f;
        double position = 0.0;
        bool fresh = true;  // takes its shape at once on the first frame
    };
    void mixVoice(Voice& v, float* out, int frames, float busGain);

    const int rate_;
    const float glide_;    // per-frame share of the way to a target: about 10 ms
    const float release_;  // per-frame recovery of the limiter: about 200 ms
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    int nextId_ = 0;
    Volumes volumes_;
    float busNow_[kBusCount] = {1.0f, 1.0f, 1.0f, 1.0f};
    float duck_ = 1.0f;
    float limiter_ = 1.0f;
};

}  // namespace hb
