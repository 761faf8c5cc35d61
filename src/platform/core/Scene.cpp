/*
 * Owns the scene's objects through shared pointers and keeps a name index of raw pointers beside
 * them, so both must change together. Destruction has two stages: markDestroyed only raises a
 * flag, and flushDestroyed later detaches components, unlinks and frees. A load moves survivors to
 * the next scene through adopt. The generation counter rises with each of these changes, which
 * tells list caches to refresh.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Guard.h"

namespace hb {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    for (auto& o : objects_)
        for (auto& c : o->components_) c->onDetach();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    addToIndex(ref);
    generation_++;
    if (parent) ref.setParent(parent);
    return ref;
}

SceneObject* Scene::find(std::string_view name) const {
    const auto named = byName_.find(name);
    if (named == byName_.end()) return nullptr;
    for (SceneObject* o : named->second)
        if (!o->destroyed_ && o->activeInScene()) return o;
    return nullptr;
}

SceneObject* Scene::findIncludingInactive(std::string_view name) const {
    const auto named = byName_.find(name);
    if (named == byName_.end()) return nullptr;
    for (SceneObject* o : named->second)
        if (!o->destroyed_) return o;
    return nullptr;
}

void Scene::addToIndex(SceneObject& object) {
    auto& list = byName_[object.name_];
    // Ids keep the list in creation order even when an object arrives late by a rename: id 5
    // joining ids 3 and 9 lands between them, so find still returns the oldest match.
    const auto later = std::upper_bound(list.begin(), list.end(), object.id_,
                                        [](std::uint64_t id, const SceneObject* o) { return id < o->id_; });
    list.insert(later, &object);
}

void Scene::removeFromIndex(SceneObject& object) {
    const auto named = byName_.find(object.name_);
    if (named == byName_.end()) return;
    std::erase(named->second, &object);
    if (named->second.empty()) byName_.erase(named);
}

SceneObject* Scene::findPath(std::string_view path) const {
    const auto slash = path.find('/');
    SceneObject* root = findIncludingInactive(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    const std::string_view rest = path.substr(slash + 1);
    return rest.empty() ? nullptr : root->descendant(rest);
}

void Scene::awaken() {
    live_ = true;
    // Indexed loops, because onCreate may create objects or add components, which can reallocate
    // the vectors; active objects appended meanwhile are still visited.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (o->destroyed_ || !o->activeInScene()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            auto* b = dynamic_cast<Behaviour*>(o->components_[k].get());
            if (!b || b->awoken) continue;
            // Set before the call, so an onCreate that activates or re-parents objects can't run
            // it twice, and one that throws isn't retried.
            b->awoken = true;
            runGuarded(o->name() + "/" + b->type().name + ".onCreate", [b] { b->onCreate(); });
        }
    }
}

void Scene::markDestroyed(SceneObject&) {
    destroyedPending_ = true;
    generation_++;
}

bool Scene::flushDestroyed() {
    // Called every frame: the walk over every object is only worth it when something was destroyed.
    if (!destroyedPending_) return false;
    destroyedPending_ = false;
    const auto gone = [](const std::shared_ptr<SceneObject>& o) { return o->destroyed_; };
    if (std::none_of(objects_.begin(), objects_.end(), gone)) return false;
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        for (auto& c : o->components_) c->onDetach();
        // A destroyed parent is skipped because it leaves in the same sweep.
        if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o.get());
        // The index holds raw pointers, so the entry must go before erase_if frees the object.
        removeFromIndex(*o);
    }
    std::erase_if(objects_, gone);
    generation_++;
    return true;
}

void Scene::handOverSurvivors(Scene& next) {
    std::vector<std::shared_ptr<SceneObject>> staying;
    for (auto& o : objects_) {
        if (o->survivesLoad_ && !o->destroyed_) {
            // Leaves this index before adopt adds the object to the other; destroyed survivors
            // stay behind.
            removeFromIndex(*o);
            next.adopt(std::move(o));
        } else {
            staying.push_back(std::move(o));
        }
    }
    objects_ = std::move(staying);
    generation_++;
}

void Scene::adopt(std::shared_ptr<SceneObject> object) {
    object->scene_ = this;
    // Survivors keep their earlier place: they go before the new scene's own objects.
    auto firstOwn = std::find_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->survivesLoad_; });
    addToIndex(*object);
    // Arrivals go after survivors already here, so A then B stay A, B.
    objects_.insert(firstOwn, std::move(object));
    generation_++;
}

}  // namespace hb
