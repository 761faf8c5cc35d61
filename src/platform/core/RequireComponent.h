#pragma once
#include <string>
#include <string_view>

#include "platform/core/SceneObject.h"

namespace hb {

/// The component T of the active object named `name`, looked up now. Throws MissingObject when the object is not
/// found active or lacks a T, which ends the calling operation at that step.
template <class T>
T& requireComponent(std::string_view name) {
    SceneObject& object = SceneObject::require(name);
    if (T* c = object.component<T>()) return *c;
    throw MissingObject("'" + std::string(name) + "' has no " + T::staticType().name);
}

/// As requireComponent, but the first T on the object or among its active descendants.
template <class T>
T& requireComponentBeneath(std::string_view name) {
    SceneObject& object = SceneObject::require(name);
    if (T* c = object.componentInChildren<T>()) return *c;
    throw MissingObject("'" + std::string(name) + "' has no " + T::staticType().name + " on it or beneath it");
}

}  // namespace hb
