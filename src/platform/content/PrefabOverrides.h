#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/ObjectSpec.h"

namespace hb::content {

/// Applies an instance's "overrides" to the prefab it made. Each key addresses one value inside the prefab:
///   "Type.field"            a field of the first Type component on the prefab's root ("Type.enabled" too);
///   "Leaf/#0/Type.field"    the same on a descendant, by child name or `#N` for the N-th child;
///   "Type[1].field"         the second Type component of that object;
///   "Leaf/@active"          a property of a descendant (name, tag, active, position, rotation, scale).
/// References in the values are written in the instance's file, so "./" starts at `base`. Throws LoadError.
void applyOverrides(ObjectSpec& root, const nlohmann::json& overrides, const Where& where, const ObjectSpec* base,
                    std::string_view prefabName);

}  // namespace hb::content
