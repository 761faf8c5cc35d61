#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/SceneManager.h"

namespace hb {

/// Reads `assetsDir/build.json`: {"scenes": [{"name": "Main Menu", "file": "scenes/main_menu.json"}, ...]}, the
/// scenes in build order. Returns the list, or an error text naming the file, the JSON path and what is wrong.
std::variant<std::vector<BuildEntry>, std::string> loadBuildList(const std::filesystem::path& assetsDir);
/// The same from the text of a build list; `label` names it in error texts.
std::variant<std::vector<BuildEntry>, std::string> parseBuildList(std::string_view text, const std::string& label);

}  // namespace hb
