#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectRef.h"

namespace hb {

class AudioSource;

/// Plays audio sources on a device and keeps their state: one-shots end after their clip's length in real time
/// (sound ignores the time scale), sources on objects that go inactive or get disabled fall silent, play-on-awake
/// sources start when first active. Resets the AudioLog's counts as a scene load begins.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    /// The audio system of the current engine, or nullptr.
    static AudioSystem* current();
    AudioDevice& device() { return *device_; }

    void lateFrame(float gameDelta) override;
    void sceneUnloading(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;

    // The sources' bookkeeping.
    void track(AudioSource& source);
    void untrack(AudioSource& source);

private:
    void wake(std::vector<ObjectRef>& candidates);

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sounding_;
    std::vector<ObjectRef> awaiting_;  // objects with a play-on-awake source not yet active
};

}  // namespace hb
