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

void SpeedReadout::onLateFrame() { text->text = formatF00(std::abs(car->forwardSpeed()) * scale) + " " + unit; }

}  // namespace hb
