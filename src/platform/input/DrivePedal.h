#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A pedal or steering button of the driving UI. While the player holds its object's Button (a finger or the mouse
/// down on it), its amounts join the car's intent on top of the keys, sticks and pads.
class DrivePedal : public Component {
    HB_COMPONENT(DrivePedal)
public:
    /// -1 full reverse .. 1 full ahead.
    float throttle = 0.0f;
    /// 0..1.
    float brake = 0.0f;
    /// -1 full left .. 1 full right.
    float steer = 0.0f;

    static void describe(TypeBuilder<DrivePedal>& t);
};

}  // namespace hb
