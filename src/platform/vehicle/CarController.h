#pragma once
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsDriver.h"

namespace hb {

/// The drivable car: its object's BoxCollider becomes a rigid body on four ray-cast wheels, driven from
/// Intents::drive(). The centre of mass sits low and the wheels resist roll, so kerbs don't tip it. Wheels are placed
/// from the box: front two steer, rear two drive. The object's origin follows the body; moving the object from
/// outside (a scene tool) puts the car there at rest. A disabled controller holds the car on its brakes.
/// Where one wheel is, in the car object's own frame: its centre on the spring as it stands, and its turn (steering
/// about up, then rolling about the axle, x).
struct WheelPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class CarController final : public Behaviour, public PhysicsDriver {
    HB_COMPONENT(CarController)
public:
    float mass = 1200.0f;               // kg
    float engineForce = 5000.0f;        // N, at full throttle, shared by the rear wheels
    float brakeForce = 12000.0f;        // N, at full brake, shared by all wheels
    float engineBraking = 2800.0f;      // N holding the car back while neither throttle nor brake is pressed
    float handbrakeForce = 9000.0f;     // N, at full handbrake, on the rear wheels alone
    float maxSteerAngle = 32.0f;        // degrees, front wheels at full lock
    float maxSpeed = 22.0f;             // m/s forward; backwards a quarter of it
    float wheelRadius = 0.35f;          // m
    float suspensionLength = 0.25f;     // m, spring at rest
    float suspensionStiffness = 35.0f;  // per kg of car (Bullet's convention)

    CarController();
    ~CarController() override;
    static void describe(TypeBuilder<CarController>& t);

    void beforeStep(PhysicsWorld& world, float step) override;
    void afterStep(PhysicsWorld& world) override;
    void onDetach() override;

    /// Speed along the car's forward axis, m/s (negative when backing).
    float forwardSpeed() const;
    /// Wheels touching the ground after the last step.
    int wheelsOnGround() const;
    /// Wheels front left, front right, rear left, rear right; 0 before the first physics step.
    int wheelCount() const;
    /// A wheel's pose after the last step, `i` < wheelCount().
    WheelPose wheelPose(int i) const;
    /// Front wheels' angle, radians; positive turns to the driver's right.
    float steeringAngle() const;
    /// Whether the brakes hold the car in this step (the brake pedal, or throttle against the way it rolls).
    bool braking() const { return braking_; }

private:
    struct Vehicle;
    bool build(PhysicsWorld& world);
    std::unique_ptr<Vehicle> vehicle_;
    bool failed_ = false;
    bool braking_ = false;
};

}  // namespace hb
