#pragma once
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/ui/FrameCounter.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/UiDrawList.h"

namespace hb {

class Engine;

/// Lays out the visible UI each frame, then the overlay layers over it, and publishes the draw list (UiFrame) just
/// before the renderer draws. Install it before the renderer.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine, std::shared_ptr<const OverlayLayers> overlays = nullptr)
        : engine_(engine), overlays_(std::move(overlays)) {}
    void render() override;
    /// A caption does not outlive its scene.
    void sceneUnloading(Scene& scene) override;
    /// Appends the player notice showing now (PlayerNotice), if any.
    static void drawPlayerNotice(UiDrawList& list);
    /// Appends the frame counter in the top left corner while the player has it on.
    void drawFrameCounter(UiDrawList& list) const;

private:
    Engine& engine_;
    std::shared_ptr<const OverlayLayers> overlays_;
    FrameCounter frames_;
};

}  // namespace hb
