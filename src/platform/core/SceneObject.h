#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Transform.h"

namespace hb {

class Scene;

/// An object in a scene: a name, a tag, an active flag, a place in the tree, a transform and components.
/// Objects are owned by their scene; hold them with ObjectRef, never a raw pointer across frames.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    /// Renames the object; lookups by name find it under the new name from now on.
    void setName(std::string name);
    std::string tag = "Untagged";
    Transform transform{*this};

    bool activeSelf() const { return active_; }
    /// Active itself and every parent active.
    bool activeInScene() const;
    /// Activates or deactivates the object with its children. onCreate runs on a behaviour's first activation.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    /// The n-th child, or nullptr.
    SceneObject* child(std::size_t n) const { return n < children_.size() ? children_[n] : nullptr; }
    /// Re-parents, keeping the local transform.
    void setParent(SceneObject* parent);
    Scene& scene() const { return *scene_; }
    /// Creation order, unique over the run.
    std::uint64_t id() const { return id_; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    void addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The first component of type T (or derived), or nullptr.
    template <class T>
    T* component() const {
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get())) return t;
        return nullptr;
    }
    /// The first T on this object or its descendants, depth first; inactive children only when asked.
    template <class T>
    T* componentInChildren(bool includeInactive = false) const {
        if (auto* t = component<T>()) return t;
        for (auto* c : children_) {
            if (!includeInactive && !c->activeSelf()) continue;
            if (auto* t = c->componentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    /// The first T on this object or its nearest ancestor.
    template <class T>
    T* componentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->component<T>()) return t;
        return nullptr;
    }
    /// The component whose type name is `typeName`, or nullptr.
    Component* componentByType(std::string_view typeName) const;

    /// The first active object with exactly this name in the current scene (creation order), or nullptr.
    static SceneObject* find(std::string_view name);
    /// As Find, but throws MissingObject when there is none: the calling operation ends at that step.
    static SceneObject& require(std::string_view name);
    /// Destroys the object and its children at the end of the frame.
    static void destroy(SceneObject* object);
    /// Keeps the object (with its children) through scene loads.
    static void keepAcrossLoads(SceneObject* object);
    bool survivesLoad() const { return survivesLoad_; }

    /// Path from the root, "HUD/DoorButton".
    std::string path() const;
    /// The descendant at `relativePath` ("Leaf/#0": children by name or `#N` for the N-th child; "" is this object),
    /// inactive ones too; nullptr when a segment has no match.
    SceneObject* descendant(std::string_view relativePath);

private:
    /// `c` as a T, or nullptr. A final component class is told by its type record, a pointer compare: a dynamic_cast
    /// walks the class tree comparing type names, and components are looked up many times a frame.
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<T> && requires { T::staticType(); })
            return &c->type() == &T::staticType() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    friend class Scene;
    void activationChanged(bool wasActive);

    std::string name_;
    Scene* scene_;
    std::uint64_t id_;
    bool active_ = true;
    bool destroyed_ = false;
    bool survivesLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Ref<T>::component() const {
    SceneObject* o = get();
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) return o;
    else return o->component<T>();
}

template <class T>
T* Ref<T>::operator->() const {
    T* c = component();
    if (!c) throw MissingObject(get() ? "'" + get()->name() + "' has no " + T::staticType().name : std::string("empty reference"));
    return c;
}

}  // namespace hb
