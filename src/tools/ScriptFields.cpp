/*
 * Connects the words of a script to typed component fields. findField resolves an object and a
 * field name to a component and its field description, parseFieldValue turns words into a
 * FieldValue of a given kind, and the last two functions print and compare such values. The two
 * lookups report trouble differently: findField fails the line itself through the Context, whereas
 * parseFieldValue returns nothing and leaves a text in error for its caller to report.
 */
#include "tools/ScriptFields.h"

#include "platform/core/Format.h"
#include "platform/core/Scene.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

// Borrows the tolerance of compareNumbers; bad can be ignored because "==" is an operator it
// knows.
bool near(double a, double b) {
    bool bad = false;
    return compareNumbers(a, "==", b, bad);
}

// The word none is tested before the lookup, so it gives an empty reference even where an object
// bears that name.
std::optional<ObjectRef> parseRef(std::string_view word, const Scene& scene, std::string& error) {
    if (word == "none") return ObjectRef();
    SceneObject* o = scene.findPath(word);
    if (!o) {
        error = "no object '" + std::string(word) + "'";
        return std::nullopt;
    }
    return ObjectRef(o);
}

std::string refText(const ObjectRef& r) { return r ? r.get()->path() : "none"; }

// Stops at the first word that `one` rejects, so error describes that word and no partial list
// gets out. No words at all give an empty list, not a failure.
template <class T, class F>
std::optional<std::vector<T>> parseList(const std::vector<std::string>& words, F&& one) {
    std::vector<T> out;
    for (const auto& w : words) {
        auto v = one(w);
        if (!v) return std::nullopt;
        out.push_back(std::move(*v));
    }
    return out;
}

template <class T, class F>
std::string listText(const std::vector<T>& list, F&& one) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + one(list[i]);
    return out + "]";
}

}  // namespace

std::optional<FieldHit> findField(Context& c, std::string_view objectName, std::string_view name) {
    SceneObject* found = c.object(objectName);
    // The Context has already failed the line for an unknown object, so this returns without a
    // second message.
    if (!found) return std::nullopt;
    SceneObject& object = *found;
    std::string_view typeName;
    // Splits at the first dot: "GameManager.Timer" gives the type GameManager and the field Timer,
    // while a plain "Timer" leaves typeName empty and lets every component be considered.
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        typeName = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    std::string known;
    // Components are tried in order and the first with the field wins. Those without it add their
    // fields to known, which is used only in the message for a miss; a type filter keeps other
    // types out of that list too. Inside the loop c is the component, after it the Context again.
    for (const auto& c : object.components()) {
        const TypeInfo& type = c->type();
        if (!typeName.empty() && type.name != typeName) continue;
        if (const FieldInfo* f = type.field(name)) return FieldHit{c.get(), f};
        for (const auto& f : type.fields) known += (known.empty() ? "" : ", ") + type.name + "." + f.name;
    }
    std::string message = singleQuoted(object.path()) + " has no field " + singleQuoted(name);
    if (!typeName.empty()) message.append(" on ").append(typeName);
    if (!known.empty()) message.append(" (its fields: ").append(known).append(")");
    c.fail(message);
    return std::nullopt;
}

std::optional<FieldValue> parseFieldValue(FieldKind kind, const std::vector<std::string>& words, const Scene& scene,
                                          std::string& error) {
    // Turns away an empty list as well as several words. A quoted text with spaces passes, since
    // it arrives as one word.
    const auto single = [&]() -> const std::string* {
        if (words.size() == 1) return &words[0];
        error = "wants one value, found " + std::to_string(words.size());
        return nullptr;
    };
    const auto wantNumber = [&](const std::string& w) {
        auto v = parseNumber(w);
        if (!v) error = "'" + w + "' is not a number";
        return v;
    };
    switch (kind) {
        case FieldKind::Bool: {
            const std::string* w = single();
            if (!w) return std::nullopt;
            if (auto b = parseBool(*w)) return FieldValue(*b);
            error = "'" + *w + "' is not true or false";
            return std::nullopt;
        }
        case FieldKind::Int: {
            const std::string* w = single();
            if (!w) return std::nullopt;
            if (auto i = parseInt(*w)) return FieldValue(*i);
            error = "'" + *w + "' is not an integer";
            return std::nullopt;
        }
        case FieldKind::Float: {
            const std::string* w = single();
            if (!w) return std::nullopt;
            if (auto v = wantNumber(*w)) return FieldValue(static_cast<float>(*v));
            return std::nullopt;
        }
        case FieldKind::String: {
            const std::string* w = single();
            if (!w) return std::nullopt;
            return FieldValue(*w);
        }
        case FieldKind::Vec3: {
            // The count is checked first because the three indexes below rely on it.
            if (words.size() != 3) {
                error = "wants X Y Z";
                return std::nullopt;
            }
            auto v = parseList<double>(words, wantNumber);
            if (!v) return std::nullopt;
            return FieldValue(glm::vec3((*v)[0], (*v)[1], (*v)[2]));
        }
        case FieldKind::Object: {
            const std::string* w = single();
            if (!w) return std::nullopt;
            if (auto r = parseRef(*w, scene, error)) return FieldValue(*r);
            return std::nullopt;
        }
        case FieldKind::ObjectList: {
            auto v = parseList<ObjectRef>(words, [&](const std::string& w) { return parseRef(w, scene, error); });
            if (!v) return std::nullopt;
            return FieldValue(std::move(*v));
        }
        // Any words will do, so this case cannot fail; with no words the list is empty.
        case FieldKind::StringList: return FieldValue(words);
        case FieldKind::FloatList: {
            // The return type is spelled out because the two returns, a float and nullopt, would
            // not deduce to one type.
            auto v = parseList<float>(words, [&](const std::string& w) -> std::optional<float> {
                if (auto d = wantNumber(w)) return static_cast<float>(*d);
                return std::nullopt;
            });
            if (!v) return std::nullopt;
            return FieldValue(std::move(*v));
        }
    }
    return std::nullopt;
}

std::string fieldValueText(const FieldValue& value) {
    // std::visit picks the overload by the stored type. Texts get quotes, so a text that reads
    // none shows as "none" and stays distinct from an empty reference.
    struct Text {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return numberText(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const glm::vec3& v) const {
            return std::string("(").append(numberText(v.x)).append(" ").append(numberText(v.y)).append(" ")
                .append(numberText(v.z)).append(")");
        }
        std::string operator()(const ObjectRef& r) const { return refText(r); }
        std::string operator()(const std::vector<ObjectRef>& l) const { return listText(l, refText); }
        std::string operator()(const std::vector<std::string>& l) const {
            return listText(l, [](const std::string& s) { return "\"" + s + "\""; });
        }
        std::string operator()(const std::vector<float>& l) const {
            return listText(l, [](float f) { return numberText(f); });
        }
    };
    return std::visit(Text{}, value);
}

bool fieldValuesEqual(const FieldValue& a, const FieldValue& b) {
    // Equal indexes mean both hold the same type, so the std::get calls below cannot throw. It
    // also makes an int 3 and a float 3 unequal.
    if (a.index() != b.index()) return false;
    if (auto* x = std::get_if<float>(&a)) return near(*x, std::get<float>(b));
    if (auto* x = std::get_if<glm::vec3>(&a)) {
        const auto& y = std::get<glm::vec3>(b);
        return near(x->x, y.x) && near(x->y, y.y) && near(x->z, y.z);
    }
    if (auto* x = std::get_if<std::vector<float>>(&a)) {
        const auto& y = std::get<std::vector<float>>(b);
        // Must come before the loop, which indexes the second list by the length of the first.
        if (x->size() != y.size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!near((*x)[i], y[i])) return false;
        return true;
    }
    // The remaining types have no tolerance and use the variant's own comparison.
    return a == b;
}

}  // namespace hb::scenario
