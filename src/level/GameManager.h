#pragma once
#include "level/LevelManager.h"

namespace hb {

/// The level manager of the ordinary levels (1, 2, 4, 5, 6 and 8).
class GameManager final : public LevelManagerOf<GameManager> {
    HB_COMPONENT(GameManager)
public:
    GameManager() : LevelManagerOf(kOrdinaryLevel) {}
    static void describe(TypeBuilder<GameManager>& t) {
        describeLevel(t, kOrdinaryLevel, Instance);
        t.handler("Next1Button", &GameManager::Next1Button);
    }

    /// The level-won panel's second next button: the same as NextButton.
    void Next1Button() { NextButton(); }
};

}  // namespace hb
