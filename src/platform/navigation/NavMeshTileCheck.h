#pragma once
#include <string>
#include <vector>

namespace hb {

/// Whether a navmesh tile (as the builder packs it: one tile, no off-mesh links) holds together: every count fits the
/// data's size, every index points inside its own array, every number is finite. Detour trusts all of these and reads
/// out of bounds on a tile that lies; a tile from outside (the cache) is checked here first. `problem` says why not.
bool navMeshTileHoldsTogether(const std::vector<unsigned char>& tile, std::string& problem);

}  // namespace hb
