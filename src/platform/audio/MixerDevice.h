#pragma once
#include <map>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace hb {

/// A device that plays the SoundBank's clips through our own mixer. Each clip is synthesised once, on its first play
/// (or all up front with preload). Game thread; the mixer itself may render on another.
class MixerDevice : public AudioDevice {
public:
    explicit MixerDevice(int rate) : mixer_(rate) {}

    int play(std::string_view clip, const VoiceStart& start) override;
    void stop(int voice) override { mixer_.stop(voice); }
    void shape(int voice, const VoiceShape& shape) override { mixer_.shape(voice, shape); }
    void setVolumes(const Volumes& volumes) override { mixer_.setVolumes(volumes); }

    /// Synthesises every clip now, so no first play waits for one.
    void preload();
    Mixer& mixer() { return mixer_; }

private:
    Mixer::Samples samples(std::string_view clip);

    Mixer mixer_;
    std::map<std::string, Mixer::Samples, std::less<>> clips_;
};

}  // namespace hb
