/*
 * Builds a scene from JSON in passes. The whole document is first expanded into a tree of
 * ObjectSpecs, with prefabs read through the AssetSource and merged in; then the objects are made,
 * then references are bound, and last the world extent is checked. The order matters: references
 * may point forward, so binding needs every object made, and it goes through pointers from the
 * specs to their objects. Errors travel as exceptions inside and leave the loader's public methods
 * as text.
 */
#include "platform/content/SceneLoader.h"

#include <filesystem>
#include <map>
#include <new>

#include <nlohmann/json.hpp>

#include "platform/content/JsonFields.h"
#include "platform/content/PrefabOverrides.h"
#include "platform/content/WorldExtent.h"
#include "platform/core/Scene.h"

namespace hb {
namespace {

using nlohmann::json;
using content::LoadError;
using content::ObjectSpec;
using content::ComponentSpec;
using content::Where;

// Deeper than any house; a guard so a broken file cannot exhaust the stack.
constexpr int maxDepth = 64;

// Needed before a list is walked: the JSON library gives null a size of 0, so without this check a
// null would pass as an empty list.
void requireArray(const json& value, const Where& where, std::string_view what) {
    if (!value.is_array()) throw LoadError(where, std::string(what) + " wants an array, found " + content::shortJson(value));
}

/// One load: prefab files are read and parsed once, and the chain of prefabs being expanded guards against cycles.
class Build {
public:
    explicit Build(const AssetSource& source) : source_(source) {}

    void run(const json& doc, const Where& where, Scene& scene) {
        if (!doc.is_object()) throw LoadError(where, "a scene file holds an object {\"objects\": [...]}");
        // Comes before the check for a missing "objects", so a file with "object" hears about the
        // misspelled key.
        for (const auto& [key, value] : doc.items())
            if (key != "objects") throw LoadError(where.at(key), "unknown key '" + key + "' (a scene file holds \"objects\")");
        if (!doc.contains("objects")) throw LoadError(where, "missing \"objects\"");
        const json& objects = doc["objects"];
        requireArray(objects, where.at("objects"), "\"objects\"");

        std::vector<std::unique_ptr<ObjectSpec>> roots;
        for (std::size_t i = 0; i < objects.size(); ++i)
            roots.push_back(object(objects[i], where.at("objects").at(i), nullptr, 0));
        // Expansion is complete here, so a malformed object or prefab has thrown before the scene
        // was touched. All roots are placed before any is bound, since a reference in the first
        // root may name an object in the last. The specs must stay alive until binding ends,
        // because queued references point into them.
        for (auto& r : roots) place(*r, scene, nullptr);
        for (auto& r : roots) bind(*r, scene);
        for (const auto& r : roots) content::checkWorldExtent(*r);
    }

private:
    /// `base` is the outermost object of this file around `j`, or nullptr when `j` is that object.
    std::unique_ptr<ObjectSpec> object(const json& j, const Where& w, const ObjectSpec* base, int depth) {
        // Roots start at 0 and both children and prefab expansion add one, so depth 64 still loads
        // and 65 is refused.
        if (depth > maxDepth) throw LoadError(w, "objects nested deeper than " + std::to_string(maxDepth));
        // A few small prefabs that each place dozens of the next describe billions of objects: counted as they
        // are made, the load stops at a size far above any level's instead of running out of memory.
        if (++objects_ > SceneLimits::kObjects)
            throw LoadError(w, "more than " + std::to_string(SceneLimits::kObjects) + " objects in one scene");
        if (!j.is_object()) throw LoadError(w, "an object is a JSON object, found " + content::shortJson(j));
        // Anything the JSON library itself refuses is told at the object it was reading.
        try {
            auto spec = j.contains("prefab") ? instance(j, w, base, depth) : plain(j, w, base, depth);
            spec->where = w;
            return spec;
        } catch (const json::exception& e) {
            // The innermost object being read catches first. What it throws is no json::exception,
            // so the enclosing objects let it pass with its precise place.
            throw LoadError(w, content::exceptionText(e.what()));
        }
    }

    std::unique_ptr<ObjectSpec> plain(const json& j, const Where& w, const ObjectSpec* base, int depth) {
        auto spec = std::make_unique<ObjectSpec>();
        // An outermost object is its own base. The spec lives on the heap, so this address stays
        // valid when the unique_ptr moves into its parent's list.
        if (!base) base = spec.get();
        if (!j.contains("name")) throw LoadError(w, "missing 'name'");
        for (const auto& [key, value] : j.items()) {
            if (content::isObjectProperty(key)) content::setObjectProperty(*spec, key, value, w.at(key));
            else if (key != "components" && key != "children")
                throw LoadError(w.at(key), "unknown key '" + key +
                                               "' (an object has name, tag, active, position, rotation, scale, "
                                               "components, children, or prefab)");
        }
        addParts(*spec, j, w, base, depth);
        return spec;
    }

    std::unique_ptr<ObjectSpec> instance(const json& j, const Where& w, const ObjectSpec* base, int depth) {
        // "./door.json" and "door.json" are one prefab, for the cache and the cycle guard alike.
        const std::string name = std::filesystem::path(content::stringFromJson(j["prefab"], w.at("prefab"), "'prefab'"))
                                     .lexically_normal()
                                     .generic_string();
        // The reference stays valid while nested prefabs are added to the cache during expansion,
        // because std::map does not move its elements.
        const json& prefabDoc = prefab(name, w.at("prefab"));

        // The chain grows at the front: a leaf.json used inside door.json reads "prefab
        // 'leaf.json' used at" the place in door.json, followed by where door.json itself was
        // used.
        const Where inPrefab{source_.displayName("prefabs/" + name), "",
                             "prefab '" + name + "' used at " + w.text() + (w.via.empty() ? "" : ", " + w.via)};
        if (stack_.size() >= static_cast<std::size_t>(SceneLimits::kPrefabDepth))
            throw LoadError(w.at("prefab"), "prefabs nested deeper than " + std::to_string(SceneLimits::kPrefabDepth));
        stack_.push_back(name);
        // Passing no base makes the prefab's root the start of the "./" paths written in its file,
        // whatever object the instance sits under.
        auto spec = object(prefabDoc, inPrefab, nullptr, depth + 1);
        stack_.pop_back();

        if (!base) base = spec.get();
        // Runs after the prefab is expanded, so a property written here replaces the prefab's
        // value, and an instance may leave out 'name' because the prefab has already given one.
        for (const auto& [key, value] : j.items()) {
            if (content::isObjectProperty(key)) content::setObjectProperty(*spec, key, value, w.at(key));
            else if (key != "prefab" && key != "components" && key != "children" && key != "overrides")
                throw LoadError(w.at(key), "unknown key '" + key +
                                               "' (a prefab instance has prefab, name, tag, active, position, "
                                               "rotation, scale, components, children, overrides)");
        }
        addParts(*spec, j, w, base, depth);
        // Comes after addParts, so the tree it receives already holds the instance's own
        // components and children, listed behind those of the prefab.
        if (j.contains("overrides")) content::applyOverrides(*spec, j["overrides"], w.at("overrides"), base, name);
        return spec;
    }

    /// Appends the components and children written at `j`.
    void addParts(ObjectSpec& spec, const json& j, const Where& w, const ObjectSpec* base, int depth) {
        if (j.contains("components")) {
            const json& list = j["components"];
            const Where lw = w.at("components");
            requireArray(list, lw, "'components'");
            for (std::size_t i = 0; i < list.size(); ++i) spec.components.push_back(component(list[i], lw.at(i), base));
        }
        if (j.contains("children")) {
            const json& list = j["children"];
            const Where lw = w.at("children");
            requireArray(list, lw, "'children'");
            for (std::size_t i = 0; i < list.size(); ++i) spec.children.push_back(object(list[i], lw.at(i), base, depth + 1));
        }
    }

    ComponentSpec component(const json& j, const Where& w, const ObjectSpec* base) {
        if (!j.is_object()) throw LoadError(w, "a component is a JSON object, found " + content::shortJson(j));
        if (++components_ > SceneLimits::kComponents)
            throw LoadError(w, "more than " + std::to_string(SceneLimits::kComponents) + " components in one scene");
        if (!j.contains("type")) throw LoadError(w, "missing 'type'");
        const std::string typeName = content::stringFromJson(j["type"], w.at("type"), "'type'");
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (!type) throw LoadError(w.at("type"), "unknown component type '" + typeName + "'");
        // Only keys present in the file are bound below; other fields keep what create() gave
        // them.
        ComponentSpec spec{type, type->create(), nullptr, {}};
        for (const auto& [key, value] : j.items())
            if (key != "type") content::bindComponentKey(spec, key, value, w.at(key), base);
        return spec;
    }

    const json& prefab(const std::string& name, const Where& w) {
        // Must come before the cache lookup: a prefab being expanded is already cached, so a cycle
        // would otherwise recurse until a depth limit. If a.json uses b.json and b.json uses
        // a.json, the text reads "a.json -> b.json -> a.json".
        for (const auto& open : stack_) {
            if (open != name) continue;
            std::string chain;
            for (const auto& s : stack_) chain += s + " -> ";
            throw LoadError(w, "prefab cycle: " + chain + name);
        }
        if (auto found = cache_.find(name); found != cache_.end()) return found->second;
        const std::string relative = "prefabs/" + name;
        std::string problem;
        const auto text = source_.read(relative, problem);
        if (!text) throw LoadError(w, "missing prefab '" + name + "' (" + source_.displayName(relative) + " " + problem + ")");
        const Where file{source_.displayName(relative), "", "prefab '" + name + "' used at " + w.text()};
        return cache_.emplace(name, content::parseJson(*text, file)).first->second;
    }

    void place(ObjectSpec& spec, Scene& scene, SceneObject* parent) {
        SceneObject& o = scene.createObject(spec.name, parent);
        o.tag = spec.tag;
        o.transform.setLocalPosition(spec.position);
        o.transform.setLocalEulerDegrees(spec.rotation);
        o.transform.setLocalScale(spec.scale);
        for (auto& c : spec.components) {
            // Taken before the move, which leaves c.component null; bind() reaches the component
            // through this pointer once the object owns it.
            c.placed = c.component.get();
            o.addComponent(std::move(c.component));
        }
        spec.made = &o;
        for (auto& child : spec.children) place(*child, scene, &o);
        // Switched off only after its components and children are in place.
        if (!spec.active) o.setActive(false);
    }

    void bind(ObjectSpec& spec, Scene& scene) {
        for (auto& c : spec.components) {
            for (const auto& ref : c.refs) {
                std::vector<ObjectRef> found;
                // A list reports a bad path at its own index, a single reference at the field
                // itself.
                for (std::size_t i = 0; i < ref.paths.size(); ++i)
                    found.emplace_back(resolve(ref.paths[i], ref.base, scene, ref.list ? ref.where.at(i) : ref.where));
                if (ref.list) ref.field->set(*c.placed, FieldValue(std::move(found)));
                else ref.field->set(*c.placed, FieldValue(found.front()));
            }
        }
        for (auto& child : spec.children) bind(*child, scene);
    }

    /// The object at `path`: from the scene root as Scene::findPath reads it, or from `base` for "./" paths.
    /// "" is an empty reference.
    static SceneObject* resolve(const std::string& path, const ObjectSpec* base, Scene& scene, const Where& w) {
        if (path.empty()) return nullptr;
        const bool relative = path == "." || path.starts_with("./");
        // "./Hinge/Leaf" leaves "Hinge/Leaf" to walk from the base object. Both "." and "./" leave
        // nothing, so the loop is skipped and the base itself is returned.
        std::string_view rest = relative ? std::string_view(path).substr(path.size() > 1 ? 2 : 1) : std::string_view(path);
        SceneObject* at = relative ? base->made : nullptr;
        while (!rest.empty() || !at) {
            const auto cut = rest.find('/');
            const std::string_view segment = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            // Refuses "/Door", "A//B" and "Door/"; the last leaves an empty rest after its slash,
            // which would otherwise end the loop as if the slash were not there.
            if (segment.empty() || (cut != std::string_view::npos && rest.empty()))
                throw LoadError(w, "empty name in the path '" + path + "'");
            // Only the first segment of a path without "./" is looked up in the scene; each later
            // one is looked up under the object found so far.
            SceneObject* next = at ? at->descendant(segment) : scene.findIncludingInactive(segment);
            if (!next && !at) throw LoadError(w, "no object named '" + std::string(segment) + "'");
            if (!next) throw LoadError(w, "'" + at->path() + "' has no child '" + std::string(segment) + "'");
            at = next;
        }
        return at;
    }

    const AssetSource& source_;
    // Normalized names of the prefabs being expanded, outermost first. Entries are not popped when
    // a load throws, as the Build is then discarded.
    std::vector<std::string> stack_;
    std::map<std::string, json> cache_;
    // Totals for the whole load, prefab contents included, so a prefab used many times counts each
    // time.
    long objects_ = 0, components_ = 0;
};

// Runs one loading step and returns its error text, or nothing on success. LoadError and bad_alloc
// both derive from std::exception, so their handlers must stay ahead of the general one.
std::optional<std::string> guarded(const std::function<void()>& load) {
    try {
        load();
        return std::nullopt;
    } catch (const LoadError& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return "out of memory while loading a scene";
    } catch (const std::exception& e) {
        return std::string("scene load failed: ") + e.what();
    }
}

}  // namespace

std::optional<std::string> SceneLoader::loadFile(const std::string& relative, Scene& scene) const {
    std::optional<std::string> text;
    std::string label, problem;
    // Two kinds of failure are kept apart: an exception gives a text in `error`, while a file that
    // could not be read leaves `text` empty and its reason in `problem`.
    if (auto error = guarded([&] {
            label = source_.displayName(relative);
            text = source_.read(relative, problem);
        }))
        return error;
    if (!text) return label + ": " + problem;
    return loadText(*text, label, scene);
}

std::optional<std::string> SceneLoader::loadText(std::string_view text, const std::string& label, Scene& scene) const {
    if (scene.live()) return label + ": the scene is already running; load into a fresh one";
    return guarded([&] {
        const Where where{label, "", ""};
        // A fresh Build for each load starts with an empty cache and zero counts, so prefab files
        // are read again by the next load.
        Build(source_).run(content::parseJson(text, where), where, scene);
    });
}

}  // namespace hb
