#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace hb {

/// The built-in unit meshes (see MeshRenderer for their sizes).
enum class MeshKind : int { Box, Plane, Cylinder, Sphere, Capsule, Cone, Wedge, Torus, Count };

/// The mesh of a scene name ("box", "wedge"...); unknown names give Box.
MeshKind meshFromName(std::string_view name);
/// Radius of the sphere round the unit mesh's centre that holds all of it (for culling before scaling).
float meshBoundingRadius(MeshKind kind);

/// One vertex. Flat faces carry `planar` = 1: the shader measures their texture coordinates in metres along the
/// tangent and bitangent after scaling, so walls tile. Curved faces carry `planar` = 0 and `uv` in metres of the
/// unit mesh (around, along). Tangent x bitangent = normal, tangent pointing right as seen from outside.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 tangent;
    glm::vec3 bitangent;
    glm::vec2 uv;
    float planar;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

/// How finely curved meshes are cut: Full up close, Low far away and for shadows and the minimap.
enum class MeshDetail : int { Full, Low, Count };

/// Builds one unit mesh.
MeshData buildMesh(MeshKind kind, MeshDetail detail = MeshDetail::Full);

}  // namespace hb
