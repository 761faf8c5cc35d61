/*
 * Gives the scene tests their access to the shipped assets: the build list is read once, a scene
 * is loaded from its entry, and component fields are read by name. Loading goes from name to entry
 * to file, and the caller owns the resulting scene. The lookups hand out pointers into that scene,
 * which must be kept alive meanwhile.
 */
#include "scenes/ShippedScenes.h"

#include <stdexcept>
#include <variant>

#include "platform/app/Paths.h"
#include "platform/content/AssetSource.h"
#include "platform/content/BuildList.h"
#include "platform/content/SceneLoader.h"

namespace hb::test {

const std::vector<BuildEntry>& ShippedScenes::buildList() {
    // Initialised on the first call and shared afterwards, so references from entry stay valid. If
    // reading throws, the list stays unset and the next call tries again.
    static const std::vector<BuildEntry> list = [] {
        auto read = loadBuildList(assetsDir());
        if (auto* error = std::get_if<std::string>(&read)) throw std::runtime_error(*error);
        return std::get<std::vector<BuildEntry>>(read);
    }();
    return list;
}

const BuildEntry& ShippedScenes::entry(const std::string& name) {
    for (const auto& e : buildList())
        if (e.name == name) return e;
    throw std::runtime_error("the build list has no scene '" + name + "'");
}

std::unique_ptr<Scene> ShippedScenes::load(const std::string& name, std::string& error) {
    const BuildEntry& e = entry(name);
    // The search below always ends, because entry has already thrown for an unknown name. The
    // index is the position in the build list, so the third entry gets 2.
    int index = 0;
    while (buildList()[static_cast<std::size_t>(index)].name != name) ++index;
    auto scene = std::make_unique<Scene>(name, index);
    const FolderSource source(assetsDir());
    // On failure the scene is still returned, perhaps partly filled, and the error text is written
    // only then; callers pass in an empty string and test it afterwards.
    if (auto failed = SceneLoader(source).loadFile(e.file, *scene)) error = *failed;
    return scene;
}

std::unique_ptr<Scene> ShippedScenes::load(const std::string& name) {
    std::string error;
    auto scene = load(name, error);
    if (!error.empty()) throw std::runtime_error(error);
    return scene;
}

SceneObject* findObject(const Scene& scene, const std::string& path) { return scene.findPath(path); }

Component* componentOf(const SceneObject& object, const std::string& typeName) {
    return object.componentByType(typeName);
}

// Goes from component to its type's field table to the value. An empty result does not tell a
// missing component from a missing field.
std::optional<FieldValue> fieldOf(const SceneObject& object, const std::string& typeName, const std::string& field) {
    const Component* c = componentOf(object, typeName);
    if (!c) return std::nullopt;
    const FieldInfo* f = c->type().field(field);
    if (!f) return std::nullopt;
    return f->get(*c);
}

std::vector<SceneObject*> objectsNamed(const Scene& scene, const std::string& name) {
    std::vector<SceneObject*> out;
    // The scene keeps ownership; the list holds plain pointers in the order of the scene's own
    // objects.
    for (const auto& o : scene.objects())
        if (o->name() == name) out.push_back(o.get());
    return out;
}

}  // namespace hb::test
