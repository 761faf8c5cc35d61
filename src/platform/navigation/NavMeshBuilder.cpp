/*
 * Turns boxes and triangles into the bytes of a single-tile Detour navmesh. addBox fills the
 * geometry; buildNavMesh checks it, chooses a grid, then runs the Recast stages in a fixed order:
 * voxels, filters, compact field, regions, contours, polygons, detail heights. Each stage reads
 * the result of the one before, and the first failure sets the error text and returns nothing.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/glm.hpp>

namespace hb {

namespace {
// Recast objects must go back through Recast's own free functions; these deleters do that on every
// early return too.
struct FreeHeightfield { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct FreeCompact { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct FreeContours { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct FreePolyMesh { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct FreeDetail { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

constexpr unsigned short kWalkFlag = 1;
}  // namespace

void NavGeometry::addBox(const glm::vec3& c, const glm::vec3& ax, const glm::vec3& ay, const glm::vec3& az) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: bit 0 for ax, bit 1 for ay, bit 2 for az. Corner 5
        // (binary 101) is c + ax - ay + az.
        const glm::vec3 v = c + ((i & 1) ? ax : -ax) + ((i & 2) ? ay : -ay) + ((i & 4) ? az : -az);
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    // Each face as two triangles, wound so Recast sees the outward normal (it tests the top faces' slope).
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Same order as the faces table: face 0 uses the corners with bit 0 clear, so it looks along
    // -ax. Reordering one table without the other would turn faces inside out.
    const glm::vec3 outward[6] = {-ax, ax, -ay, ay, -az, az};
    const auto vertex = [&](int i) {
        const std::size_t k = static_cast<std::size_t>(base + i) * 3;
        return glm::vec3(vertices[k], vertices[k + 1], vertices[k + 2]);
    };
    for (int f = 0; f < 6; ++f) {
        for (const auto& t : {std::array<int, 3>{faces[f][0], faces[f][1], faces[f][2]},
                              std::array<int, 3>{faces[f][0], faces[f][2], faces[f][3]}}) {
            const glm::vec3 n = glm::cross(vertex(t[1]) - vertex(t[0]), vertex(t[2]) - vertex(t[0]));
            // Checking the normal instead of trusting the table keeps the winding right for
            // mirrored axes too, where a fixed order would face inwards and the tops would not
            // count as walkable.
            if (glm::dot(n, outward[f]) >= 0.0f) triangles.insert(triangles.end(), {base + t[0], base + t[1], base + t[2]});
            else triangles.insert(triangles.end(), {base + t[0], base + t[2], base + t[1]});
        }
    }
}

std::optional<std::vector<unsigned char>> buildNavMesh(const NavGeometry& g, const NavMeshSettings& s,
                                                       std::string& error) {
    const int nverts = static_cast<int>(g.vertices.size() / 3);
    const int ntris = static_cast<int>(g.triangles.size() / 3);
    if (ntris == 0) {
        error = "no static geometry to walk on";
        return std::nullopt;
    }
    // A NaN or infinity would spoil the bounds and with them the grid size, so it is refused
    // before any are computed.
    for (const float v : g.vertices) {
        if (!std::isfinite(v)) {
            error = "the static geometry has a corner that is not a finite number";
            return std::nullopt;
        }
    }
    // Recast uses these indices to read the vertex array without checking them.
    for (const int index : g.triangles) {
        if (index < 0 || index >= nverts) {
            error = "a triangle names a corner that is not there";
            return std::nullopt;
        }
    }
    rcConfig cfg{};
    rcCalcBounds(g.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    if (g.focus) {
        // Recast clips every triangle to the grid: what lies outside the focus costs nothing.
        for (int axis = 0; axis < 3; ++axis) {
            cfg.bmin[axis] = std::max(cfg.bmin[axis], g.focus->min[axis] - s.focusMargin);
            cfg.bmax[axis] = std::min(cfg.bmax[axis], g.focus->max[axis] + s.focusMargin);
        }
        // Geometry and focus that don't overlap leave min above max: geometry ending at x = 10
        // with a focus starting at 50 and a margin of 5 gives 45 > 10.
        if (cfg.bmin[0] > cfg.bmax[0] || cfg.bmin[1] > cfg.bmax[1] || cfg.bmin[2] > cfg.bmax[2]) {
            error = "no static geometry near the agents";
            return std::nullopt;
        }
    }
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // Large areas get coarser cells instead of a bigger grid: 1000 units across with a limit of
    // 2000 cells needs 0.5, even if cellSize asks for 0.2.
    cfg.cs = std::max(s.cellSize, extent / static_cast<float>(std::max(1, s.maxCellsPerSide)));
    cfg.ch = s.cellHeight;
    // At least one cell each way and a layer of height, even for flat or zero-sized geometry.
    cfg.bmax[0] = std::max(cfg.bmax[0], cfg.bmin[0] + cfg.cs);
    cfg.bmax[2] = std::max(cfg.bmax[2], cfg.bmin[2] + cfg.cs);
    cfg.bmax[1] = std::max(cfg.bmax[1], cfg.bmin[1] + cfg.ch);
    // Span heights are 13-bit counts of cells: a taller grid would wrap them.
    cfg.bmax[1] = std::min(cfg.bmax[1], cfg.bmin[1] + static_cast<float>(RC_SPAN_MAX_HEIGHT - 1) * cfg.ch);
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so rounding makes the agent bigger and
    // less able, not the reverse. With cells of 0.2, a height of 1.7 becomes 9 cells, a climb of
    // 0.5 becomes 2 and a radius of 0.3 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Edge length is counted in cells, so 12 world units become 48 cells at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are cell counts, so their real size grows with the cells: 64 cells cover 4
    // square units at 0.25 but 16 at 0.5.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses polygons with more corners than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    cfg.width = std::clamp(cfg.width, 1, std::max(1, s.maxCellsPerSide) + 1);
    cfg.height = std::clamp(cfg.height, 1, std::max(1, s.maxCellsPerSide) + 1);

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not make the heightfield";
        return std::nullopt;
    }
    // Zero means not walkable, and the marking call writes just the triangles that are flat
    // enough. Steep ones are still rasterized, so they block the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts, g.triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, g.triangles.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        error = "could not rasterize the geometry";
        return std::nullopt;
    }
    // The filters change the walkable marks, so they must run before the compact field is built
    // from them. The first one can make low obstacles walkable, and the next two then test those
    // spans as well.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    // The order matters: erosion pulls the walkable area in from walls by the agent's radius, the
    // distance field measures what is left, and the regions grow from that field.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the walkable regions";
        return std::nullopt;
    }
    // The compact field holds what later stages need, so the voxels are freed early to lower peak
    // memory.
    solid.reset();
    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !mesh || !detail ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "could not build the navigation polygons";
        return std::nullopt;
    }
    // The stages above can succeed with no polygons at all, for instance when every surface is too
    // steep.
    if (mesh->npolys == 0) {
        error = "nothing is walkable";
        return std::nullopt;
    }
    // Detour's default query filter skips polygons whose flags are zero, so without this step no
    // path could be found.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    // The polygon corners are stored as cell offsets from the mesh's own bounds, so those bounds
    // must go with them.
    std::memcpy(params.bmin, mesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, mesh->bmax, sizeof(params.bmax));
    // This must be the cell size actually used, which may be larger than s.cellSize; otherwise the
    // mesh would come out at the wrong scale.
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not pack the navmesh";
        return std::nullopt;
    }
    // The buffer belongs to Detour's allocator, so it is copied into a vector the caller owns and
    // then released with dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace hb
