#include "platform/audio/MixerDevice.h"

#include "platform/audio/SoundBank.h"

namespace hb {

MixerDevice::~MixerDevice() {
    quit_ = true;
    if (preload_.joinable()) preload_.join();
}

Mixer::Samples MixerDevice::samples(std::string_view clip) {
    {
        std::lock_guard lock(clipsMutex_);
        if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    }
    // Made outside the lock: the preload and a play may both make one clip; the first kept wins.
    const auto pcm = SoundBank::synthesize(clip, mixer_.rate());
    auto wave = std::make_shared<std::vector<float>>(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) (*wave)[i] = static_cast<float>(pcm[i]) / 32768.0f;
    std::lock_guard lock(clipsMutex_);
    return clips_.emplace(std::string(clip), std::move(wave)).first->second;
}

int MixerDevice::play(std::string_view clip, const VoiceStart& start) { return mixer_.play(samples(clip), start); }

void MixerDevice::preloadInBackground() {
    if (preload_.joinable()) return;
    preload_ = std::thread([this] {
        // The menus' theme first: it is the first thing the game plays.
        samples("music_calm");
        for (std::string_view name : SoundBank::names()) {
            if (quit_) return;
            samples(name);
        }
    });
}

}  // namespace hb
