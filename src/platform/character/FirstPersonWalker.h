#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsDriver.h"

namespace hb {

class Camera;
class CapsuleCollider;
struct SweepHit;

/// The player on foot: an upright capsule (its object's CapsuleCollider, made if missing) that walks on what is
/// below it, falls, climbs steps up to `stepHeight`, walks slopes up to `slopeLimit` and is stopped by walls and closed
/// doors. Moves in fixed steps from Intents::walk(); looks every frame (look yaws the body, pitches the child camera), but
/// not while the game is paused (time scale 0).
/// The object's origin is at the feet.
class FirstPersonWalker : public Behaviour, public PhysicsDriver {
    HB_COMPONENT(FirstPersonWalker)
public:
    float walkSpeed = 2.5f;        // m/s
    float runSpeed = 5.0f;         // m/s
    float lookSensitivity = 1.0f;  // degrees per unit of look intent
    float stepHeight = 0.35f;      // m
    float slopeLimit = 45.0f;      // degrees
    float gravity = 9.81f;         // m/s^2
    float fallLimit = 20.0f;       // m below his last footing: fallen out of the world, he stands there again

    static void describe(TypeBuilder<FirstPersonWalker>& t);

    void onCreate() override;
    void onFrame() override;
    void beforeStep(PhysicsWorld& world, float step) override;

    /// The camera among the object's descendants (the one the player looks through), or nullptr.
    Camera* camera() const;
    /// True while this walker's camera is the one on screen (or it has none): only then do the controls move it, and
    /// only then does it ask for mouse look.
    bool onScreen() const;
    /// Turns the body (yaw) and the camera (pitch) so the camera looks straight at a world point.
    void lookAt(const glm::vec3& point);
    /// Sets the view: yaw in degrees about +y (0 looks along +z), pitch in degrees (negative looks up), clamped to +-89.
    void setLook(float yawDegrees, float pitchDegrees);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    /// Puts the feet at a world point, standing still.
    void teleport(const glm::vec3& feet);
    /// Standing on walkable ground after the last step.
    bool grounded() const { return grounded_; }
    /// The capsule this walker moves.
    CapsuleCollider& capsule();

private:
    void readLook();
    void applyLook();
    bool onStepEdge(PhysicsWorld& world, const SweepHit& hit, float feetY, float minWalkableY);
    glm::vec3 slide(PhysicsWorld& world, glm::vec3 center, glm::vec3 motion, bool horizontalOnly);

    /// A step that left the walker standing exactly where it was, with what it depended on: while none of that
    /// changes and nothing in the world comes, goes or moves around the capsule, the next step would do the same.
    struct Rest {
        std::uint64_t worldMark;  // the world as that step saw it
        std::uint64_t moves;      // the object's change count after it
        std::uint64_t edits;      // the capsule's edit count
        float step, stepHeight, slopeLimit, gravity;
    };
    std::optional<Rest> rest_;
    bool stillAtRest(PhysicsWorld& world, float step, const glm::vec3& center, const glm::vec3& horizontal);

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    bool grounded_ = false;
    std::optional<glm::vec3> footing_;  // where the feet last stood on walkable ground
};

}  // namespace hb
