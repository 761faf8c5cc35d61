#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace hb {

/// How the navmesh is cut: voxel sizes and the agent it is made for (metres, degrees).
struct NavMeshSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;
    float maxSlope = 45.0f;
    /// Big levels get coarser cells so one side of the grid stays within this many (the build stays fast). Enough
    /// for the whole focus at the fine cell size: coarser cells close the narrow ways between a house's furniture.
    int maxCellsPerSide = 1000;
    /// How far around the agents the mesh reaches (metres): solids farther off are cut away, so one stray far
    /// object cannot stretch the grid over kilometres of nothing.
    float focusMargin = 80.0f;
};

/// An axis-aligned box in world space.
struct NavBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

/// World-space triangle soup of the level's static solids.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices each
    /// Where the agents are; the mesh covers this box grown by NavMeshSettings::focusMargin. Without it, all of the
    /// geometry.
    std::optional<NavBox> focus;
    /// Adds an oriented box (centre, rotation as a column basis scaled by half extents).
    void addBox(const glm::vec3& center, const glm::vec3& axisX, const glm::vec3& axisY, const glm::vec3& axisZ);
};

/// Builds a single-tile Detour navmesh from the geometry with Recast. Returns the tile data (ready for
/// dtNavMesh::init) or nothing, with the reason in `error`: geometry that is not finite, or that leaves nothing in
/// the focus, is refused before Recast sees it. Pure computation, any thread.
std::optional<std::vector<unsigned char>> buildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings,
                                                       std::string& error);

}  // namespace hb
