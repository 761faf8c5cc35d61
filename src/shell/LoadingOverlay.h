#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"

namespace hb {

/// The loading screen over the level selection: once shown, its bar fills over FillSeconds of real time and the
/// level that was asked for loads when the bar is full. The load itself is one step, so the bar moves before it,
/// while the screen is up, and its last picture stays on screen while the level is built. Game thread.
class LoadingOverlay : public Behaviour {
    HB_COMPONENT(LoadingOverlay)
public:
    /// The progress bar.
    Ref<Slider> Bar;
    /// Real seconds from empty to full (any time scale).
    float FillSeconds = 0.6f;

    static void describe(TypeBuilder<LoadingOverlay>& t);

    void onCreate() override;
    void onFrame() override;

    /// 0 when shown .. 1 when full.
    float progress() const { return progress_; }

private:
    void holdLoads();
    void showProgress();

    float progress_ = 0.0f;
};

}  // namespace hb
