#pragma once
#include <string>

#include "platform/audio/VoiceShape.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class AudioSystem;

/// A sound on a scene object. Play and stop are recorded in the AudioLog under the object's name. Without an
/// AudioSystem in the engine nothing sounds and nothing ends by itself. Game thread.
class AudioSource final : public Component {
    HB_COMPONENT(AudioSource)
public:
    /// A SoundBank clip: "click", "door_open", "siren", ...
    std::string clip;
    bool loop = false;
    /// 0..1.
    float volume = 1.0f;
    /// Plays once when its object is first active in a loaded scene.
    bool playOnAwake = false;
    /// Which of the player's volumes it follows: "effects", "ambience", "music" or "interface" (buttons, panels).
    std::string bus = "effects";
    /// Heard from where its object is (panned and fading with distance, muffled behind walls); else the same
    /// everywhere, as a HUD sound is.
    bool spatial = false;
    /// Metres: full level up to minDistance, gone at maxDistance (spatial sources).
    float minDistance = 1.0f;
    float maxDistance = 40.0f;
    /// The music steps back while it sounds (the alarm, the siren).
    bool ducksMusic = false;

    static void describe(TypeBuilder<AudioSource>& t);

    /// Starts the clip from its beginning (again, if it was playing). A disabled source or one on an inactive object
    /// does not play; an unknown clip logs an error and does not sound.
    void play();
    /// Stops it; recorded even when it was not playing.
    void stop();
    /// Sounding now: a loop until stopped, a one-shot until its end; never while inactive or disabled.
    bool isPlaying() const { return playing_; }

    /// What the voice's start fixes: its loop, bus and ducking.
    VoiceStart voiceStart() const;

    void onDetach() override;

private:
    friend class AudioSystem;
    /// Ends the sound without counting a stop (its end, deactivation, removal).
    void halt();

    bool playing_ = false;
    bool awakePlayed_ = false;
    float left_ = 0.0f;  // real seconds of a one-shot still to sound
    int voice_ = -1;
    AudioSystem* system_ = nullptr;
};

/// The bus of that name; an unknown name is the effects bus.
Bus busNamed(std::string_view name);

}  // namespace hb
