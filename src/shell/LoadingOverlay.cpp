/*
 * Delays a queued scene load until a timed bar is full. onCreate() registers the hold, onFrame()
 * advances progress_, and the hold ends once that reaches 1.
 */
#include "shell/LoadingOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace hb {

void LoadingOverlay::describe(TypeBuilder<LoadingOverlay>& t) {
    t.field("Bar", &LoadingOverlay::Bar).field("FillSeconds", &LoadingOverlay::FillSeconds);
}
HB_REGISTER(LoadingOverlay);

void LoadingOverlay::onCreate() {
    progress_ = 0.0f;
    holdLoads();
    showProgress();
}

void LoadingOverlay::holdLoads() {
    // Weak: a hidden or vanished overlay never keeps a level from loading.
    Ref<LoadingOverlay> self(&object());
    Engine::current().scenes().holdLoadsWhile([self] {
        const LoadingOverlay* overlay = self.component();
        return overlay && overlay->isActiveAndEnabled() && overlay->progress_ < 1.0f;
    });
}

void LoadingOverlay::onFrame() {
    // With FillSeconds 0.6, a frame of 0.03 s adds 0.05. Zero or less fills the bar at once, which
    // also avoids dividing by zero.
    progress_ = FillSeconds > 0.0f ? std::min(1.0f, progress_ + Time::realFrameTime / FillSeconds) : 1.0f;
    showProgress();
}

void LoadingOverlay::showProgress() {
    Slider& bar = *Bar;
    bar.setValue(bar.minValue + progress_ * (bar.maxValue - bar.minValue));
}

}  // namespace hb
