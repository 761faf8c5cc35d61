#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace hb {

class Engine;
class NavMeshAgent;

/// What the navmesh of `scene` is cut from: its static solids, focused on where its agents stand.
NavGeometry navGeometryOf(const Scene& scene);

/// The level's navmesh and the crowd that walks it. The navmesh is built with Recast when a scene loads, from the
/// static solids of the level: every enabled, non-trigger collider of an active object, except on objects that move
/// (with an Animator, a NavMeshAgent or a physics driver — the walker, the car — on themselves or a parent). Their
/// top faces up to `maxSlope` are floor, everything else is obstacle. Agents move in lateFrame, in game time.
/// Given a cache folder, a navmesh once built is kept there and read back by later loads of the same geometry.
/// Game thread only.
class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine, NavMeshSettings settings = {}, std::filesystem::path cacheFolder = {});
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    /// The navigation of the current engine, or nullptr.
    static NavigationSystem* current();

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void lateFrame(float gameDelta) override;

    /// Builds the navmesh of the scene now (the load does it; tests and tools may rebuild). False, with an error
    /// logged, when there is nothing to walk on. Agents are placed afresh.
    bool build(Scene& scene);
    bool hasNavMesh() const;
    /// Milliseconds the last build took (reading it from the cache, when it was there).
    double lastBuildMilliseconds() const { return buildMs_; }
    int polygonCount() const;
    /// The nearest point on the mesh within `reach` metres (sideways; twice that up and down), or nothing.
    std::optional<glm::vec3> nearestPoint(const glm::vec3& point, float reach = 2.0f) const;
    /// Length of the shortest walk between two points over the mesh, or nothing when no path joins them.
    std::optional<float> pathLength(const glm::vec3& from, const glm::vec3& to) const;
    /// The corners of the shortest walk between two points (each snapped to the mesh within 2 m): `from`'s mesh point
    /// first, `to`'s last. Empty when either is off the mesh or no path joins them.
    std::vector<glm::vec3> findPath(const glm::vec3& from, const glm::vec3& to) const;

    // The agents' side.
    bool setDestination(NavMeshAgent& agent, const glm::vec3& target);
    bool warp(NavMeshAgent& agent, const glm::vec3& position);
    float remainingDistance(const NavMeshAgent& agent) const;
    glm::vec3 velocity(const NavMeshAgent& agent) const;
    void detach(NavMeshAgent& agent);

private:
    struct Impl;
    void rescan(Scene& scene);
    void syncAgent(NavMeshAgent& agent);
    bool place(NavMeshAgent& agent, const glm::vec3& position);
    void unplace(NavMeshAgent& agent);
    void avoidOnlyNearOthers();
    void moveObjects(float gameDelta);

    Engine& engine_;
    NavMeshSettings settings_;
    std::filesystem::path cacheFolder_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;
    const Scene* scene_ = nullptr;
    std::uint64_t generation_ = 0;
    double buildMs_ = 0.0;
};

}  // namespace hb
