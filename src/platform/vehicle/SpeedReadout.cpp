#include "platform/vehicle/SpeedReadout.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

namespace hb {

HB_REGISTER(SpeedReadout);

void SpeedReadout::describe(TypeBuilder<SpeedReadout>& t) {
    t.field("car", &SpeedReadout::car)
        .field("text", &SpeedReadout::text)
        .field("scale", &SpeedReadout::scale)
        .field("unit", &SpeedReadout::unit);
}

void SpeedReadout::onLateFrame() {
    const float speed = car->forwardSpeed() * scale;
    // Backing up shows "R" before the figure; a car all but still reads 0 without the flicker.
    const bool reverse = speed <= -1.0f;
    text->text = (reverse ? "R " : "") + formatF00(std::abs(speed)) + " " + unit;
}

}  // namespace hb
