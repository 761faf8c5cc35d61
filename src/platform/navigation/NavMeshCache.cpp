/*
 * Keeps built navmeshes on disk, each in a file named by a hash of what the build depends on, so
 * changed input looks for another file instead of finding a stale one. A file holds kMagic, a
 * Header and the raw tile bytes, an order `read` and `write` must share. Failures on either side
 * are at most logged: `read` returns nothing and `write` leaves the navmesh unkept.
 */
#include "platform/navigation/NavMeshCache.h"


#include <algorithm>
#include <cstring>
#include <string>

#include <DetourNavMesh.h>

#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/navigation/NavMeshTileCheck.h"

namespace hb::navMeshCache {

namespace {

constexpr char kMagic[8] = {'H', 'B', 'N', 'A', 'V', 'M', 'S', '1'};
// Levels and their variants; the oldest files beyond this go.
constexpr std::size_t kKeptFiles = 24;

// Stored as raw memory, so changing its fields changes the file format. A new kMagic must go with
// that; it also enters every key.
struct Header {
    std::uint64_t key = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

std::uint64_t checksumOf(const std::vector<unsigned char>& data) {
    Fnv1a h;
    h.add(data.data(), data.size());
    return h.value;
}


}  // namespace

std::filesystem::path fileOf(const std::filesystem::path& folder, std::uint64_t key) { return keyedFile(folder, "navmesh", key); }

std::uint64_t keyOf(const NavGeometry& g, const NavMeshSettings& s) {
    Fnv1a h;
    h.add(kMagic, sizeof kMagic);
    h.add(DT_NAVMESH_VERSION);
    // Each setting that affects the build has to be hashed here or below; one left out would let a
    // navmesh built with its old value be read back.
    for (const float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentClimb, s.maxSlope,
                          s.focusMargin})
        h.add(f);
    h.add(s.maxCellsPerSide);
    h.add(g.focus.has_value());
    if (g.focus)
        for (const glm::vec3& v : {g.focus->min, g.focus->max}) h.add(v);
    // The counts go in ahead of the data to mark where vertices end and triangles begin.
    h.add(g.vertices.size());
    h.add(g.vertices.data(), g.vertices.size() * sizeof(float));
    h.add(g.triangles.size());
    h.add(g.triangles.data(), g.triangles.size() * sizeof(int));
    return h.value;
}

std::optional<std::vector<unsigned char>> read(const std::filesystem::path& folder, std::uint64_t key) {
    const std::filesystem::path file = fileOf(folder, key);
    FileText::Status status;
    std::string reason;
    RegularFile in = RegularFile::openToRead(file, status, reason);
    if (!in) {
        // A missing file is the ordinary case of a level not built yet, so it passes without a
        // warning.
        if (status != FileText::Status::Missing) Log::warning("Navigation: " + file.string() + " is not read (" + reason + ")");
        return std::nullopt;
    }
    const auto refuse = [&](const std::string& why) -> std::optional<std::vector<unsigned char>> {
        Log::warning("Navigation: the kept navmesh " + file.string() + " is " + why + "; it is built again");
        return std::nullopt;
    };
    char magic[sizeof kMagic];
    Header h;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return refuse("not a navmesh file");
    if (!in.read(&h, sizeof h) || h.key != key) return refuse("not the one of this level");
    // A navmesh of one level is well under this; a bigger size is a damaged header.
    if (h.size == 0 || h.size > (std::uint64_t(64) << 20) || h.size != in.size() - sizeof kMagic - sizeof h)
        return refuse("of the wrong size");
    std::vector<unsigned char> data(static_cast<std::size_t>(h.size));
    if (!in.read(data.data(), data.size()) || !in.atEnd() || checksumOf(data) != h.checksum) return refuse("damaged");
    // A checksum proves only that the file was not cut or garbled by accident; an edit can match it. Detour reads
    // whatever a tile's counts and indices say, so they are held against the tile's own size first.
    std::string problem;
    if (!navMeshTileHoldsTogether(data, problem)) return refuse("damaged (" + problem + ")");
    return data;
}

void write(const std::filesystem::path& folder, std::uint64_t key, const std::vector<unsigned char>& navMesh) {
    FileReplacement out(fileOf(folder, key));
    const Header h{key, navMesh.size(), checksumOf(navMesh)};
    out.write(kMagic, sizeof kMagic);
    out.write(&h, sizeof h);
    out.write(navMesh.data(), navMesh.size());
    std::string error;
    if (!out.commit(error)) {
        Log::warning("Navigation: the navmesh is not kept: " + error);
        return;
    }
    // Old files go only after a successful commit, so a failed write costs no navmesh kept
    // earlier.
    keepNewest(folder, "navmesh-", kKeptFiles);
}

}  // namespace hb::navMeshCache
