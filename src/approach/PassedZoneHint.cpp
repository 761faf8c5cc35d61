/*
 * Compares the car's heading with the way to the zone every frame and writes one of two lines, the
 * scene's own wording being captured at start.
 */
#include "approach/PassedZoneHint.h"

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace hb {

HB_REGISTER(PassedZoneHint);

void PassedZoneHint::describe(TypeBuilder<PassedZoneHint>& t) {
    t.field("car", &PassedZoneHint::car)
        .field("zone", &PassedZoneHint::zone)
        .field("text", &PassedZoneHint::text)
        .field("passedText", &PassedZoneHint::passedText)
        .field("margin", &PassedZoneHint::margin);
}

void PassedZoneHint::onStart() { aheadText_ = text->text; }

void PassedZoneHint::onFrame() {
    SceneObject* driven = car.get();
    SceneObject* goal = zone.get();
    if (!driven || !goal) return;
    const glm::vec3 toGoal = goal->transform.position() - driven->transform.position();
    // Metres along the nose, negative behind: with `margin` 5, a zone 6 m straight back gives -6
    // and counts as passed.
    const bool passed = glm::dot(toGoal, driven->transform.forward()) < -margin;
    text->text = passed ? passedText : aheadText_;
}

}  // namespace hb
