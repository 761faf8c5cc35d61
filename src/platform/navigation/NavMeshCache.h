#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

namespace hb::navMeshCache {

/// Names what a build makes: the same geometry, focus and settings (and Detour's data version) build the same navmesh.
std::uint64_t keyOf(const NavGeometry& geometry, const NavMeshSettings& settings);

/// The navmesh built under `key`, kept in `folder`; nothing when there is none or the file is damaged or short.
std::optional<std::vector<unsigned char>> read(const std::filesystem::path& folder, std::uint64_t key);

/// Keeps a navmesh for later (a new file renamed into place); the folder keeps only the most recent few.
void write(const std::filesystem::path& folder, std::uint64_t key, const std::vector<unsigned char>& navMesh);

}  // namespace hb::navMeshCache
