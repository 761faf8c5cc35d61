/*
 * Maintains the object tree, its flags and its components, while the scene owns the objects and
 * indexes their names. Activating and re-parenting compare activeInScene before and after, and
 * wake sleeping behaviours only in a live scene; otherwise Scene::awaken does it. Subtree walks
 * here use an explicit stack of raw pointers. Destroying only marks a subtree, so pointers stay
 * valid until the scene flushes.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Scene.h"

namespace hb {
namespace {
// Shared by all scenes, so an object carried over from an earlier scene keeps a lower id than
// those created after it.
std::uint64_t nextObjectId = 1;
}

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name_(std::move(objectName)), scene_(&scene), id_(nextObjectId++) {}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string newName) {
    if (newName == name_) return;
    // The index is keyed by name_, so the object must leave under the old name and return under
    // the new one.
    scene_->removeFromIndex(*this);
    name_ = std::move(newName);
    scene_->addToIndex(*this);
}

bool SceneObject::activeInScene() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    // Taken before the flag flips: under an inactive parent both readings are false, and nothing
    // wakes.
    const bool was = activeInScene();
    active_ = active;
    transform.markChanged();
    activationChanged(was);
}

void SceneObject::activationChanged(bool wasActive) {
    const bool now = activeInScene();
    if (now == wasActive || !now || !scene_->live()) return;
    // First activation of a subtree wakes its behaviours, parents first.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An inactive child keeps its whole subtree asleep until it is activated itself.
        if (!o->active_) continue;
        for (auto& c : o->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || b->awoken) continue;
            b->awoken = true;
            runGuarded(o->name() + "/" + b->type().name + ".onCreate", [b] { b->onCreate(); });
        }
        // Pushed in reverse so the stack pops the first child first: children A, B go in as B, A,
        // and A's subtree finishes before B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent_ == parent) return;
    const bool was = activeInScene();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform.markChanged();
    activationChanged(was);
}

void SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    scene_->generation_++;
    c.onAttach();
    // In a scene not yet live, or under an inactive object, onCreate waits for awaken or
    // activation.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && scene_->live() && activeInScene()) {
        b->awoken = true;
        runGuarded(name_ + "/" + b->type().name + ".onCreate", [b] { b->onCreate(); });
    }
}

Component* SceneObject::componentByType(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view objectName) {
    Engine* e = Engine::currentOrNull();
    return e ? e->scene().find(objectName) : nullptr;
}

SceneObject& SceneObject::require(std::string_view objectName) {
    SceneObject* o = find(objectName);
    if (!o) throw MissingObject("no active object named '" + std::string(objectName) + "'");
    return *o;
}

void SceneObject::destroy(SceneObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        o->scene_->markDestroyed(*o);
        for (auto* c : o->children_) stack.push_back(c);
    }
    // Gone from the world: whoever mirrors the tree looks again.
    object->transform.markChanged();
}

void SceneObject::keepAcrossLoads(SceneObject* object) {
    if (!object) return;
    // Only whole trees travel: the root carries its children.
    SceneObject* root = object;
    while (root->parent_) root = root->parent_;
    // Every node is flagged, since handOverSurvivors tests objects one by one.
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->survivesLoad_ = true;
        for (auto* c : o->children_) stack.push_back(c);
    }
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

SceneObject* SceneObject::descendant(std::string_view relativePath) {
    SceneObject* o = this;
    while (o && !relativePath.empty()) {
        const auto slash = relativePath.find('/');
        const std::string_view segment = relativePath.substr(0, slash);
        // For "Leaf/#0" the first pass takes Leaf and leaves #0; the second empties the path and
        // ends the loop.
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
        SceneObject* next = nullptr;
        // A lone # is matched as a name.
        if (segment.size() > 1 && segment[0] == '#') {
            std::size_t n = 0;
            auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), n);
            // The whole segment must be digits: #1x parses 1 but stops early, so nothing matches.
            if (ec == std::errc() && end == segment.data() + segment.size()) next = o->child(n);
        } else {
            for (auto* c : o->children_)
                if (!c->destroyed_ && c->name() == segment) {
                    next = c;
                    break;
                }
        }
        o = next;
    }
    return o;
}

}  // namespace hb
