#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

namespace hb::navMeshCache {

/// Names what a build makes: the same geometry, focus and settings (and Detour's data version) build the same navmesh.
std::uint64_t keyOf(const NavGeometry& geometry, const NavMeshSettings& settings);

/// The file a navmesh built under `key` is kept in.
std::filesystem::path fileOf(const std::filesystem::path& folder, std::uint64_t key);

/// The navmesh built under `key`, kept in `folder`; nothing when there is none, or on any doubt about the file (not a
/// regular file, short, damaged, or a tile whose counts and indices do not hold together), said in the log.
std::optional<std::vector<unsigned char>> read(const std::filesystem::path& folder, std::uint64_t key);

/// Keeps a navmesh for later (a new file renamed into place); the folder keeps only the most recent few.
void write(const std::filesystem::path& folder, std::uint64_t key, const std::vector<unsigned char>& navMesh);

}  // namespace hb::navMeshCache
