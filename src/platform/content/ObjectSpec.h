#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/content/LoadError.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace hb {
class SceneObject;
}

namespace hb::content {

struct ObjectSpec;

/// An object-reference field waiting for every object to exist (references may point forward).
struct PendingRef {
    const FieldInfo* field = nullptr;
    std::vector<std::string> paths;  // one for an Object field; "" is an empty reference
    bool list = false;
    Where where;                     // the field's value
    const ObjectSpec* base = nullptr;  // what "./" paths start from: the outermost object of the file they are in
};

/// A component made and filled, not yet on an object.
struct ComponentSpec {
    const TypeInfo* type = nullptr;
    std::unique_ptr<Component> component;
    Component* placed = nullptr;  // once on its object
    std::vector<PendingRef> refs;
};

/// One object of a scene file with prefabs expanded: everything the scene needs before the objects are made.
struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
    std::vector<std::unique_ptr<ObjectSpec>> children;
    SceneObject* made = nullptr;
    Where where;  // where the file wrote it (a prefab instance: where it was used)
};

}  // namespace hb::content
