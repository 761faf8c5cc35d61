#pragma once
#include <string_view>

#include "platform/audio/VoiceShape.h"

namespace hb {

class AudioSystem;
class Component;

/// A voice that a component shapes by hand every frame (an engine's revs, a bed of ambience, a layer of music). It
/// falls silent by itself when its owner goes inactive, gets disabled or goes away. Game thread.
class DrivenVoice {
public:
    explicit DrivenVoice(const Component* owner = nullptr) : owner_(owner) {}
    ~DrivenVoice() { stop(); }
    DrivenVoice(const DrivenVoice&) = delete;
    DrivenVoice& operator=(const DrivenVoice&) = delete;

    /// Starts `clip` on the current engine's audio system (again from its start if it sounded); nothing without one.
    void start(std::string_view clip, const VoiceStart& start);
    void shape(const VoiceShape& shape);
    void stop();
    /// Started and not stopped since (a one-shot counts until stopped: its end is the mixer's business).
    bool started() const { return system_ != nullptr; }

private:
    friend class AudioSystem;
    const Component* owner_;
    AudioSystem* system_ = nullptr;
    int voice_ = -1;
};

}  // namespace hb
