#pragma once
#include <string_view>

namespace hb {

/// Where sounds come out: the sound card (SDL2_mixer) or nowhere. Game thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts the named clip at `volume` (0..1), looping or once; returns a voice id, or -1 when nothing sounds.
    virtual int play(std::string_view clip, bool loop, float volume) = 0;
    /// Halts a voice that play returned; a voice already over, or -1, is ignored.
    virtual void stop(int voice) = 0;
    /// Scales every voice, those sounding now included (the player's volume setting, 0..1). A silent device
    /// has nothing to scale.
    virtual void setMasterVolume(float volume) { (void)volume; }
};

}  // namespace hb
