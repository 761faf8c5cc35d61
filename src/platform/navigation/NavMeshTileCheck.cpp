#include "platform/navigation/NavMeshTileCheck.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <DetourNavMesh.h>

namespace hb {
namespace {

// Far beyond a level's navmesh (a few thousand polygons); bigger counts are damage, and keep the sums below in range.
constexpr int kMaxCount = 1 << 20;
// Far beyond any level's extent; a vertex past it is damage.
constexpr float kMaxCoordinate = 1.0e6f;

std::uint64_t align4(std::uint64_t bytes) { return (bytes + 3) & ~std::uint64_t(3); }

template <class T>
T at(const unsigned char* base, std::size_t index) {
    T value;
    std::memcpy(&value, base + index * sizeof(T), sizeof(T));
    return value;
}

bool finite(const float* v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > kMaxCoordinate) return false;
    return true;
}

}  // namespace

bool navMeshTileHoldsTogether(const std::vector<unsigned char>& tile, std::string& problem) {
    const auto refuse = [&](const char* why) {
        problem = why;
        return false;
    };
    if (tile.size() < sizeof(dtMeshHeader)) return refuse("shorter than its header");
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return refuse("not a navmesh tile of this version");
    if (h.x != 0 || h.y != 0 || h.layer != 0) return refuse("not the single tile the builder makes");
    for (const int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                            h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > kMaxCount) return refuse("a count out of range");
    if (h.polyCount < 1 || h.vertCount < 3 || h.maxLinkCount < 1 || h.detailMeshCount != h.polyCount ||
        h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return refuse("counts that do not fit together");
    const float numbers[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                             h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
    if (!finite(numbers, std::size(numbers)) || !(h.bmin[0] < h.bmax[0]) || !(h.bmin[1] <= h.bmax[1]) ||
        !(h.bmin[2] < h.bmax[2]) || !(h.bvQuantFactor > 0.0f))
        return refuse("bounds or sizes that are not finite");

    // The arrays follow the header in this order, each padded to four bytes, and fill the data exactly.
    const std::uint64_t sizes[] = {align4(sizeof(dtMeshHeader)),
                                   align4(sizeof(float) * 3 * std::uint64_t(h.vertCount)),
                                   align4(sizeof(dtPoly) * std::uint64_t(h.polyCount)),
                                   align4(sizeof(dtLink) * std::uint64_t(h.maxLinkCount)),
                                   align4(sizeof(dtPolyDetail) * std::uint64_t(h.detailMeshCount)),
                                   align4(sizeof(float) * 3 * std::uint64_t(h.detailVertCount)),
                                   align4(4 * std::uint64_t(h.detailTriCount)),
                                   align4(sizeof(dtBVNode) * std::uint64_t(h.bvNodeCount))};
    std::uint64_t offsets[std::size(sizes)];
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        offsets[i] = total;
        total += sizes[i];
    }
    if (total != tile.size()) return refuse("its counts do not match its size");
    const unsigned char* base = tile.data();
    const unsigned char* polys = base + offsets[2];
    const unsigned char* details = base + offsets[4];
    const unsigned char* tris = base + offsets[6];
    const unsigned char* nodes = base + offsets[7];

    for (int i = 0; i < h.vertCount; ++i) {
        const float v[3] = {at<float>(base + offsets[1], 3 * std::size_t(i)), at<float>(base + offsets[1], 3 * std::size_t(i) + 1),
                            at<float>(base + offsets[1], 3 * std::size_t(i) + 2)};
        if (!finite(v, 3)) return refuse("a vertex that is not finite");
    }
    for (int i = 0; i < 3 * h.detailVertCount; ++i) {
        const float v = at<float>(base + offsets[5], std::size_t(i));
        if (!finite(&v, 1)) return refuse("a detail vertex that is not finite");
    }
    for (int p = 0; p < h.polyCount; ++p) {
        const auto poly = at<dtPoly>(polys, std::size_t(p));
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
            return refuse("a polygon of a kind the builder never makes");
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount) return refuse("a polygon corner outside the vertices");
            // A neighbour inside the tile is its index plus one; edges to other tiles carry a flag.
            const unsigned short nei = poly.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount) return refuse("a neighbour outside the polygons");
        }
        const auto detail = at<dtPolyDetail>(details, std::size_t(p));
        if (std::uint64_t(detail.vertBase) + detail.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t(detail.triBase) + detail.triCount > std::uint64_t(h.detailTriCount))
            return refuse("a detail mesh outside its arrays");
        // The nearest point on a polygon is sought along the edges its detail triangles mark as its outline; a
        // polygon with none would leave Detour with no edge at all.
        bool outlined = false;
        for (unsigned t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = tris + (std::size_t(detail.triBase) + t) * 4;
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= poly.vertCount + detail.vertCount) return refuse("a detail triangle corner outside its vertices");
            for (int edge = 0; edge < 3; ++edge) outlined |= ((tri[3] >> (2 * edge)) & DT_DETAIL_EDGE_BOUNDARY) != 0;
        }
        if (!outlined) return refuse("a polygon whose detail triangles mark no outline");
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const int i = at<dtBVNode>(nodes, std::size_t(n)).i;
        // A leaf names its polygon; an inner node, as a negative number, how many nodes to skip past it.
        if (i >= 0 ? i >= h.polyCount : (i == INT_MIN || n + std::int64_t(-i) > h.bvNodeCount))
            return refuse("a bounding-volume node outside the tree");
    }
    return true;
}

}  // namespace hb
