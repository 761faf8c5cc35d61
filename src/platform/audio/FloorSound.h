#pragma once
#include <string_view>

namespace hb {

class SceneObject;

/// The step clip for a floor kind: "wood", "tile", "carpet", "grass", "pavement", "snow" ("step_wood" ...).
/// An unknown kind is pavement's.
std::string_view stepClipFor(std::string_view floor);

/// The floor kind of a surface by its renderer's material ("tiles" is tile, "fabric" carpet, "asphalt" pavement ...);
/// "" for an object with no renderer or a material no one walks on.
std::string_view floorOfMaterial(std::string_view material);

/// The floor kind of the object a foot came down on: its own renderer's material, else its parent's.
std::string_view floorOf(const SceneObject& ground);

}  // namespace hb
