#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace hb {

/// The sound card through SDL's audio thread, fed by our mixer, every clip of the SoundBank synthesised up front.
/// Without a usable sound device it writes one line on stderr and returns a NullAudioDevice: the game runs silent.
std::unique_ptr<AudioDevice> openSoundCard();

}  // namespace hb
