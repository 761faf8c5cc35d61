// A prefab file, used twice by a scene (once moved and renamed), then the navmesh cut from what loaded.
#include "FuzzInput.h"
#include "platform/app/Paths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

// The shipped assets with the fuzz input as "prefabs/fuzz.json".
class WithFuzzPrefab : public hb::AssetSource {
public:
    explicit WithFuzzPrefab(std::string_view prefab) : prefab_(prefab) {}
    std::optional<std::string> read(const std::string& relative, std::string& problem) const override {
        if (relative == "prefabs/fuzz.json") return std::string(prefab_);
        return assets().read(relative, problem);
    }
    std::string displayName(const std::string& relative) const override { return relative; }

private:
    static const hb::FolderSource& assets() {
        static const hb::FolderSource shipped(hb::assetsDir());
        return shipped;
    }
    std::string_view prefab_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WithFuzzPrefab source(hb::fuzz::text(data, size));
    hb::Scene scene("Fuzz", 0);
    const char* const sceneText = R"({"objects": [{"prefab": "fuzz.json"},
        {"prefab": "./fuzz.json", "name": "Second", "position": [3, 0, -2], "rotation": [0, 90, 0]}]})";
    if (hb::SceneLoader(source).loadText(sceneText, "scene.json", scene)) return 0;
    std::string error;
    hb::buildNavMesh(hb::navGeometryOf(scene), hb::NavMeshSettings{}, error);
    return 0;
}
