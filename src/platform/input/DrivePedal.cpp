/*
 * Registers the pedal type for scenes and exposes its three amounts as fields.
 */
#include "platform/input/DrivePedal.h"

namespace hb {

HB_REGISTER(DrivePedal);

void DrivePedal::describe(TypeBuilder<DrivePedal>& t) {
    t.field("throttle", &DrivePedal::throttle).field("brake", &DrivePedal::brake).field("steer", &DrivePedal::steer);
}

}  // namespace hb
