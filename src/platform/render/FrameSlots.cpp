/*
 * Flips each target between two pictures, so that drawing goes into the one not on show. begin
 * picks the pictures and takes the UI out of the frame; finish makes both visible together.
 */
#include "platform/render/FrameSlots.h"

#include <stdexcept>

namespace hb {

FrameTargets FrameSlots::begin(RenderFrame& frame) {
    if (pending_) throw std::logic_error("a frame began before the one before it was drawn");
    Pending p;
    if (frame.mainView) p.targets.main = PictureSlot{"", 1 - mainShowing_, frame.width, frame.height};
    for (const auto& [name, view] : frame.cameraViews) {
        const auto on = shown_.cameras.find(name);
        if (on != shown_.cameras.end() && !frame.refreshCameraPictures) continue;
        // A target never drawn starts at 0; after that 1 - index alternates 1, 0, 1.
        const int index = on == shown_.cameras.end() ? 0 : 1 - on->second.index;
        p.targets.cameras.emplace_back(PictureSlot{name, index, kCameraPictureSize, kCameraPictureSize}, view);
    }
    p.smoothEdges = frame.smoothEdges;
    p.ui = std::move(frame.ui);
    FrameTargets targets = p.targets;
    pending_ = std::move(p);
    return targets;
}

void FrameSlots::finish() {
    if (!pending_) throw std::logic_error("a frame finished that never began");
    Pending& p = *pending_;
    shown_.world = p.targets.main;
    if (p.targets.main) mainShowing_ = p.targets.main->index;
    shown_.smoothEdges = p.smoothEdges;
    // Targets this frame skipped keep their earlier picture on show.
    for (const auto& [slot, view] : p.targets.cameras) shown_.cameras.insert_or_assign(slot.target, slot);
    shown_.ui = std::move(p.ui);
    pending_.reset();
}

}  // namespace hb
