#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicDirector.h"
#include "platform/audio/Spatial.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/ObjectRef.h"

namespace hb {

class AudioSource;
class DrivenVoice;
class SceneObject;

/// Plays audio sources on a device and keeps their state: one-shots end after their clip's length in real time
/// (sound ignores the time scale), sources on objects that go inactive or get disabled fall silent, play-on-awake
/// sources start when first active. The listener is the main camera: each frame spatial sources are placed (pan,
/// distance, a wall between) from where it stands. Holds the music. Resets the AudioLog's counts as a scene load
/// begins.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    /// The audio system of the current engine, or nullptr.
    static AudioSystem* current();
    AudioDevice& device() { return *device_; }
    const Listener& listener() const { return listener_; }
    /// The camera's topmost parent (the player, the car): not a wall between the ears and a sound.
    const SceneObject* listenerBody() const { return listenerBody_; }
    MusicDirector& music() { return music_; }

    /// The player's volumes, on every voice at once.
    void setVolumes(const Volumes& volumes);
    /// The player's setting: silence while the window is in the background.
    static inline bool muteWhenUnfocused = false;
    /// The window lost (false) or got back the focus: the sound card goes silent meanwhile if the player wants it;
    /// the volumes stay his.
    void windowFocus(bool focused);
    const Volumes& volumes() const { return volumes_; }

private:
    void sendVolumes();
    bool background_ = false;

public:

    /// A one-shot heard from `at` (a footstep, a thump), recorded in the AudioLog as a play on `name`. `self` (and its
    /// children) does not count as a wall in its own way.
    void playAt(std::string_view clip, const glm::vec3& at, const Rolloff& rolloff, const VoiceStart& start,
                std::string_view name, const SceneObject* self);
    /// The shape of a sound at `at` for the listener now: placed, and muffled when something solid stands between.
    VoiceShape shapeAt(const glm::vec3& at, const Rolloff& rolloff, const SceneObject* self) const;

    void lateFrame(float gameDelta) override;
    void sceneUnloading(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;

    // The sources' and driven voices' bookkeeping.
    int start(AudioSource& source);
    void track(AudioSource& source);
    void untrack(AudioSource& source);
    void track(DrivenVoice& voice);
    void untrack(DrivenVoice& voice);

private:
    void wake(std::vector<ObjectRef>& candidates);
    void hearFromCamera();
    /// Whether something solid stands between the listener and `at`.
    bool blocked(const glm::vec3& at, const SceneObject* self) const;
    VoiceShape shapeOf(const AudioSource& source) const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sounding_;
    std::vector<DrivenVoice*> driven_;
    std::vector<ObjectRef> awaiting_;  // objects with a play-on-awake source not yet active
    Listener listener_;
    const SceneObject* listenerBody_ = nullptr;  // the camera's topmost parent: the player, the car
    Volumes volumes_;
    MusicDirector music_;
};

}  // namespace hb
