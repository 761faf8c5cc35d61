#pragma once
#include <string_view>

#include "platform/audio/VoiceShape.h"

namespace hb {

/// Where sounds come out: the sound card, memory (a bench, a test) or nowhere. Game thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts the named clip; returns a voice id, or -1 when nothing sounds.
    virtual int play(std::string_view clip, const VoiceStart& start) = 0;
    /// Halts a voice that play returned; a voice already over, or -1, is ignored.
    virtual void stop(int voice) = 0;
    /// Moves a sounding voice to a new shape (its place, level, pitch). A silent device has nothing to move.
    virtual void shape(int voice, const VoiceShape& shape) { (void)voice, (void)shape; }
    /// The player's volumes, for every voice, those sounding now included.
    virtual void setVolumes(const Volumes& volumes) { (void)volumes; }
    /// Real time went on by `seconds`: a device with no clock of its own (memory) mixes that much now.
    virtual void advance(float seconds) { (void)seconds; }
    /// Whether a voice's place and walls make no difference to what comes out (a device that sounds nothing): then
    /// nobody looks for walls between the listener and a sound.
    virtual bool deaf() const { return false; }
};

}  // namespace hb
