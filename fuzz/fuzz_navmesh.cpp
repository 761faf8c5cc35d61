// The navmesh cache: any bytes as a kept navmesh tile, wrapped in a cache file whose size and checksum match (as an
// edit would make them), read back as a level load does and, when taken, walked by Detour the way the police man's
// navigation does: nearest polygons, a path, a crowd agent moving along it.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>


#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "FuzzFolder.h"
#include "platform/navigation/NavMeshCache.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path made = hb::fuzz::scratchFolder("navmesh");
    return made;
}

constexpr std::uint64_t kKey = 0x5eed;

// The file as the game writes it; the writer is the game's own, so the wrapping always matches.
std::vector<unsigned char> readBack(const std::uint8_t* data, std::size_t size) {
    hb::navMeshCache::write(folder(), kKey, std::vector<unsigned char>(data, data + size));
    auto read = hb::navMeshCache::read(folder(), kKey);
    return read ? std::move(*read) : std::vector<unsigned char>();
}

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

void walk(const std::vector<unsigned char>& tile) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(copy, tile.data(), tile.size());
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        return;
    }
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, MeshDeleter> crowd(dtAllocCrowd());
    if (dtStatusFailed(query->init(mesh.get(), 2048)) || !crowd->init(4, 1.0f, mesh.get())) return;
    const dtMeshHeader* h = static_cast<const dtNavMesh&>(*mesh).getTile(0)->header;
    const float extent[3] = {2.0f, 4.0f, 2.0f};
    dtQueryFilter filter;
    // Opposite corners of the tile, and its middle.
    const float from[3] = {h->bmin[0], h->bmin[1], h->bmin[2]}, to[3] = {h->bmax[0], h->bmax[1], h->bmax[2]};
    const float middle[3] = {(from[0] + to[0]) / 2, (from[1] + to[1]) / 2, (from[2] + to[2]) / 2};
    dtPolyRef start = 0, end = 0;
    float startAt[3], endAt[3];
    query->findNearestPoly(from, extent, &filter, &start, startAt);
    query->findNearestPoly(middle, extent, &filter, &end, endAt);
    if (!start || !end) return;
    dtPolyRef path[64];
    int count = 0;
    query->findPath(start, end, startAt, endAt, &filter, path, &count, 64);
    float straight[3 * 16];
    int corners = 0;
    if (count > 0) query->findStraightPath(startAt, endAt, path, count, straight, nullptr, nullptr, &corners, 16);
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 1.8f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 2.4f;
    params.pathOptimizationRange = 12.0f;
    const int agent = crowd->addAgent(startAt, &params);
    if (agent < 0) return;
    crowd->requestMoveTarget(agent, end, endAt);
    for (int frame = 0; frame < 5; ++frame) crowd->update(1.0f / 60.0f, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<unsigned char> tile = readBack(data, size);
    if (!tile.empty()) walk(tile);
    return 0;
}
