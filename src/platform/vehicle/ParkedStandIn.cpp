/*
 * Checks each late frame whether `model` is switched on exactly while `original` is out of the
 * scene, and acts only when that does not hold. The pose is therefore copied once per parking, at
 * the switch, not every frame.
 */
#include "platform/vehicle/ParkedStandIn.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace hb {

HB_REGISTER(ParkedStandIn);

namespace {
// Looks at direct children only; with duplicates the first one wins.
SceneObject* childNamed(const SceneObject& parent, const std::string& name) {
    for (SceneObject* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}
}  // namespace

void ParkedStandIn::describe(TypeBuilder<ParkedStandIn>& t) {
    t.field("original", &ParkedStandIn::original).field("model", &ParkedStandIn::model);
}

void ParkedStandIn::onLateFrame() {
    SceneObject* car = original.get();
    SceneObject* look = model.get();
    if (!car || !look) return;
    const bool parked = !car->activeInScene();
    if (parked == look->activeSelf()) return;
    // Posed before it is switched on, so it appears already in place.
    if (parked) copyPose(*car, *look);
    look->setActive(parked);
    if (parked) Log::debug(object().name() + " stands where " + car->name() + " was parked");
}

void ParkedStandIn::copyPose(SceneObject& from, SceneObject& to) const {
    to.transform.setPosition(from.transform.position());
    to.transform.setRotation(from.transform.rotation());
    // The parts by name, so the wheels stand on their springs and the body keeps its lean as they were.
    for (SceneObject* part : to.children())
        if (SceneObject* same = childNamed(from, part->name())) {
            // Local poses count from the root placed above; a part without a namesake in the car
            // keeps its own.
            part->transform.setLocalPosition(same->transform.localPosition());
            part->transform.setLocalRotation(same->transform.localRotation());
        }
}

}  // namespace hb
