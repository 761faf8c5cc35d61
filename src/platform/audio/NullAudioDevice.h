#pragma once
#include "platform/audio/AudioDevice.h"

namespace hb {

/// A device that sounds nothing: headless runs, or no sound card.
class NullAudioDevice : public AudioDevice {
public:
    int play(std::string_view, bool, float) override { return -1; }
    void stop(int) override {}
};

}  // namespace hb
