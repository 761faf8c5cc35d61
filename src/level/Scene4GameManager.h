#pragma once
#include "level/LevelManager.h"

namespace hb {

/// The level manager of level 7 ("Scene 7th").
class Scene4GameManager final : public LevelManagerOf<Scene4GameManager> {
    HB_COMPONENT(Scene4GameManager)
public:
    Scene4GameManager() : LevelManagerOf(kLevel7) {}
    static void describe(TypeBuilder<Scene4GameManager>& t) { describeLevel(t, kLevel7, Instance); }
};

}  // namespace hb
