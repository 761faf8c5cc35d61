#include "platform/vehicle/CarController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Intents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxRay.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {

HB_REGISTER(CarController);

namespace {

/// Wheel rays that see past the car's own body and through triggers (a parking zone is not a road).
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject& c)
                : ClosestRayResultCallback(a, b), chassis(c) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != &chassis && o->hasContactResponse();
            }
            const btCollisionObject& chassis;
        } cb(from, to, chassis_);
        rayTestExactBoxes(world_, from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

/// The vehicle sits still while its body is out of the world (the car's object inactive), so no impulses pile up.
class CarVehicle : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld* world, btScalar step) override {
        if (getRigidBody()->getBroadphaseHandle()) btRaycastVehicle::updateAction(world, step);
    }
};

constexpr int kWheels = 4;
// rad/s the front wheels turn: towards a lock gently, so a tap of a key is a small correction; back to straight quickly,
// so a released key leaves the car going straight without a counter-steer.
constexpr float kSteerRate = 2.2f;
constexpr float kCentreRate = 6.0f;
constexpr float kGrip = 1.6f;           // the tyres' friction slip
constexpr float kHandbrakeGrip = 0.7f;  // the rear tyres' while the handbrake locks them

}  // namespace

struct CarController::Vehicle {
    Vehicle(btDiscreteDynamicsWorld& w, btRigidBody& b) : world(w), body(b), raycaster(w, b) {}
    ~Vehicle() {
        if (vehicle) world.removeVehicle(vehicle.get());
    }
    btDiscreteDynamicsWorld& world;
    btRigidBody& body;  // the BoxCollider's, owned by the physics world
    WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<CarVehicle> vehicle;
    glm::vec3 centerOfMass{0.0f};  // object space
    glm::vec3 placedAt{0.0f};      // the pose we last gave the object
    glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float steering = 0.0f;
};

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::describe(TypeBuilder<CarController>& t) {
    t.field("mass", &CarController::mass)
        .field("engineForce", &CarController::engineForce)
        .field("brakeForce", &CarController::brakeForce)
        .field("engineBraking", &CarController::engineBraking)
        .field("handbrakeForce", &CarController::handbrakeForce)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("wheelRadius", &CarController::wheelRadius)
        .field("suspensionLength", &CarController::suspensionLength)
        .field("suspensionStiffness", &CarController::suspensionStiffness);
}

void CarController::onDetach() { vehicle_.reset(); }

bool CarController::build(PhysicsWorld& world) {
    auto* box = object().component<BoxCollider>();
    if (!box) {
        Log::error(object().name() + ": CarController needs a BoxCollider for its body");
        failed_ = true;
        return false;
    }
    const ColliderShape s = box->scaledShape();
    const glm::vec3 c = s.center;
    const glm::vec3 h = s.halfExtents;
    // The weight sits at the floor of the body: low enough that a kerb or a hard turn doesn't roll it.
    const glm::vec3 com(c.x, c.y - h.y, c.z);
    btRigidBody* body = PhysicsBridge::makeDynamic(world, *box, mass, com);
    if (!body) return false;
    body->setDamping(0.02f, 0.3f);
    // A body that slides along a post or a wall rather than gripping it and climbing: street furniture bumps it off.
    body->setFriction(0.15f);
    body->setRestitution(0.2f);

    btDiscreteDynamicsWorld& dynamics = PhysicsBridge::dynamics(world);
    auto v = std::make_unique<Vehicle>(dynamics, *body);
    v->centerOfMass = com;
    v->vehicle = std::make_unique<CarVehicle>(v->tuning, body, &v->raycaster);
    v->vehicle->setCoordinateSystem(0, 1, 2);
    dynamics.addVehicle(v->vehicle.get());

    const float x = glm::max(0.1f, h.x - 0.2f);
    const float z = glm::max(0.2f, h.z - wheelRadius - 0.15f);
    const float y = 0.6f * wheelRadius;
    const btVector3 down(0.0f, -1.0f, 0.0f);
    const btVector3 axle(-1.0f, 0.0f, 0.0f);
    const btVector3 points[kWheels] = {{x, y, z}, {-x, y, z}, {x, y, -z}, {-x, y, -z}};
    for (int i = 0; i < kWheels; ++i) {
        btWheelInfo& w = v->vehicle->addWheel(points[i], down, axle, suspensionLength, wheelRadius, v->tuning, i < 2);
        w.m_suspensionStiffness = suspensionStiffness;
        w.m_wheelsDampingCompression = 0.3f * 2.0f * std::sqrt(suspensionStiffness);
        w.m_wheelsDampingRelaxation = 0.5f * 2.0f * std::sqrt(suspensionStiffness);
        w.m_frictionSlip = kGrip;
        w.m_rollInfluence = 0.05f;
        w.m_maxSuspensionForce = mass * 60.0f;
        w.m_maxSuspensionTravelCm = suspensionLength * 100.0f;
    }
    v->placedAt = transform().position();
    v->placedRotation = transform().rotation();
    vehicle_ = std::move(v);
    return true;
}

float CarController::forwardSpeed() const {
    return vehicle_ ? vehicle_->vehicle->getCurrentSpeedKmHour() / 3.6f : 0.0f;
}

int CarController::wheelCount() const { return vehicle_ ? vehicle_->vehicle->getNumWheels() : 0; }

WheelPose CarController::wheelPose(int i) const {
    const btWheelInfo& w = vehicle_->vehicle->getWheelInfo(i);
    const glm::vec3 mount = toGlm(w.m_chassisConnectionPointCS);
    const float spring = w.m_raycastInfo.m_suspensionLength;
    // Bullet rolls a wheel rolling forward by a growing m_rotation about its axle; the axle is -x, so +x here.
    const glm::quat turn = glm::angleAxis(w.m_steering, glm::vec3(0.0f, 1.0f, 0.0f)) *
                           glm::angleAxis(w.m_rotation, glm::vec3(1.0f, 0.0f, 0.0f));
    return {vehicle_->centerOfMass + mount + glm::vec3(0.0f, -spring, 0.0f), turn};
}

float CarController::steeringAngle() const { return vehicle_ ? -vehicle_->steering : 0.0f; }

int CarController::wheelsOnGround() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->vehicle->getNumWheels(); ++i)
        if (vehicle_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

void CarController::beforeStep(PhysicsWorld& world, float step) {
    if (!vehicle_ && (failed_ || !build(world))) return;
    Vehicle& v = *vehicle_;
    const Transform& t = transform();

    // Put somewhere by a tool or the game: the car is there, at rest.
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (glm::distance(position, v.placedAt) > 1e-4f || std::abs(glm::dot(rotation, v.placedRotation)) < 0.99999f) {
        v.body.setWorldTransform(toBt(rotation, position + rotation * v.centerOfMass));
        v.body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        v.body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        v.body.clearForces();
        v.vehicle->resetSuspension();
        v.world.updateSingleAabb(&v.body);
        v.placedAt = position;
        v.placedRotation = rotation;
    }

    const DriveIntent in = enabled ? Intents::drive() : DriveIntent{0.0f, 1.0f, 0.0f};
    const float speed = forwardSpeed();
    const float throttle = glm::clamp(in.throttle, -1.0f, 1.0f);
    const float handbrake = glm::clamp(in.handbrake, 0.0f, 1.0f);
    float engine = 0.0f;
    float brake = glm::clamp(in.brake, 0.0f, 1.0f) * brakeForce;
    if (throttle > 0.0f) {
        if (speed < -0.5f) brake = glm::max(brake, throttle * brakeForce);
        else if (speed < maxSpeed) engine = throttle * engineForce;
    } else if (throttle < 0.0f) {
        if (speed > 0.5f) brake = glm::max(brake, -throttle * brakeForce);
        else if (speed > -0.25f * maxSpeed) engine = throttle * engineForce * 0.6f;
    }
    braking_ = (brake > 0.0f || handbrake > 0.0f) && enabled;
    // Let go of the pedals, the engine holds the car back, as an arcade car slows when the key is released.
    if (brake == 0.0f && throttle == 0.0f) brake = engineBraking;

    // Full lock at walking pace, less at speed, so it stays on its wheels and a key held at speed is a curve, not a spin.
    const float lock = glm::radians(maxSteerAngle) / (1.0f + std::abs(speed) / 9.0f);
    // Bullet turns a positive angle towards +x; the driver's right is forward x up, -x.
    const float wanted = -glm::clamp(in.steer, -1.0f, 1.0f) * lock;
    const bool centring = std::abs(wanted) < std::abs(v.steering) || wanted * v.steering < 0.0f;
    const float rate = (centring ? kCentreRate : kSteerRate) * step;
    v.steering += glm::clamp(wanted - v.steering, -rate, rate);

    for (int i = 0; i < kWheels; ++i) {
        const bool front = i < 2;
        btWheelInfo& w = v.vehicle->getWheelInfo(i);
        v.vehicle->setSteeringValue(front ? v.steering : 0.0f, i);
        v.vehicle->applyEngineForce(front ? 0.0f : 0.5f * engine, i);
        const float locked = front ? 0.0f : 0.5f * handbrake * handbrakeForce;
        w.m_frictionSlip = front ? kGrip : glm::mix(kGrip, kHandbrakeGrip, handbrake);
        // Bullet brakes with an impulse per step and wheel.
        v.vehicle->setBrake((brake / kWheels + locked) * step, i);
    }
}

void CarController::afterStep(PhysicsWorld&) {
    if (!vehicle_) return;
    Vehicle& v = *vehicle_;
    const btTransform& pose = v.body.getWorldTransform();
    const glm::quat rotation = glm::normalize(toGlm(pose.getRotation()));
    const glm::vec3 position = toGlm(pose.getOrigin()) - rotation * v.centerOfMass;
    transform().setRotation(rotation);
    transform().setPosition(position);
    v.placedAt = transform().position();
    v.placedRotation = transform().rotation();
}

}  // namespace hb
