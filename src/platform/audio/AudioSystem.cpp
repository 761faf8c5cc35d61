/*
 * Runs the engine's sounds frame by frame on one device. Sources and driven voices are held as raw
 * pointers from their start until they untrack themselves; each late frame moves the listener to
 * the main camera, ends or reshapes those sounds, wakes waiting sources, updates the music and
 * lets the device advance. Spatial sources and one-shots are both placed by shapeAt(), so they
 * share the same distance and wall rules.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/DrivenVoice.h"
#include "platform/audio/SolidRay.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace hb {
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

// Both lists are copied because halt() and stop() untrack, erasing from the list being walked.
// Ending the sounds here leaves no tracked source or voice pointing at a destroyed system.
AudioSystem::~AudioSystem() {
    const auto left = sounding_;
    for (AudioSource* s : left) s->halt();
    const auto voices = driven_;
    for (DrivenVoice* v : voices) v->stop();
}

AudioSystem* AudioSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<AudioSystem>() : nullptr;
}

void AudioSystem::setVolumes(const Volumes& volumes) {
    volumes_ = volumes;
    sendVolumes();
}

void AudioSystem::windowFocus(bool focused) {
    background_ = !focused;
    sendVolumes();
}

// Only a copy is muted: with master at 0.8 the device gets 0 in the background and 0.8 again on
// focus. A change of muteWhenUnfocused reaches the device at the next call.
void AudioSystem::sendVolumes() {
    Volumes heard = volumes_;
    if (background_ && muteWhenUnfocused) heard.master = 0.0f;
    device_->setVolumes(heard);
}

int AudioSystem::start(AudioSource& source) {
    VoiceStart start = source.voiceStart();
    start.shape = shapeOf(source);
    track(source);
    return device_->play(source.clip, start);
}

void AudioSystem::track(AudioSource& source) {
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.push_back(&source);
}

void AudioSystem::untrack(AudioSource& source) { std::erase(sounding_, &source); }

void AudioSystem::track(DrivenVoice& voice) {
    if (std::find(driven_.begin(), driven_.end(), &voice) == driven_.end()) driven_.push_back(&voice);
}

void AudioSystem::untrack(DrivenVoice& voice) { std::erase(driven_, &voice); }

// The sound is placed once and not tracked, so it does not follow a moving listener. Gains
// multiply: a start gain of 0.5 where the place gives 0.4 plays at 0.2. The play is logged even
// out of earshot.
void AudioSystem::playAt(std::string_view clip, const glm::vec3& at, const Rolloff& rolloff, const VoiceStart& start,
                         std::string_view name, const SceneObject* self) {
    AudioLog::played(name);
    VoiceStart placed = start;
    const VoiceShape where = shapeAt(at, rolloff, self);
    placed.shape.gain *= where.gain;
    placed.shape.pan = where.pan;
    placed.shape.muffle = where.muffle;
    // Out of earshot: nothing to mix.
    if (placed.shape.gain > 0.0f) device_->play(clip, placed);
}

VoiceShape AudioSystem::shapeAt(const glm::vec3& at, const Rolloff& rolloff, const SceneObject* self) const {
    VoiceShape shape = placeSound(listener_, at, rolloff);
    // The walls cost a ray or more: none for a sound out of earshot or a device that plays nothing.
    if (shape.gain > 0.0f && !device_->deaf() && blocked(at, self)) shape.muffle = 1.0f;
    return shape;
}

bool AudioSystem::blocked(const glm::vec3& at, const SceneObject* self) const {
    const glm::vec3 to = at - listener_.position;
    const float distance = glm::length(to);
    // The distance test comes first so that a sound right at the ears causes no division by zero.
    return distance > 0.05f && castPast(listener_.position, to / distance, distance, self, listenerBody_).has_value();
}

VoiceShape AudioSystem::shapeOf(const AudioSource& source) const {
    VoiceShape shape;
    if (source.spatial)
        shape = shapeAt(source.transform().position(), {source.minDistance, source.maxDistance}, &source.object());
    shape.gain *= source.volume;
    return shape;
}

void AudioSystem::hearFromCamera() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Transform& t = camera->transform();
    listener_ = {t.position(), t.right(), t.forward()};
    const SceneObject* body = &camera->object();
    while (body->parent()) body = body->parent();
    listenerBody_ = body;
}

void AudioSystem::lateFrame(float) {
    const float real = Time::realFrameTime;
    // The listener moves first, so that the shapes below use this frame's camera.
    hearFromCamera();
    const auto now = sounding_;
    for (AudioSource* s : now) {
        if (!s->isActiveAndEnabled()) {
            s->halt();
            continue;
        }
        if (s->spatial) device_->shape(s->voice_, shapeOf(*s));
        if (s->loop) continue;
        s->left_ -= real;
        if (s->left_ <= 0.0f) s->halt();
    }
    const auto voices = driven_;
    for (DrivenVoice* v : voices)
        if (v->owner_ && !v->owner_->isActiveAndEnabled()) v->stop();
    if (!awaiting_.empty()) wake(awaiting_);
    music_.update(real);
    device_->advance(real);
}

// Plays what can play now and leaves only the inactive sources in candidates; objects that are
// gone, have no source or have already woken drop out. awakePlayed_ keeps a source from waking
// again when it is later disabled and enabled.
void AudioSystem::wake(std::vector<ObjectRef>& candidates) {
    std::vector<ObjectRef> still;
    for (const ObjectRef& ref : candidates) {
        SceneObject* o = ref.get();
        auto* s = o ? o->component<AudioSource>() : nullptr;
        if (!s || s->awakePlayed_) continue;
        if (!s->isActiveAndEnabled()) {
            still.push_back(ref);
            continue;
        }
        s->awakePlayed_ = true;
        s->play();
    }
    candidates = std::move(still);
}

void AudioSystem::sceneUnloading(Scene&) {
    // Counts run from the load: plays in the new scene's onCreate and onStart count, the old scene's do not.
    AudioLog::reset();
    awaiting_.clear();
    // It points into the scene being unloaded; the next late frame with a main camera sets it
    // again.
    listenerBody_ = nullptr;
}

void AudioSystem::sceneLoaded(Scene& scene) {
    std::vector<ObjectRef> found;
    for (const auto& o : scene.objects())
        if (const auto* s = o->component<AudioSource>(); s && s->playOnAwake && !s->awakePlayed_) found.emplace_back(o.get());
    // Active sources sound at once; wake() leaves the inactive ones in found, and lateFrame()
    // tries them again each frame.
    wake(found);
    awaiting_ = std::move(found);
    music_.sceneLoaded(scene);
}

}  // namespace hb
