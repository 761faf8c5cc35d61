/*
 * Changes single values inside an already expanded prefab, before its scene objects are made.
 * applyOverrides hands each key to applyOne, which splits it into an object path and a last part,
 * walks the ObjectSpec tree along the path, and then sets an object property or a component field
 * through JsonFields. A key that finds no target throws, so a misspelt override does not pass
 * silently.
 */
#include "platform/content/PrefabOverrides.h"

#include <charconv>

#include "platform/content/JsonFields.h"
#include "platform/core/Format.h"

namespace hb::content {
namespace {

/// A non-negative decimal number filling the whole text.
bool parseIndex(std::string_view text, std::size_t& out) {
    // from_chars takes no sign or space for an unsigned number and stops at the first other
    // character, so "1x" fails the end test and a number too big fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

ObjectSpec* childOf(ObjectSpec& parent, std::string_view segment) {
    std::size_t n = 0;
    // "#2" is the third child, or null when there are fewer. Text such as "#" or "#a" is no index
    // and is looked up as a name, where the first match wins.
    if (segment.size() > 1 && segment[0] == '#' && parseIndex(segment.substr(1), n))
        return n < parent.children.size() ? parent.children[n].get() : nullptr;
    for (auto& c : parent.children)
        if (c->name == segment) return c.get();
    return nullptr;
}

const char* const keyForm = "an override key reads [PATH/]Type.field, [PATH/]Type[N].field or [PATH/]@property";

void applyOne(ObjectSpec& root, const std::string& key, const nlohmann::json& value, const Where& where,
              const ObjectSpec* base, std::string_view prefabName) {
    // The last slash splits the key: "Leaf/#0/Door.speed" gives the path "Leaf/#0" and the last
    // part "Door.speed". Without a slash the path is empty and the target stays the root.
    const auto slash = key.rfind('/');
    const std::string_view objectPath = slash == std::string::npos ? std::string_view() : std::string_view(key).substr(0, slash);
    const std::string_view last = slash == std::string::npos ? std::string_view(key) : std::string_view(key).substr(slash + 1);

    ObjectSpec* target = &root;
    for (std::string_view rest = objectPath; !rest.empty();) {
        const auto cut = rest.find('/');
        const std::string_view segment = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        target = childOf(*target, segment);
        if (!target)
            throw LoadError(where, "prefab '" + std::string(prefabName) + "' has no object '" +
                                       std::string(objectPath) + "'");
    }
    const std::string onWhat = objectPath.empty() ? "its root" : singleQuoted(objectPath);

    if (!last.empty() && last[0] == '@') {
        const std::string_view property = last.substr(1);
        if (!isObjectProperty(property)) throw LoadError(where, "unknown object property '" + std::string(last) + "'");
        setObjectProperty(*target, property, value, where);
        return;
    }

    const auto dot = last.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == last.size()) throw LoadError(where, keyForm);
    std::string_view typeName = last.substr(0, dot);
    const std::string field(last.substr(dot + 1));
    std::size_t index = 0;
    if (const auto open = typeName.find('['); open != std::string_view::npos) {
        if (typeName.back() != ']' || !parseIndex(typeName.substr(open + 1, typeName.size() - open - 2), index))
            throw LoadError(where, keyForm);
        typeName = typeName.substr(0, open);
    }

    std::size_t seen = 0;
    for (auto& c : target->components) {
        // `seen` counts components of this type alone, because || skips the increment on other
        // types. For "Door[1]" the first Door compares 0 with 1 and is passed over, and the second
        // matches.
        if (c.type->name != typeName || seen++ != index) continue;
        bindComponentKey(c, field, value, where, base);
        return;
    }
    std::string what = index ? "only " + std::to_string(seen) + " " + std::string(typeName) + " on "
                             : "no " + std::string(typeName) + " on ";
    throw LoadError(where, "prefab '" + std::string(prefabName) + "' has " + what + onWhat);
}

}  // namespace

void applyOverrides(ObjectSpec& root, const nlohmann::json& overrides, const Where& where, const ObjectSpec* base,
                    std::string_view prefabName) {
    if (!overrides.is_object()) throw LoadError(where, "'overrides' wants an object, found " + shortJson(overrides));
    for (const auto& [key, value] : overrides.items()) applyOne(root, key, value, where.at(key), base, prefabName);
}

}  // namespace hb::content
