#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace hb {

class Engine;

/// Gives the engine its scenes: the build list from `assetsDir/build.json` and a builder that fills each scene from
/// its file (prefabs from `assetsDir/prefabs`). Returns the error text when the build list is bad; the engine is then
/// left as it was.
std::optional<std::string> installContent(Engine& engine, const std::filesystem::path& assetsDir);

}  // namespace hb
