#pragma once
#include "platform/audio/AudioDevice.h"

namespace hb {

/// A device that sounds nothing: headless runs, or no sound card. The AudioLog still records every play.
class NullAudioDevice : public AudioDevice {
public:
    int play(std::string_view, const VoiceStart&) override { return -1; }
    void stop(int) override {}
    bool deaf() const override { return true; }
};

}  // namespace hb
