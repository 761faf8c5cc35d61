/*
 * Ends and starts sounds as frames and scenes pass. `sounding_` holds plain pointers to playing
 * sources, which come and go through track() and untrack(); `awaiting_` holds references to
 * play-on-awake sources that were inactive at load. lateFrame() ends sounds before it retries the
 * waiting ones, so a sound woken there loses no time in its first frame.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace hb {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() {
    // halt() erases the source from `sounding_`, so the loop walks a copy. It also clears the
    // source's pointer to this system while the device still exists.
    const auto left = sounding_;
    for (AudioSource* s : left) s->halt();
}

AudioSystem* AudioSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<AudioSystem>() : nullptr;
}

void AudioSystem::track(AudioSource& source) {
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.push_back(&source);
}

void AudioSystem::untrack(AudioSource& source) { std::erase(sounding_, &source); }

void AudioSystem::lateFrame(float) {
    const float real = Time::realFrameTime;
    const auto now = sounding_;
    for (AudioSource* s : now) {
        if (!s->isActiveAndEnabled()) {
            s->halt();
            continue;
        }
        if (s->loop) continue;
        // A 0.06 s clip at 1/60 s per frame ends on the fourth call.
        s->left_ -= real;
        if (s->left_ <= 0.0f) s->halt();
    }
    if (!awaiting_.empty()) wake(awaiting_);
}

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
}

void AudioSystem::sceneLoaded(Scene& scene) {
    std::vector<ObjectRef> found;
    for (const auto& o : scene.objects())
        if (const auto* s = o->component<AudioSource>(); s && s->playOnAwake && !s->awakePlayed_) found.emplace_back(o.get());
    // wake() cuts the list down to the sources still inactive; those are the ones left to wait.
    wake(found);
    awaiting_ = std::move(found);
}

}  // namespace hb
