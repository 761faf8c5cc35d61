#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace hb {

void AnimationSystem::sceneLoaded(Scene&) { scene_ = nullptr; }

void AnimationSystem::lateFrame(float gameDelta) {
    Scene& s = engine_.scene();
    // The list is rebuilt only when objects or components came or went (destroyed ones left before this frame).
    if (&s != scene_ || s.generation() != generation_) {
        animators_.clear();
        for (const auto& o : s.objects())
            for (const auto& c : o->components())
                if (auto* a = dynamic_cast<Animator*>(c.get())) animators_.push_back(a);
        scene_ = &s;
        generation_ = s.generation();
    }
    for (Animator* a : animators_)
        if (a->isActiveAndEnabled() && !a->object().destroyed()) a->advance(gameDelta);
}

}  // namespace hb
