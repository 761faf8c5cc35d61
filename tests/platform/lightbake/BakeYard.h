#pragma once
// What the light bake tests bake: a yard in the sun with a wall and a shed, or a single box; a cache folder of each
// test's own; settings that bake in a blink.
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/lightbake/BakeScene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace hb::test {

/// A new folder, removed with everything in it afterwards.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-light-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

inline SceneObject& box(Scene& s, const char* name, glm::vec3 at, glm::vec3 size) {
    SceneObject& o = s.createObject(name);
    o.transform.setLocalPosition(at);
    o.transform.setLocalScale(size);
    o.addComponent<MeshRenderer>();
    return o;
}

/// A lawn in the sun, a wall casting a shadow across it, and a shed (a closed box) standing on it.
inline void buildYard(Scene& s) {
    SceneObject& sun = s.createObject("Sun");
    // Low from +x: the wall at x = 0 shades the ground on its -x side.
    sun.transform.setLocalEulerDegrees({30, -90, 0});
    sun.addComponent<Light>();
    box(s, "Ground", {0, -0.1f, 0}, {20, 0.2f, 20});
    box(s, "Wall", {0, 1.5f, 0}, {0.2f, 3, 8});
    box(s, "ShedFloor", {6, 0.05f, 6}, {3, 0.1f, 3});
    box(s, "ShedRoof", {6, 2.55f, 6}, {3.2f, 0.1f, 3.2f});
    box(s, "ShedN", {6, 1.3f, 7.55f}, {3.2f, 2.6f, 0.1f});
    box(s, "ShedS", {6, 1.3f, 4.45f}, {3.2f, 2.6f, 0.1f});
    box(s, "ShedE", {7.55f, 1.3f, 6}, {0.1f, 2.6f, 3});
    box(s, "ShedW", {4.45f, 1.3f, 6}, {0.1f, 2.6f, 3});
}

inline BakeSettings quickSettings() {
    BakeSettings s;
    s.texelSize = 0.5f;
    s.gatherRays = 16;
    s.probeSpacing = 1.0f;
    s.probeHeightSpacing = 1.0f;
    return s;
}

inline const std::vector<glm::vec3> kGrey(14, glm::vec3(0.5f));

}  // namespace hb::test
