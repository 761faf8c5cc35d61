#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A chase camera: rests `distance` m behind and `height` m above its target and eases after it (`smoothing` per
/// second; 0 snaps), never falling more than `maxLag` m from that resting place. It looks at a point `lookHeight` m
/// above the target, carried ahead to where the car will be in `lookAhead` seconds, round the curve it is driving.
/// Keeps its own place in the world, so it lags even as a child of the car. Follows in onLateFrame, in game time, so it
/// stands still while the game is paused. A wall, hedge or house between the car and that place pulls the camera in
/// in front of it, so the car is never hidden behind what it backs against. After `lookBackAfter` seconds of backing
/// up faster than `lookBackSpeed` it swings round, eased over `swingTime`, to look the way the car backs (from in front
/// of it), and swings back once the car drives forward again: a driver backing up sees where he goes. Without the
/// player's camera motion it sits fixed behind.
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
    float lookBackAfter = 1.0f;   // s of steady reversing
    float lookBackSpeed = 1.0f;   // m/s: slower is standing, not backing or driving
    float swingTime = 0.8f;       // s, the swing round and back


    static void describe(TypeBuilder<CarCamera>& t);
    void onLateFrame() override;
    /// Jumps straight to the resting place behind the target, looking ahead.
    void snap();
    /// Where the camera would rest behind the target as it stands now (world); in front of it while looking back.
    glm::vec3 restingPlace() const;
    /// How far round it has swung: 0 looking ahead, 1 looking back.
    float lookingBack() const;

private:
    glm::vec3 restingPlace(const SceneObject& target) const;
    glm::vec3 lookPoint(const SceneObject& target) const;
    /// `place` moved in towards the car to just short of the first solid thing between them.
    glm::vec3 clearOf(const SceneObject& target, const glm::vec3& place) const;
    /// The way from the camera's resting place to the car, level: the car's heading turned by the swing.
    glm::vec3 viewHeading(const SceneObject& target) const;
    /// Counts steady reversing and moves the swing towards where it is due.
    void swing(float dt);
    bool placed_ = false;
    glm::vec3 place_{0.0f};   // world, kept apart from the parent's motion
    float lastYaw_ = 0.0f;
    glm::vec3 lastTarget_{0.0f};
    float yawRate_ = 0.0f;    // rad/s, eased
    float speed_ = 0.0f;      // m/s over the ground, eased
    float reversing_ = 0.0f;  // s of steady reversing so far
    bool lookBack_ = false;   // where the swing is heading
    float swing_ = 0.0f;      // 0 ahead .. 1 back, before easing
};

}  // namespace hb
