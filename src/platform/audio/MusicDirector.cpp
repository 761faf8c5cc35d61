/*
 * Reduces the scene's theme and the alarm, chase and over flags to one mood, and the mood to a
 * target gain for each of four looping layers. The setters only record state; update() does the
 * fading, starting and stopping, so it has to run regularly for a change to be heard.
 * sceneLoaded() clears the flags, so a level's alarm or chase must be set after it.
 */
#include "platform/audio/MusicDirector.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/MusicTheme.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hb {
namespace {

// The music sits well under the effects: nothing it does may cover the alarm or a step.
constexpr float kBedLevel = 0.45f;
constexpr float kStingLevel = 0.7f;
constexpr float kFadeSeconds = 0.8f;

}  // namespace

MusicDirector* MusicDirector::current() {
    AudioSystem* audio = AudioSystem::current();
    return audio ? &audio->music() : nullptr;
}

void MusicDirector::setAlarm(bool running) { alarm_ = running; }

void MusicDirector::setChase(bool chasing) { chase_ = chasing; }

void MusicDirector::sting(Sting sting) {
    static constexpr std::string_view kClip[] = {"sting_win", "sting_caught", "sting_timeup"};
    // Set even without an audio system, so the mood is right either way; it holds until the next
    // scene load.
    over_ = true;
    if (AudioSystem* audio = AudioSystem::current()) {
        VoiceStart start;
        start.bus = Bus::Music;
        start.shape.gain = kStingLevel;
        // Played straight on the device rather than as a layer, so the fade that takes the bed
        // away leaves it alone. The enum's order must match kClip's.
        audio->device().play(kClip[static_cast<int>(sting)], start);
    }
}

// The order of the tests is the priority: the calm theme ignores all three flags, and in a level
// the end beats a chase, which beats the alarm.
MusicDirector::Mood MusicDirector::mood() const {
    if (theme_ == Theme::None) return Mood::Silent;
    if (theme_ == Theme::Calm) return Mood::Calm;
    if (over_) return Mood::Over;
    if (chase_) return Mood::Chase;
    return alarm_ ? Mood::Alarm : Mood::Tense;
}

std::array<float, 4> MusicDirector::wanted() const {
    switch (mood()) {
        case Mood::Calm: return {1.0f, 0.0f, 0.0f, 0.0f};
        case Mood::Tense: return {0.0f, 1.0f, 0.0f, 0.0f};
        case Mood::Alarm: return {0.0f, 1.0f, 0.8f, 0.0f};
        case Mood::Chase: return {0.0f, 1.0f, alarm_ ? 0.8f : 0.0f, 0.9f};
        case Mood::Silent:
        case Mood::Over: break;
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

void MusicDirector::sceneLoaded(Scene& scene) {
    alarm_ = chase_ = over_ = false;
    const MusicTheme* cue = scene.findFirst<MusicTheme>();
    theme_ = !cue ? Theme::None : cue->theme == "tense" ? Theme::Tense : Theme::Calm;
    if (cue && cue->theme != "tense" && cue->theme != "calm")
        Log::warning("MusicTheme: no theme named '" + cue->theme + "'; playing the calm one");
    // A fresh level starts its bed from the top, together with its layers.
    if (theme_ == Theme::Tense)
        for (std::size_t i = 1; i < layers_.size(); ++i) layers_[i].voice.stop();
}

void MusicDirector::update(float realDelta) {
    const auto want = wanted();
    // An exponential approach, so the fade's pace does not hang on the frame rate: 0.8 s covers
    // about 63% of the way, however many updates it is cut into.
    const float step = 1.0f - std::exp(-realDelta / kFadeSeconds);
    const bool tenseWanted = want[1] > 0.0f;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        l.gain += (want[i] - l.gain) * step;
        // The tense layers run together while the bed is wanted, silent or not, so they stay in step.
        const bool keep = i == 0 ? want[0] > 0.0f : tenseWanted;
        if (keep && !l.voice.started()) {
            VoiceStart start;
            start.loop = true;
            start.bus = Bus::Music;
            start.shape.gain = 0.0f;
            l.voice.start(l.clip, start);
        }
        // The approach never quite reaches zero, so a small threshold ends it: from full gain that
        // takes about 5 s.
        if (!keep && l.gain < 0.002f) {
            l.voice.stop();
            l.gain = 0.0f;
        }
        VoiceShape shape;
        shape.gain = l.gain * kBedLevel;
        l.voice.shape(shape);
    }
}

}  // namespace hb
