#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/ObjectRef.h"

namespace hb {

class Component;

/// What a field holds; scene files and the scenario runner convert to and from these.
enum class FieldKind { Bool, Int, Float, String, Vec3, Object, ObjectList, StringList, FloatList };

using FieldValue = std::variant<bool, int, float, std::string, glm::vec3, ObjectRef, std::vector<ObjectRef>,
                                std::vector<std::string>, std::vector<float>>;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;
};

struct HandlerInfo {
    std::string name;
    std::function<void(Component&)> call;
};

/// A component class as scenes see it: its type name, a factory, its field table and its bound handlers.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    const FieldInfo* field(std::string_view n) const;
    const HandlerInfo* handler(std::string_view n) const;
};

/// Every component type that scene files may name, by type name.
class TypeRegistry {
public:
    static TypeRegistry& global();
    /// Registers a type; returns true so it can initialise a static. A second type of the same name is a program error.
    bool add(const TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::vector<const TypeInfo*> types_;
};

std::string_view fieldKindName(FieldKind kind);

}  // namespace hb
