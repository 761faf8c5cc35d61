#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/AssetSource.h"

namespace hb {

class Scene;

/// What one scene may make, far above the biggest level (under a thousand objects): a file past these is refused
/// with its name, not loaded until memory runs out. Meshes are the engine's own unit shapes, so the objects bound
/// the vertices too.
struct SceneLimits {
    static constexpr long kObjects = 50000;
    static constexpr long kComponents = 200000;
    static constexpr int kPrefabDepth = 16;
};

/// Fills scenes from scene files, expanding prefab instances and binding component fields through their field
/// tables. A file is checked whole: any problem rejects it with "FILE: /json/pointer: what is wrong" and never
/// throws. The scene must not be live yet (the engine hands the loader a fresh one), so no onCreate runs before every
/// field and reference is bound. On an error the scene holds part of the objects: drop it.
class SceneLoader {
public:
    /// Reads scene files and prefabs ("prefabs/NAME") from `source`, which must outlive the loader.
    explicit SceneLoader(const AssetSource& source) : source_(source) {}

    /// Fills `scene` from the scene file at `relative` (to the assets folder). Returns the error text, if any.
    std::optional<std::string> loadFile(const std::string& relative, Scene& scene) const;
    /// Fills `scene` from scene JSON text; `label` names it in error texts. Returns the error text, if any.
    std::optional<std::string> loadText(std::string_view json, const std::string& label, Scene& scene) const;

private:
    const AssetSource& source_;
};

}  // namespace hb
