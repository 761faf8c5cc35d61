/*
 * Ties one device voice to the audio system that was current at its start: a non-null system_
 * means started, and the voice stays tracked there until stop() clears it.
 */
#include "platform/audio/DrivenVoice.h"

#include "platform/audio/AudioSystem.h"

namespace hb {

void DrivenVoice::start(std::string_view clip, const VoiceStart& start) {
    stop();
    system_ = AudioSystem::current();
    if (!system_) return;
    voice_ = system_->device().play(clip, start);
    system_->track(*this);
}

void DrivenVoice::shape(const VoiceShape& shape) {
    if (system_) system_->device().shape(voice_, shape);
}

void DrivenVoice::stop() {
    if (!system_) return;
    system_->device().stop(voice_);
    system_->untrack(*this);
    system_ = nullptr;
    voice_ = -1;
}

}  // namespace hb
