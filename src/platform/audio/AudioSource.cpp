/*
 * Starts, restarts and ends one sound for a scene object and keeps the log's count of sounding
 * sources in step with it. play() hands the voice to the current audio system, which counts down
 * left_ and calls halt() when a one-shot runs out. Endings pass through halt(), while stop() also
 * records a stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace hb {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("bus", &AudioSource::bus)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("ducksMusic", &AudioSource::ducksMusic)
        .handler("Play", &AudioSource::play)
        .handler("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    const std::string& name = object().name();
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source ('" + name + "')");
        return;
    }
    AudioLog::played(name);
    const float length = SoundBank::seconds(clip);
    if (length < 0.0f) {
        Log::error("AudioSource '" + name + "': no clip named '" + clip + "'");
        halt();
        return;
    }
    AudioSystem* system = AudioSystem::current();
    // A restart silences the old voice on the system that started it and skips the +1, because
    // halt() gives back a single -1 however often the clip was restarted.
    if (playing_) {
        if (system_) system_->device().stop(voice_);
    } else {
        AudioLog::sounding(name, +1);
        playing_ = true;
    }
    // The old system must drop its pointer before system_ is replaced, as halt() untracks only
    // from the system stored last.
    if (system_ && system_ != system) system_->untrack(*this);
    system_ = system;
    left_ = length;
    voice_ = system ? system->start(*this) : -1;
}

void AudioSource::stop() {
    AudioLog::stopped(object().name());
    halt();
}

// Does nothing when already silent, so stop(), onDetach() and the audio system can call it in any
// order.
void AudioSource::halt() {
    if (!playing_) return;
    if (system_) {
        system_->device().stop(voice_);
        system_->untrack(*this);
    }
    AudioLog::sounding(object().name(), -1);
    playing_ = false;
    voice_ = -1;
    system_ = nullptr;
}

void AudioSource::onDetach() { halt(); }

VoiceStart AudioSource::voiceStart() const {
    VoiceStart start;
    start.loop = loop;
    start.bus = busNamed(bus);
    start.ducksMusic = ducksMusic;
    start.shape.gain = volume;
    return start;
}

Bus busNamed(std::string_view name) {
    if (name == "ambience") return Bus::Ambience;
    if (name == "music") return Bus::Music;
    if (name == "interface") return Bus::Interface;
    return Bus::Effects;
}

HB_REGISTER(AudioSource);

}  // namespace hb
