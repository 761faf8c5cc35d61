#include "platform/audio/MixerDevice.h"

#include "platform/audio/SoundBank.h"

namespace hb {

Mixer::Samples MixerDevice::samples(std::string_view clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    const auto pcm = SoundBank::synthesize(clip, mixer_.rate());
    auto wave = std::make_shared<std::vector<float>>(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) (*wave)[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return clips_.emplace(std::string(clip), std::move(wave)).first->second;
}

int MixerDevice::play(std::string_view clip, const VoiceStart& start) { return mixer_.play(samples(clip), start); }

void MixerDevice::preload() {
    for (std::string_view name : SoundBank::names()) samples(name);
}

}  // namespace hb
