#pragma once
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class CarController;
class Text;

/// The driving UI's speedometer: writes the car's speed to a text every frame, in whole units ("42 km/h"; backing up
/// "R 9 km/h").
class SpeedReadout : public Behaviour {
    HB_COMPONENT(SpeedReadout)
public:
    Ref<CarController> car;
    Ref<Text> text;
    /// Units per m/s: 3.6 for km/h.
    float scale = 3.6f;
    std::string unit = "km/h";

    static void describe(TypeBuilder<SpeedReadout>& t);
    /// Writes the speed after the car has moved this frame.
    void onLateFrame() override;
};

}  // namespace hb
