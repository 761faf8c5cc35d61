#pragma once
#include "level/LevelManager.h"
#include "platform/core/SceneManager.h"

namespace hb {

/// The level manager of level 3 ("Scene 3rd").
class Scene3GameManager final : public LevelManagerOf<Scene3GameManager> {
    HB_COMPONENT(Scene3GameManager)
public:
    Scene3GameManager() : LevelManagerOf(kLevel3) {}
    static void describe(TypeBuilder<Scene3GameManager>& t) {
        describeLevel(t, kLevel3, Instance);
        t.handler("Retry1", &Scene3GameManager::Retry1);
    }

    /// The failed panel's second retry button: back to level 2 ("Scene 2nd"), time scale 1, big banner hidden.
    void Retry1() {
        leaving({});
        SceneManager::loadScene("Scene 2nd");
    }
};

}  // namespace hb
