/*
 * Looks up fields and handlers by name within a type, and types by name within one global
 * registry. Registration stores just the address of each TypeInfo, so an entry must outlive its
 * use through the registry.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace hb {

// A linear search in declaration order; nullptr means the type has no such field, and the first of
// two equal names wins.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const HandlerInfo* TypeInfo::handler(std::string_view n) const {
    for (const auto& h : handlers)
        if (h.name == n) return &h;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    // Built on first use, because registrations run from static initialisers in several source
    // files, whose relative order the language leaves open.
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::add(const TypeInfo& type) {
    if (find(type.name)) {
        std::fprintf(stderr, "housebreak: component type '%s' registered twice\n", type.name.c_str());
        std::abort();
    }
    types_.push_back(&type);
    return true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = std::find_if(types_.begin(), types_.end(), [&](const TypeInfo* t) { return t->name == name; });
    return it == types_.end() ? nullptr : *it;
}

std::vector<const TypeInfo*> TypeRegistry::all() const { return types_; }

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "a boolean";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec3: return "an [x, y, z] array";
        case FieldKind::Object: return "an object path";
        case FieldKind::ObjectList: return "an array of object paths";
        case FieldKind::StringList: return "an array of strings";
        case FieldKind::FloatList: return "an array of numbers";
    }
    // Reached just for a value outside the enumerators.
    return "a value";
}

}  // namespace hb
