#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"

namespace hb::test {

/// The game's own assets folder and its build list; the scenes it ships, loaded as the game loads them.
struct ShippedScenes {
    /// The build list of the shipped assets; throws when it is bad (the test then fails loudly).
    static const std::vector<BuildEntry>& buildList();
    /// The build entry of a scene by name; throws when the list has no such scene.
    static const BuildEntry& entry(const std::string& name);
    /// Loads the scene into a fresh, not yet live scene. `error` gets the loader's text when it fails.
    static std::unique_ptr<Scene> load(const std::string& name, std::string& error);
    /// As load, but throws with the loader's text on failure.
    static std::unique_ptr<Scene> load(const std::string& name);
};

/// The named object (by path, inactive ones too), or nullptr.
SceneObject* findObject(const Scene& scene, const std::string& path);

/// A component by its type name on the object, or nullptr; reads fields through the field table so these tests
/// compile whatever subsystems are built.
Component* componentOf(const SceneObject& object, const std::string& typeName);

/// A field of a component, read through its type's field table; nothing when the component or field is missing.
std::optional<FieldValue> fieldOf(const SceneObject& object, const std::string& typeName, const std::string& field);

/// Every object of the scene whose name is exactly `name`, in creation order.
std::vector<SceneObject*> objectsNamed(const Scene& scene, const std::string& name);

}  // namespace hb::test
