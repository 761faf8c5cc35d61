#pragma once
#include <string>
#include <string_view>

#include "platform/core/SceneObject.h"

namespace hb::approach {

/// The T on the active object named `name`, looked up now. Throws MissingObject when the object is not active or
/// has no T: the calling operation ends at that step.
template <class T>
T& componentOf(std::string_view name) {
    SceneObject& object = SceneObject::require(name);
    if (T* c = object.component<T>()) return *c;
    throw MissingObject("'" + std::string(name) + "' has no " + T::staticType().name);
}

/// As componentOf, but the first T on the object or among its active descendants.
template <class T>
T& componentBeneath(std::string_view name) {
    SceneObject& object = SceneObject::require(name);
    if (T* c = object.componentInChildren<T>()) return *c;
    throw MissingObject("'" + std::string(name) + "' has no " + T::staticType().name + " on it or beneath it");
}

}  // namespace hb::approach
