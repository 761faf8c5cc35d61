#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/ui/UiDrawList.h"

namespace hb {

class Engine;

/// Lays out the visible UI each frame and publishes its draw list (UiFrame) just before the renderer draws.
/// Install it before the renderer.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    void render() override;
    /// Appends the player notice showing now (PlayerNotice), if any.
    static void drawPlayerNotice(UiDrawList& list);

private:
    Engine& engine_;
};

}  // namespace hb
