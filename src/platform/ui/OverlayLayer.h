#pragma once
#include <memory>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/ui/UiDrawList.h"

namespace hb {

/// Something shown over every canvas that sees the player's input before the game's UI does (the ads).
/// Game thread.
class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    /// Appends what the layer shows to the frame's draw list (top-left pixel space), after the canvases.
    virtual void draw(UiDrawList& out) = 0;
    /// Offers one device event; true when the layer took it, and nothing beneath it sees it.
    virtual bool offer(const InputEvent& event) = 0;
};

/// The layers over the UI, bottom first. The UI system draws them after the canvases; the input system offers each
/// event to the topmost first.
class OverlayLayers {
public:
    void add(std::shared_ptr<OverlayLayer> layer) { layers_.push_back(std::move(layer)); }
    void draw(UiDrawList& out) const {
        for (const auto& l : layers_) l->draw(out);
    }
    bool offer(const InputEvent& event) const {
        for (auto l = layers_.rbegin(); l != layers_.rend(); ++l)
            if ((*l)->offer(event)) return true;
        return false;
    }

private:
    std::vector<std::shared_ptr<OverlayLayer>> layers_;
};

}  // namespace hb
