#pragma once
#include <glm/vec3.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

class NavigationSystem;

/// Walks its object over the navmesh by itself, each frame in game time, towards `destination`; stays on the mesh.
/// The object's origin is at the feet (plus `baseOffset`). Moving the object from outside warps the agent there.
class NavMeshAgent final : public Component {
    HB_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;             // m/s
    float acceleration = 8.0f;      // m/s^2
    float angularSpeed = 360.0f;    // degrees/s the object turns to face where it walks
    float stoppingDistance = 0.0f;  // m: stops this close to the destination
    float radius = 0.3f;            // m, for keeping clear of other agents
    float height = 1.8f;            // m
    float baseOffset = 0.0f;        // m the object's origin sits above the mesh
    bool updateRotation = true;
    /// Holds the agent where it is; the destination is kept and resumed when cleared.
    bool isStopped = false;

    static void describe(TypeBuilder<NavMeshAgent>& t);

    /// Walks towards `target` (snapped to the mesh). False when the point is nowhere near the mesh.
    bool setDestination(const glm::vec3& target);
    /// Where the agent is walking to (snapped to the mesh), or its position when it was given none.
    const glm::vec3& destination() const { return destination_; }
    /// Metres left along the path to the destination (0 without one).
    float remainingDistance() const;
    /// Puts the agent (and its object) at a point on the mesh, keeping its destination. False when off the mesh.
    bool warp(const glm::vec3& position);
    /// The agent's current velocity, m/s.
    glm::vec3 velocity() const;
    /// Placed on the navmesh and moving by itself.
    bool isOnNavMesh() const;
    bool hasPath() const { return hasDestination_; }

    void onDetach() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    int index_ = -1;                // slot in the crowd, -1 when not placed
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool destinationDirty_ = false;
    bool stoppedApplied_ = false;
    bool warned_ = false;
    glm::vec3 placedAt_{0.0f};      // where we last put the object
    float appliedSpeed_ = -1.0f, appliedAcceleration_ = -1.0f, appliedRadius_ = -1.0f, appliedHeight_ = -1.0f;
};

}  // namespace hb
