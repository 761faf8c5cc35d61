#pragma once
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ObjectSpec.h"

namespace hb::content {

/// Parses a file's text (comments allowed); any error of the JSON library (syntax, a number past a double) throws
/// LoadError with its line and column.
nlohmann::json parseJson(std::string_view text, const Where& where);
/// A JSON library error's text without its "[json.exception...]" tag.
std::string exceptionText(std::string what);
/// A number that fits a float; throws LoadError naming `where` otherwise.
float floatFromJson(const nlohmann::json& value, const Where& where, std::string_view what);

/// Sets field `field` of the component from `value`. Object references are queued on `spec` to be bound once every
/// object exists; `base` is where their "./" paths start. Throws LoadError naming `where` on a value of the wrong kind.
void bindField(ComponentSpec& spec, const FieldInfo& field, const nlohmann::json& value, const Where& where,
               const ObjectSpec* base);

/// Sets the component's `enabled` flag or its field `key` from `value`; an unknown field throws LoadError.
void bindComponentKey(ComponentSpec& spec, const std::string& key, const nlohmann::json& value, const Where& where,
                      const ObjectSpec* base);

/// The object properties a file may set: name, tag, active, position, rotation, scale.
bool isObjectProperty(std::string_view key);
/// Sets one of them from `value` (scale also from one number); throws LoadError on a value of the wrong kind.
void setObjectProperty(ObjectSpec& spec, std::string_view key, const nlohmann::json& value, const Where& where);

/// An [x, y, z] array of numbers; `what` names the value in the error.
glm::vec3 vec3FromJson(const nlohmann::json& value, const Where& where, std::string_view what);
/// A string; throws LoadError otherwise.
std::string stringFromJson(const nlohmann::json& value, const Where& where, std::string_view what);
/// true or false; throws LoadError otherwise.
bool boolFromJson(const nlohmann::json& value, const Where& where, std::string_view what);

/// The value as compact JSON, cut short when long, for error texts.
std::string shortJson(const nlohmann::json& value);

}  // namespace hb::content
