#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/lightbake/BakeScene.h"

namespace hb::bakeCache {

/// Names what a bake makes: the same geometry, lights, sky and settings bake the same light.
std::uint64_t keyOf(const BakeScene& scene, const BakeSettings& settings);

/// The bake kept under `key` in `folder`, if it is whole and holds `charts` face charts; nothing when there is none,
/// or the file is damaged, short, or does not fit.
std::optional<BakedLight> read(const std::filesystem::path& folder, std::uint64_t key, std::size_t charts);

/// Keeps a bake for later (a new file renamed into place); the folder keeps only the most recent few. False when it
/// could not be written.
bool write(const std::filesystem::path& folder, std::uint64_t key, const BakedLight& light);

/// The file a key's bake is kept in.
std::filesystem::path fileOf(const std::filesystem::path& folder, std::uint64_t key);

}  // namespace hb::bakeCache
