/*
 * Guards the renderer's two sides: a call compares its thread with the one recorded for its side,
 * then forwards to the matching hook. The window's thread is recorded at construction; startWorld
 * records the world's and stopWorld clears it, so the other world calls pass only between those
 * two.
 */
#include "platform/render/RenderBackend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace hb {
namespace {

// Abort runs no destructors, so the line is written out before it.
[[noreturn]] void wrongThread(const char* call, const char* side) {
    const std::string line = std::string("housebreak: the renderer's ") + call + " was called off the " + side + " thread";
    Log::error(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
}

}  // namespace

void RenderBackend::checkWindowThread(const char* call) const {
    if (std::this_thread::get_id() != windowThread_) wrongThread(call, "window's");
}

void RenderBackend::checkWorldThread(const char* call) const {
    if (std::this_thread::get_id() != worldThread_) wrongThread(call, "world's");
}

std::string RenderBackend::driverName() const {
    checkWindowThread("driverName");
    return onDriverName();
}

bool RenderBackend::prepareWorldThread(std::string& why) {
    checkWindowThread("prepareWorldThread");
    return onPrepareWorldThread(why);
}

bool RenderBackend::startWorld(std::string& error) {
    // Recorded before the hook runs, so a backend can already pass checkWorldThread while it sets
    // up.
    worldThread_ = std::this_thread::get_id();
    return onStartWorld(error);
}

void RenderBackend::stopWorld() {
    checkWorldThread("stopWorld");
    onStopWorld();
    // An empty id matches no running thread: later world calls abort until startWorld records one
    // again. Clearing comes last so that onStopWorld still passes the check.
    worldThread_ = {};
}

void RenderBackend::useBakedLight(std::shared_ptr<const BakedLight> light) {
    checkWorldThread("useBakedLight");
    onUseBakedLight(std::move(light));
}

void RenderBackend::drawShadows(const ShadowPlan& plan) {
    checkWorldThread("drawShadows");
    onDrawShadows(plan);
}

void RenderBackend::drawView(const ViewPlan& plan, const PictureSlot& into) {
    checkWorldThread("drawView");
    onDrawView(plan, into);
}

void RenderBackend::finishWorld() {
    checkWorldThread("finishWorld");
    onFinishWorld();
}

void RenderBackend::present(const ShownFrame& shown, int width, int height) {
    checkWindowThread("present");
    onPresent(shown, width, height);
}

}  // namespace hb
