// A scene file as the loader reads it (prefabs from the shipped assets), then the navmesh cut from what loaded.
#include "FuzzInput.h"
#include "platform/app/Paths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const hb::FolderSource assets(hb::assetsDir());
    hb::Scene scene("Fuzz", 0);
    if (hb::SceneLoader(assets).loadText(hb::fuzz::text(data, size), "fuzz.json", scene)) return 0;
    std::string error;
    hb::buildNavMesh(hb::navGeometryOf(scene), hb::NavMeshSettings{}, error);
    return 0;
}
