/*
 * Turns each RenderFrame into backend calls: shadows, camera pictures, the main view, then the
 * window. Without a world thread, draw begins, draws, finishes and presents a frame in one go.
 * With one, it first collects the world submitted last time, presents that and submits the new
 * one, so a frame's begin and finish usually fall in two successive draw calls.
 */
#include "platform/render/FrameRenderer.h"

#include "platform/core/Log.h"

namespace hb {

FrameRenderer::FrameRenderer(RenderBackend& backend, std::vector<bool> glossy) : backend_(backend), planner_(std::move(glossy)) {}

bool FrameRenderer::start(const WorldThreadChoice& choice, std::string& error) {
    WorldThreadChoice taken = choice;
    std::string why;
    if (taken.threaded && !backend_.prepareWorldThread(why)) taken = {false, why};
    Log::debug(taken.logLine());
    started_ = taken.threaded ? world_.start([this, &error] { return backend_.startWorld(error); }) : backend_.startWorld(error);
    return started_;
}

void FrameRenderer::drawWorld(const RenderFrame& frame, const FrameTargets& targets) {
    backend_.useBakedLight(frame.bakedLight);
    if (frame.refreshShadows) backend_.drawShadows(planner_.planShadows(frame.scene, frame.shadowFocus, frame.shadowForward));
    const bool baked = frame.bakedLight != nullptr;
    for (const auto& [slot, view] : targets.cameras) backend_.drawView(planner_.planView(frame.scene, view, baked), slot);
    if (targets.main) backend_.drawView(planner_.planView(frame.scene, *frame.mainView, baked), *targets.main);
}

void FrameRenderer::draw(RenderFrame frame) {
    if (!started_) return;
    // Collecting comes before anything else, because begin throws while the earlier frame is still
    // pending.
    if (world_.busy()) {
        world_.wait();
        slots_.finish();
    }
    // Copied out because the threaded path moves the frame away before its last present.
    const int w = frame.windowWidth, h = frame.windowHeight;
    if (!threaded()) {
        const FrameTargets targets = slots_.begin(frame);
        drawWorld(frame, targets);
        slots_.finish();
        backend_.present(slots_.shown(), w, h);
        return;
    }
    const bool showBefore = frame.mainView && slots_.shown().world;
    // The window's frame goes to the rasteriser first, so that its swap waits for it alone; the world thread sets
    // up the next frame's draws meanwhile.
    if (showBefore) backend_.present(slots_.shown(), w, h);
    drawingTargets_ = slots_.begin(frame);
    drawing_ = std::move(frame);
    world_.submit([this] {
        drawWorld(drawing_, drawingTargets_);
        // Shown from the window's context next: every pixel of it drawn first.
        backend_.finishWorld();
    });
    // The submitted world stays pending here; the next draw or stop finishes it.
    if (showBefore) return;
    world_.wait();
    slots_.finish();
    backend_.present(slots_.shown(), w, h);
}

void FrameRenderer::stop() {
    if (!started_) return;
    started_ = false;
    if (world_.running()) {
        world_.stop([this] { backend_.stopWorld(); });
        // A world submitted but never collected still holds its slots, so they are closed here.
        if (slots_.drawing()) slots_.finish();
    } else {
        backend_.stopWorld();
    }
}

}  // namespace hb
