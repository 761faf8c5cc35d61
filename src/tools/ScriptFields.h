#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace hb {
class Component;
class Scene;
class SceneObject;
}

namespace hb::scenario {

/// A field of one of an object's components, as a script names it.
struct FieldHit {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
};

class Context;

/// The field `name` ("Timer", or "GameManager.Timer" to pick the component type) of the first component of the object
/// `object` (name or path) whose field table has it. On a miss it fails the line, saying which fields the object has.
std::optional<FieldHit> findField(Context& c, std::string_view object, std::string_view name);

/// A field value from script words by kind: true|false, a number, one text, X Y Z, an object path (or none), or a
/// list of any number of paths, texts or numbers. Paths are looked up in `scene`, inactive objects too.
std::optional<FieldValue> parseFieldValue(FieldKind kind, const std::vector<std::string>& words, const Scene& scene,
                                          std::string& error);

/// The value as messages show it: 3, 0.5, "main_door", (1 2 3), HUD/DoorButton, none, [a, b].
std::string fieldValueText(const FieldValue& value);

/// Equal values; numbers and vectors within compareNumbers' tolerance, references by the object they name.
bool fieldValuesEqual(const FieldValue& a, const FieldValue& b);

}  // namespace hb::scenario
