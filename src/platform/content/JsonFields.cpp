/*
 * Turns JSON values into typed values for components and objects, and words the errors when a
 * value does not fit. The small converters check the JSON kind first and throw a LoadError naming
 * the place and the value; bindField picks one by the field's kind, while bindComponentKey and
 * setObjectProperty route a key to its target. Object references take another path: they are
 * checked as text here and queued on the ComponentSpec, since the objects they name may not exist
 * yet.
 */
#include "platform/content/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hb::content {
namespace {

using nlohmann::json;

[[noreturn]] void wrongKind(const Where& where, std::string_view what, std::string_view wants, const json& found) {
    throw LoadError(where, std::string(what) + " wants " + std::string(wants) + ", found " + shortJson(found));
}

}  // namespace

// Accepts integers as well as fractions. The range test comes after the conversion: 1e39 fits a
// double but becomes infinite as a float, so it is rejected here although parseJson let it
// through.
float floatFromJson(const json& v, const Where& where, std::string_view what) {
    if (!v.is_number()) wrongKind(where, what, "a number", v);
    const auto value = v.get<float>();
    if (!std::isfinite(value)) throw LoadError(where, std::string(what) + " is too large: " + shortJson(v));
    return value;
}

namespace {

int intFromJson(const json& v, const Where& where, std::string_view what) {
    // 3.0 is not an integer here: a field that counts wants a count.
    if (!v.is_number_integer()) wrongKind(where, what, "an integer", v);
    // The library keeps integers as unsigned or signed 64-bit values, so each form is compared in
    // its own type before narrowing. 3000000000 is above 2147483647 and is rejected; without the
    // test get<int>() would return a different number.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                               : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                  v.get<std::int64_t>() > std::numeric_limits<int>::max()))
        throw LoadError(where, std::string(what) + " is out of the integer range: " + shortJson(v));
    return v.get<int>();
}

std::string pathFromJson(const json& v, const Where& where, std::string_view what) {
    // Null becomes "", the mark for an empty reference. A written "" is refused, so in the queued
    // paths "" comes from null alone.
    if (v.is_null()) return "";
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        wrongKind(where, what, "an object path (or null)", v);
    return v.get<std::string>();
}

// Converts an array with the callback `element`, whose return type decides the vector's type. An
// empty array gives an empty vector. The callback gets the element's own place, so a bad third
// item is reported at index 2.
template <class F>
auto listFromJson(const json& v, const Where& where, std::string_view what, std::string_view wants, F&& element) {
    if (!v.is_array()) wrongKind(where, what, wants, v);
    std::vector<decltype(element(v, where))> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(element(v[i], where.at(i)));
    return out;
}

}  // namespace

// Runs the library's SAX parser with a builder that fills `doc` and keeps the error instead of
// throwing it. The text then gets a line and column if it has none, and is thrown as LoadError.
json parseJson(std::string_view text, const Where& where) {
    // The DOM builder, stopped at the first error with its byte position: a number too large for a double
    // ("1e400") comes as an out_of_range that carries no position of its own.
    struct Builder : nlohmann::detail::json_sax_dom_parser<json> {
        using json_sax_dom_parser::json_sax_dom_parser;
        std::size_t position = 0;
        std::string message;
        // Hides the base class's handler, which keeps neither position nor text. Returning false
        // makes the parser stop, so what is stored belongs to the first error.
        bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) {
            position = at;
            message = e.what();
            return false;
        }
    };
    json doc;
    Builder builder(doc, false);
    if (json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true,
                        /*ignore_comments=*/true) &&
        builder.message.empty())
        return doc;
    std::string what = exceptionText(builder.message);
    if (what.find(" at line ") == std::string::npos) {
        // The position counts bytes read, so the text before it gives both numbers. With 13 bytes
        // read and one newline at index 1, the line is 2 and the column is 13 - 2 = 11. The min
        // keeps the cut inside the text.
        const std::string_view before = text.substr(0, std::min(builder.position, text.size()));
        const auto line = std::count(before.begin(), before.end(), '\n') + 1;
        const auto lineStart = before.rfind('\n');
        const auto column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
        what += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    throw LoadError(where, "bad JSON: " + what);
}

std::string exceptionText(std::string what) {
    // nlohmann's text starts with its own tag, "[json.exception.parse_error.101] parse error at line 3, ...".
    if (auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
        what.erase(0, tag + 2);
    return what;
}

std::string shortJson(const json& value) {
    // Shallow on purpose: a hostile file may nest arrays deeper than a recursive dump's stack.
    std::string text;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        text = array ? "[" : "{";
        std::size_t i = 0;
        // Nested containers are shown by their brackets alone, so [1,[2,3],{}] prints as
        // [1,[...],{}]. The loop stops once 60 characters are reached, which bounds the work on a
        // huge array.
        for (auto it = value.begin(); it != value.end() && text.size() < 60; ++it, ++i) {
            if (i) text += ",";
            if (!array) text += json(it.key()).dump() + ":";
            text += it->is_array() ? (it->empty() ? "[]" : "[...]")
                    : it->is_object() ? (it->empty() ? "{}" : "{...}")
                                      : it->dump();
        }
        text += array ? "]" : "}";
    } else {
        text = value.dump();
    }
    constexpr std::size_t limit = 60;
    // If the loop above stopped early, the text has at least 60 characters before the closing
    // bracket, so this cut also drops that bracket and the result ends in "...".
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

glm::vec3 vec3FromJson(const json& value, const Where& where, std::string_view what) {
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const json& e) { return e.is_number(); }))
        wrongKind(where, what, "an [x, y, z] array of numbers", value);
    // The shape is right by now, but a number can still overflow a float: [0, 1e39, 0] is reported
    // at index 1 and not at the whole array.
    return {floatFromJson(value[0], where.at(std::size_t(0)), what), floatFromJson(value[1], where.at(std::size_t(1)), what),
            floatFromJson(value[2], where.at(std::size_t(2)), what)};
}

std::string stringFromJson(const json& value, const Where& where, std::string_view what) {
    if (!value.is_string()) wrongKind(where, what, "a string", value);
    return value.get<std::string>();
}

bool boolFromJson(const json& value, const Where& where, std::string_view what) {
    if (!value.is_boolean()) wrongKind(where, what, "true or false", value);
    return value.get<bool>();
}

void bindField(ComponentSpec& spec, const FieldInfo& field, const json& value, const Where& where,
               const ObjectSpec* base) {
    const std::string what = "field '" + field.name + "' of " + spec.type->name;
    switch (field.kind) {
        case FieldKind::Object:
        case FieldKind::ObjectList: {
            // `ref` holds the address of `field`, so the FieldInfo must live until the references
            // are bound. A single reference ends up with exactly one path, which SceneLoader
            // relies on when it takes the first.
            PendingRef ref{&field, {}, field.kind == FieldKind::ObjectList, where, base};
            if (ref.list)
                ref.paths = listFromJson(value, where, what, "an array of object paths",
                                         [&](const json& e, const Where& w) { return pathFromJson(e, w, what); });
            else
                ref.paths.push_back(pathFromJson(value, where, what));
            // A later value (a prefab override) replaces the earlier one.
            std::erase_if(spec.refs, [&](const PendingRef& r) { return r.field == &field; });
            spec.refs.push_back(std::move(ref));
            return;
        }
        case FieldKind::Bool: field.set(*spec.component, boolFromJson(value, where, what)); return;
        case FieldKind::Int: field.set(*spec.component, intFromJson(value, where, what)); return;
        case FieldKind::Float: field.set(*spec.component, floatFromJson(value, where, what)); return;
        case FieldKind::String: field.set(*spec.component, stringFromJson(value, where, what)); return;
        case FieldKind::Vec3: field.set(*spec.component, vec3FromJson(value, where, what)); return;
        case FieldKind::StringList:
            field.set(*spec.component, listFromJson(value, where, what, "an array of strings",
                                                    [&](const json& e, const Where& w) {
                                                        return stringFromJson(e, w, what);
                                                    }));
            return;
        case FieldKind::FloatList:
            field.set(*spec.component, listFromJson(value, where, what, "an array of numbers",
                                                    [&](const json& e, const Where& w) {
                                                        return floatFromJson(e, w, what);
                                                    }));
            return;
    }
}

void bindComponentKey(ComponentSpec& spec, const std::string& key, const json& value, const Where& where,
                      const ObjectSpec* base) {
    // The type's own fields are tried first, so a type with a field called "enabled" gets that
    // field set and not the component's flag.
    if (const FieldInfo* field = spec.type->field(key)) {
        bindField(spec, *field, value, where, base);
    } else if (key == "enabled") {
        spec.component->enabled = boolFromJson(value, where, "'enabled'");
    } else {
        throw LoadError(where, "unknown field '" + key + "' of " + spec.type->name);
    }
}

// Must name the same keys as setObjectProperty, which ignores a key it does not know; callers test
// here first, so a mistyped key becomes an error.
bool isObjectProperty(std::string_view key) {
    return key == "name" || key == "tag" || key == "active" || key == "position" || key == "rotation" ||
           key == "scale";
}

void setObjectProperty(ObjectSpec& spec, std::string_view key, const json& value, const Where& where) {
    if (key == "name") {
        spec.name = stringFromJson(value, where, "'name'");
        if (spec.name.empty()) throw LoadError(where, "'name' is empty");
    } else if (key == "tag") {
        spec.tag = stringFromJson(value, where, "'tag'");
    } else if (key == "active") {
        spec.active = boolFromJson(value, where, "'active'");
    } else if (key == "position") {
        spec.position = vec3FromJson(value, where, "'position'");
    } else if (key == "rotation") {
        spec.rotation = vec3FromJson(value, where, "'rotation'");
    } else if (key == "scale") {
        // One number scales evenly: 2 becomes (2, 2, 2).
        spec.scale = value.is_number() ? glm::vec3(floatFromJson(value, where, "'scale'"))
                                       : vec3FromJson(value, where, "'scale'");
    }
}

}  // namespace hb::content
