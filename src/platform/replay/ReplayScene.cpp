/*
 * Ties presses in a replay to objects in a scene and sums up where a run stands. indexAmongPath()
 * and pressTarget() have to count alike, over live objects of the same path in the order of
 * scene.objects(); otherwise a number from the first would lead the second to another object.
 */
#include "platform/replay/ReplayScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace hb {
namespace {

std::optional<glm::vec3> positionOf(const Scene& scene, std::string_view name) {
    const SceneObject* o = scene.findIncludingInactive(name);
    if (!o) return std::nullopt;
    return o->transform.position();
}

}  // namespace

int indexAmongPath(const Scene& scene, const SceneObject& object) {
    const std::string path = object.path();
    int index = 0;
    for (const auto& o : scene.objects()) {
        if (o.get() == &object) return index;
        if (!o->destroyed() && o->name() == object.name() && o->path() == path) ++index;
    }
    return index;
}

Button* pressTarget(const Scene& scene, const ReplayEvent& press) {
    const std::string_view path = press.text;
    const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    int index = 0;
    for (const auto& o : scene.objects()) {
        // The cheaper name test comes before the path is asked for.
        if (o->destroyed() || o->name() != name || o->path() != path) continue;
        // With press.index 1, the first match compares 0 and is passed over, the second compares 1
        // and is taken.
        if (index++ == press.index) return o->component<Button>();
    }
    return nullptr;
}

ReplayEnd endOf(Engine& engine, const PreferenceStore& store, const std::set<std::string, std::less<>>& written) {
    ReplayEnd end;
    const Scene& scene = engine.scene();
    end.scene = scene.name();
    // values() returns its own list sorted by key, so entries can be moved out and end.written
    // stays sorted.
    for (auto& entry : store.values())
        if (written.count(entry.first)) end.written.push_back(std::move(entry));
    end.player = positionOf(scene, "Player");
    end.car = positionOf(scene, "Car");
    return end;
}

}  // namespace hb
