#pragma once
#include <string>
#include <utility>
#include <vector>

#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A small animation state machine: boolean parameters, named states, and a `controller` that decides what the
/// states do:
/// - "door": the object is the hinge. States "Closed", "Opening", "Open", "Closing". Closed swings open when
///   "is_door_open" is true, Open swings shut when "is_door_close" is true; a swing takes `swingTime` seconds of game
///   time and turns the object's local yaw from its closed pose to `openAngle` degrees.
/// - "character": states "Idle", "Walking", "Running"; the gait swings child limbs named "LegL", "LegR", "ArmL",
///   "ArmR" (any depth) and bobs a child "Body", when there are such children. With a `strideLength` the gait keeps
///   step with how fast the object really moves over the ground (one cycle, two steps, per stride; a running stride
///   is `runStrideLength`), and a figure that stands still stops swinging; without one it swings at a set cadence.
///   With a `turnTime` the figure (the body and limbs hanging from the object itself) eases round after the object's
///   heading over about that many seconds, while the object and its other children (a line of sight) turn at once.
/// - anything else: parameters and states only (any state name can be played).
/// Advanced by the AnimationSystem after onLateFrame, in game time: it stands still at time scale 0.
class Animator final : public Component {
    HB_COMPONENT(Animator)
public:
    std::string controller;
    float openAngle = 90.0f;  // degrees, door
    float swingTime = 0.6f;   // seconds, door
    float speed = 1.0f;       // playback rate
    float strideLength = 0.0f;     // metres per walking cycle, character; 0: a set cadence
    float runStrideLength = 0.0f;  // metres per running cycle; 0: the walking stride
    float turnTime = 0.0f;         // seconds the figure takes to come round to a new heading; 0: at once

    static void describe(TypeBuilder<Animator>& t);

    /// Sets a boolean parameter (made on first use).
    void setBool(const std::string& name, bool value);
    /// A parameter's value; false for one never set.
    bool getBool(const std::string& name) const;
    /// Switches to a state; the state already playing goes on undisturbed. An unknown state logs a warning.
    void play(const std::string& state);
    /// The state playing: before any, the controller's first ("Closed", "Idle", or "" for a plain one).
    const std::string& currentState() const;
    /// How far a door is open, 0 closed .. 1 open.
    float doorOpenness() const { return progress_; }

    /// Where a character's gait is in its cycle, 0..1: a foot comes down at a quarter and at three quarters.
    float gaitPhase() const { return phase_ / (2.0f * std::numbers::pi_v<float>); }
    /// Whether a character's legs are swinging (walking or running, not easing to a stop).
    bool striding() const { return swing_ > 0.5f; }

    /// Moves the animation on by `gameDelta` seconds.
    void advance(float gameDelta);

private:
    struct Limb {
        ObjectRef object;
        glm::quat rest;
        glm::vec3 restPosition;
        float sign;
        bool arm;
        bool onRoot;  // hangs from the object itself, so it turns with the figure
    };
    bool isDoor() const { return controller == "door"; }
    bool isCharacter() const { return controller == "character"; }
    void capture();
    void advanceDoor(float dt);
    void poseDoor();
    void advanceGait(float dt);
    /// The figure's yaw against the object's, radians, eased over turnTime.
    float figureTurn(float dt);

    std::vector<std::pair<std::string, bool>> params_;
    std::string state_;
    bool captured_ = false;
    glm::quat closed_{1.0f, 0.0f, 0.0f, 0.0f};
    float progress_ = 0.0f;
    // The door's last pose and what it was made of: a door at rest is not posed again every frame.
    glm::quat posed_{1.0f, 0.0f, 0.0f, 0.0f};
    float posedProgress_ = -1.0f;
    float posedAngle_ = 0.0f;
    float phase_ = 0.0f;
    float swing_ = 0.0f;  // gait amplitude, eased between states
    std::vector<Limb> limbs_;
    ObjectRef body_;
    glm::vec3 bodyRest_{0.0f};
    glm::quat bodyRestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool bodyOnRoot_ = false;
    float figureYaw_ = 0.0f;  // world heading the figure shows
    bool facing_ = false;
    glm::vec3 lastPosition_{0.0f};
    bool tracked_ = false;
};

}  // namespace hb
