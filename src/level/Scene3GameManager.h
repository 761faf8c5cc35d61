#pragma once
#include "level/LevelManager.h"

namespace hb {

/// The level manager of level 3 ("Scene 3rd").
class Scene3GameManager final : public LevelManagerOf<Scene3GameManager> {
    HB_COMPONENT(Scene3GameManager)
public:
    Scene3GameManager() : LevelManagerOf(kLevel3) {}
    static void describe(TypeBuilder<Scene3GameManager>& t) { describeLevel(t, kLevel3, Instance); }
};

}  // namespace hb
