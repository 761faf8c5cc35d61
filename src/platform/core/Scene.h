#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/SceneObject.h"

namespace hb {

/// The objects of one loaded scene, in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// Creates an object, as the last child of `parent` (or a root). onCreate runs now if the scene is already live.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    /// First active object with exactly this name, in creation order; nullptr if none.
    SceneObject* find(std::string_view name) const;
    /// As find, but also inactive objects (tests and tools only).
    SceneObject* findIncludingInactive(std::string_view name) const;
    /// "A/B/#0": the first segment by name (inactive too), then children by name or `#N` for the N-th child.
    SceneObject* findPath(std::string_view path) const;

    /// Every object alive, in creation order (destroyed ones leave at the end of the frame).
    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }

    /// The first active, enabled component of class T, in creation order.
    template <class T>
    T* findFirst() const {
        for (const auto& o : objects_) {
            if (o->destroyed() || !o->activeInScene()) continue;
            if (auto* t = o->component<T>(); t && t->enabled) return t;
        }
        return nullptr;
    }

    /// Runs onCreate on every active behaviour not yet awake, then marks the scene live.
    void awaken();
    bool live() const { return live_; }

    // Engine bookkeeping.
    void markDestroyed(SceneObject& object);
    /// Removes destroyed objects; returns true if any left.
    bool flushDestroyed();
    /// Moves the objects that survive loads into `next`.
    void handOverSurvivors(Scene& next);
    /// Bumps when objects come or go, so systems can cache lists.
    std::uint64_t generation() const { return generation_; }

private:
    friend class SceneObject;
    void adopt(std::shared_ptr<SceneObject> object);
    void addToIndex(SceneObject& object);
    void removeFromIndex(SceneObject& object);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    bool destroyedPending_ = false;  // flushDestroyed has something to sweep
    std::uint64_t generation_ = 0;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    /// Name to the objects of that name, in creation order (ids grow in creation order, survivors of a load
    /// included); activation is looked at when a lookup asks, so only names coming and going touch it.
    std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byName_;
};

}  // namespace hb
