#pragma once
#include <string>
#include <vector>

#include "platform/render/DrawPlanner.h"
#include "platform/render/FrameSlots.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/WorldThread.h"
#include "platform/render/WorldThreadChoice.h"

namespace hb {

/// Draws RenderFrames through a backend: plans each pass (DrawPlanner), fills the frame slots' pictures (FrameSlots)
/// and shows them with their UI. With a world thread the world of a frame is drawn there while the window shows the
/// frame before, which reaches the screen a frame later than it would; a frame without a world on show yet (the
/// first, the menus) waits for its own. Game thread.
class FrameRenderer {
public:
    /// `glossy` by material layer (glossyLayers).
    FrameRenderer(RenderBackend& backend, std::vector<bool> glossy);
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    ~FrameRenderer() { stop(); }

    /// Sets the backend's world side up, on a thread of its own when `choice` says so and the backend can make one
    /// (else on this thread); says in the log which way it went. False with `error` when the backend refuses.
    bool start(const WorldThreadChoice& choice, std::string& error);
    /// True when the world is drawn on a thread of its own.
    bool threaded() const { return world_.running(); }
    void draw(RenderFrame frame);
    /// Waits for the world, takes the backend's world side down and ends the thread.
    void stop();
    const ShownFrame& shown() const { return slots_.shown(); }

private:
    /// The world's passes of `frame` into `targets`, on the world's side.
    void drawWorld(const RenderFrame& frame, const FrameTargets& targets);

    RenderBackend& backend_;
    DrawPlanner planner_;
    FrameSlots slots_;
    WorldThread world_;
    bool started_ = false;
    // The frame the world thread draws; only the world thread touches it between submit and wait.
    RenderFrame drawing_;
    FrameTargets drawingTargets_;
};

}  // namespace hb
