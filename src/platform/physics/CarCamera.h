#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A chase camera: stays `distance` m behind and `height` m above its target, easing after it (`smoothing` per
/// second; 0 snaps) and looking at a point `lookHeight` m above the target. Follows in onLateFrame, in game time,
/// so it stands still while the game is paused.
class CarCamera : public Behaviour {
    HB_COMPONENT(CarCamera)
public:
    ObjectRef target;
    float distance = 6.0f;
    float height = 2.5f;
    float smoothing = 5.0f;
    float lookHeight = 1.0f;

    static void describe(TypeBuilder<CarCamera>& t);
    void onLateFrame() override;
    /// Jumps straight to the resting place behind the target.
    void snap();

private:
    glm::vec3 restingPlace(const SceneObject& target) const;
    bool placed_ = false;
};

}  // namespace hb
