/*
 * Resolves a scene name or build index to a validated index and queues it, without loading
 * anything itself. One slot holds the queued load, so the latest valid request wins and takes its
 * time scale along. The static calls forward to the current engine's manager.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hb {

int SceneManager::indexOf(std::string_view name) const {
    // Names are matched exactly; with duplicates the lowest index wins.
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::requestLoad(std::string_view name) {
    const int index = indexOf(name);
    // An unknown name returns before touching pending_, so a load queued earlier stays queued.
    if (index < 0) {
        Log::error("Scene '" + std::string(name) +
                        "' couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = index;
    pendingTimeScale_ = Time::scale;
}

void SceneManager::requestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = buildIndex;
    pendingTimeScale_ = Time::scale;
}

void SceneManager::loadScene(std::string_view name) { Engine::current().scenes().requestLoad(name); }
void SceneManager::loadScene(int buildIndex) { Engine::current().scenes().requestLoad(buildIndex); }

bool SceneManager::loadQueued() { return Engine::current().scenes().loadPending(); }

SceneInfo SceneManager::activeScene() {
    Scene& s = Engine::current().scene();
    return {s.name(), s.buildIndex()};
}

}  // namespace hb
