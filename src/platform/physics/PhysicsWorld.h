#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Camera.h"
#include "platform/core/EngineSystem.h"
#include "platform/physics/RaycastHit.h"

namespace hb {

class Collider;
class Engine;

/// What a swept capsule met first.
struct SweepHit {
    Collider* collider = nullptr;
    /// 0..1 along the sweep where the capsule first touches.
    float fraction = 1.0f;
    /// Surface normal facing the capsule.
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
    explicit operator bool() const { return collider != nullptr; }
};

/// The Bullet world behind the scene's colliders. One fixed step is one Bullet step; with no step (time scale 0)
/// nothing moves. Each step: colliders follow their objects, drivers (walker, car) move, the world steps, then every
/// trigger reports onTriggerStay for each collider overlapping it (static ones too) and onTriggerLeave, once, for one
/// that left, was deactivated, disabled or destroyed (a destroyed one is reported while still whole). Reports go to
/// the started, enabled behaviours of both objects, as the game expects; two triggers each hear from their own side.
/// Game thread only.
class PhysicsWorld : public EngineSystem {
public:
    /// Rays "without a length limit" reach this far (metres).
    static constexpr float kUnlimitedRange = 10000.0f;
    /// An unlimited ray is cast to these lengths in turn, stopping at the first that hits: what a player aims at is
    /// nearly always close, and Bullet tests every collider whose bounds a ray crosses over its whole length, near
    /// hit or not. The last of them is cast at full precision; only then does the ray go on to kUnlimitedRange.
    static constexpr float kLegRanges[] = {5.0f, 50.0f, 500.0f};
    static constexpr float kNearRange = kLegRanges[2];
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics world of the current engine, or nullptr when there is none.
    static PhysicsWorld* current();

    void fixedStep(float step) override;
    void sceneLoaded(Scene& scene) override;

    /// Brings the world in step with the scene now: colliders that came, went, moved, were edited or switched on or
    /// off, so every query (they all call it) sees the scene as it stands.
    void sync();

    /// Closest collider along the ray within `maxDistance` metres; a hit at exactly `maxDistance` counts. Colliders
    /// the ray starts inside are passed by, and so is `ignore`. Triggers are hit unless `hitTriggers` is false.
    RaycastHit raycast(const Ray& ray, float maxDistance = kUnlimited, bool hitTriggers = true,
                       const Collider* ignore = nullptr);
    /// The ray from the camera through a viewport point ((0.5, 0.5) is the centre), no length limit.
    RaycastHit raycast(const Camera& camera, const glm::vec2& viewport, bool hitTriggers = true);

    /// Sweeps an upright capsule (radius, total height; positions are its centre) against solid colliders, passing by
    /// `ignore` and triggers. Surfaces the capsule moves away from or along don't stop it.
    SweepHit sweepCapsule(float radius, float height, const glm::vec3& from, const glm::vec3& to,
                          const Collider* ignore = nullptr);
    /// Whether an upright capsule centred here cuts into a solid collider by more than `tolerance` metres.
    bool capsuleBlocked(float radius, float height, const glm::vec3& center, const Collider* ignore = nullptr,
                        float tolerance = 0.01f);
    /// How far and where to move `collider` to free it from the solid colliders it cuts into (zero when free).
    glm::vec3 penetration(const Collider& collider);

    /// Grows whenever a collider comes into the world, leaves it or moves (the car moved by Bullet included).
    std::uint64_t changeMark();
    /// Whether no collider came, left or moved within the box (world space) since `mark` was taken, and no dynamic
    /// body is in it now. False when that can no longer be told (a mark from before the last fixed step but one).
    bool stillWithin(const glm::vec3& min, const glm::vec3& max, std::uint64_t mark);

    /// Colliders in the world right now.
    std::size_t colliderCount() const;

    /// Engine side: a collider is being freed (its trigger exits are reported first).
    void detach(Collider& collider);

private:
    /// One leg of a ray, at most `range` metres (a hit exactly at the end counts).
    RaycastHit raycastUpTo(const Ray& ray, float range, bool hitTriggers, const Collider* ignore);
    friend struct PhysicsBridge;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hb
