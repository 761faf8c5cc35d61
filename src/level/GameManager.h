#pragma once
#include "level/LevelManager.h"

namespace hb {

/// The level manager of the ordinary levels (1, 2, 4, 5, 6 and 8).
class GameManager final : public LevelManagerOf<GameManager> {
    HB_COMPONENT(GameManager)
public:
    GameManager() : LevelManagerOf(kOrdinaryLevel) {}
    static void describe(TypeBuilder<GameManager>& t) { describeLevel(t, kOrdinaryLevel, Instance); }
};

}  // namespace hb
