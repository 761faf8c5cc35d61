#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// What the car's own CarController does, made visible: the `wheels` (front left, front right, rear left, rear right;
/// children of the car) sit on their springs, roll with the speed and turn with the steering; the `body` leans out of
/// curves and dips its nose under braking; the `brakeLights` glow while the brakes hold. Runs in onLateFrame, in game
/// time, so a paused car keeps its pose.
class CarLooks : public Behaviour {
    HB_COMPONENT(CarLooks)
public:
    std::vector<ObjectRef> wheels;
    ObjectRef body;
    std::vector<ObjectRef> brakeLights;
    float rollPerG = 5.0f;      // degrees of lean per g of sideways pull
    float pitchPerG = 4.0f;     // degrees of nose dip per g of braking
    float maxLean = 6.0f;       // degrees, either way
    float idleLightGlow = 0.25f;  // the tail lights' glow while not braking
    // Braking, the lights turn from their own deep red to this hot red and glow in full: glow alone saturates red.
    glm::vec3 brakeLightColor{1.0f, 0.42f, 0.3f};

    static void describe(TypeBuilder<CarLooks>& t);
    void onStart() override;
    void onLateFrame() override;

    /// The body's lean now, degrees: roll (positive lifts the car's left side) and pitch (positive dips the nose).
    float roll() const { return roll_; }
    float pitch() const { return pitch_; }

private:
    void poseWheels();
    void lean(float dt);
    void light();

    glm::quat bodyRest_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> tailColors_;  // each brake light's colour from the scene
    float lastSpeed_ = 0.0f;
    float lastYaw_ = 0.0f;
    bool measured_ = false;
    float roll_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace hb
