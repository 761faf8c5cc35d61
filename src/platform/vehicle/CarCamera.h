#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A chase camera: rests `distance` m behind and `height` m above its target and eases after it (`smoothing` per
/// second; 0 snaps), never falling more than `maxLag` m from that resting place. It looks at a point `lookHeight` m
/// above the target, carried ahead to where the car will be in `lookAhead` seconds, round the curve it is driving.
/// Keeps its own place in the world, so it lags even as a child of the car. Follows in onLateFrame, in game time, so it
/// stands still while the game is paused. A wall, hedge or house between the car and that place pulls the camera in
/// in front of it, so the car is never hidden behind what it backs against.
class CarCamera : public Behaviour {
    HB_COMPONENT(CarCamera)
public:
    ObjectRef target;
    float distance = 6.0f;
    float height = 2.5f;
    float smoothing = 5.0f;
    float lookHeight = 1.0f;
    float maxLag = 1.5f;          // m
    float lookAhead = 0.4f;       // s
    float maxLookAhead = 6.0f;    // m

    static void describe(TypeBuilder<CarCamera>& t);
    void onLateFrame() override;
    /// Jumps straight to the resting place behind the target.
    void snap();
    /// Where the camera would rest behind the target as it stands now (world).
    glm::vec3 restingPlace() const;

private:
    glm::vec3 restingPlace(const SceneObject& target) const;
    glm::vec3 lookPoint(const SceneObject& target) const;
    /// `place` moved in towards the car to just short of the first solid thing between them.
    glm::vec3 clearOf(const SceneObject& target, const glm::vec3& place) const;
    bool placed_ = false;
    glm::vec3 place_{0.0f};   // world, kept apart from the parent's motion
    float lastYaw_ = 0.0f;
    glm::vec3 lastTarget_{0.0f};
    float yawRate_ = 0.0f;    // rad/s, eased
    float speed_ = 0.0f;      // m/s over the ground, eased
};

}  // namespace hb
