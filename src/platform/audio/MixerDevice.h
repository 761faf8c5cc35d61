#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace hb {

/// A device that plays the SoundBank's clips through our own mixer. Each clip is synthesised once, on its first play,
/// or ahead of it by a preload. Game thread; the mixer itself may render on another.
class MixerDevice : public AudioDevice {
public:
    explicit MixerDevice(int rate) : mixer_(rate) {}
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    int play(std::string_view clip, const VoiceStart& start) override;
    void stop(int voice) override { mixer_.stop(voice); }
    void shape(int voice, const VoiceShape& shape) override { mixer_.shape(voice, shape); }
    void setVolumes(const Volumes& volumes) override { mixer_.setVolumes(volumes); }

    /// Synthesises every clip on a thread of its own (the music takes a good half second), so the game need not wait
    /// for it; a clip played before its turn is made there and then.
    void preloadInBackground();
    Mixer& mixer() { return mixer_; }

private:
    Mixer::Samples samples(std::string_view clip);

    Mixer mixer_;
    std::mutex clipsMutex_;
    std::map<std::string, Mixer::Samples, std::less<>> clips_;
    std::thread preload_;
    std::atomic<bool> quit_{false};
};

}  // namespace hb
