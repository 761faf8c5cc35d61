/*
 * Turns every draw request into a Pass record in place of a picture. The hooks fill in a Pass and
 * hand it to add(), which appends it under the mutex that passes() and clear() also take, as world
 * and window calls may come from different threads.
 */
#include "platform/render/RecordingBackend.h"

namespace hb {

std::vector<RecordingBackend::Pass> RecordingBackend::passes() const {
    std::lock_guard lock(mutex_);
    return passes_;
}

void RecordingBackend::clear() {
    std::lock_guard lock(mutex_);
    passes_.clear();
}

void RecordingBackend::add(Pass pass) {
    // The hooks run on their caller's thread, so this id tells which thread asked for the pass.
    pass.thread = std::this_thread::get_id();
    std::lock_guard lock(mutex_);
    passes_.push_back(std::move(pass));
}

void RecordingBackend::onDrawShadows(const ShadowPlan& plan) {
    Pass p;
    p.kind = Pass::Kind::Shadows;
    // An invalid plan still leaves a Shadows pass, with no draws.
    if (plan.valid) p.draws = plan.draws;
    add(std::move(p));
}

void RecordingBackend::onDrawView(const ViewPlan& plan, const PictureSlot& into) {
    Pass p;
    p.kind = Pass::Kind::View;
    p.target = into;
    p.orthographic = plan.view.orthographic;
    p.draws = plan.draws();
    add(std::move(p));
}

void RecordingBackend::onPresent(const ShownFrame& shown, int, int) {
    Pass p;
    p.kind = Pass::Kind::Window;
    p.target = shown.world;
    for (const UiDrawItem& item : shown.ui) {
        ++p.uiItems[item.kind];
        // Two camera images with one picture on show count 2 in uiItems but add one name here.
        if (item.kind == UiDrawItem::Kind::CameraImage && shown.cameras.count(item.texture)) p.cameraImages.push_back(item.texture);
    }
    add(std::move(p));
}

}  // namespace hb
