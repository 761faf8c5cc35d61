#pragma once
#include <array>
#include <string_view>

#include "platform/audio/DrivenVoice.h"

namespace hb {

class Scene;

/// Which music plays, following the game: the scene's MusicTheme picks the calm theme (menus) or the tense bed (a
/// level); in a level the alarm adds a ticking layer and a chase a driving one, in step with the bed; a sting (win,
/// caught, time up) ends the bed. The layers cross-fade over about a second and the music carries on across scene
/// loads that keep its theme. Owned by the AudioSystem; game thread.
class MusicDirector {
public:
    enum class Mood { Silent, Calm, Tense, Alarm, Chase, Over };
    enum class Sting { Win, Caught, TimeUp };

    /// The current engine's music, or nullptr without an audio system.
    static MusicDirector* current();

    /// The alarm is running (the countdown); reset by a scene load.
    void setAlarm(bool running);
    /// The police man is chasing the player; reset by a scene load.
    void setChase(bool chasing);
    /// Plays the sting and lets the level's music go.
    void sting(Sting sting);

    /// What the player hears now, as the layers are asked for (a fade may still be on its way).
    Mood mood() const;

    void sceneLoaded(Scene& scene);
    /// Moves the fades on by `realDelta` seconds.
    void update(float realDelta);

private:
    enum class Theme { None, Calm, Tense };
    struct Layer {
        std::string_view clip;
        DrivenVoice voice;
        float gain = 0.0f;
    };
    /// The gain each layer is heading for.
    std::array<float, 4> wanted() const;

    // The calm theme, then the tense bed and its two layers, which start together to stay in step.
    std::array<Layer, 4> layers_{{{"music_calm", DrivenVoice{}, 0.0f},
                                  {"music_tense", DrivenVoice{}, 0.0f},
                                  {"music_alarm", DrivenVoice{}, 0.0f},
                                  {"music_chase", DrivenVoice{}, 0.0f}}};
    Theme theme_ = Theme::None;
    bool alarm_ = false;
    bool chase_ = false;
    bool over_ = false;
};

}  // namespace hb
