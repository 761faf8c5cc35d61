/*
 * Connects an assets folder to the engine: the build list is set first, then the builder that
 * loads an entry's scene file.
 */
#include "platform/content/Content.h"

#include <memory>

#include "platform/content/BuildList.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"

namespace hb {

std::optional<std::string> installContent(Engine& engine, const std::filesystem::path& assetsDir) {
    auto list = loadBuildList(assetsDir);
    if (auto* error = std::get_if<std::string>(&list)) return *error;
    engine.scenes().setBuildList(std::get<std::vector<BuildEntry>>(std::move(list)));
    // Captured by value in the lambda, so the source outlives this call for as long as the builder
    // is kept.
    auto source = std::make_shared<FolderSource>(assetsDir);
    engine.scenes().setBuilder([source](const BuildEntry& entry, Scene& scene) {
        return SceneLoader(*source).loadFile(entry.file, scene);
    });
    return std::nullopt;
}

}  // namespace hb
