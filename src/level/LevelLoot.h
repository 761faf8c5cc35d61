#pragma once
#include <array>

#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace hb {

/// The four loot items of a level (fruit, books, statue, phone): the ones the aim has picked out (their register
/// keys), collecting those still there, the count on the HUD, and each item's label and icon. Game thread.
class LevelLoot {
public:
    /// The level manager's fields the loot shows itself in; they stay where the scene binds them.
    struct Fields {
        Ref<Text>& countText;
        std::array<ObjectRef*, 4> labels;
        std::array<ObjectRef*, 4> icons;
    };
    explicit LevelLoot(Fields fields) : f_(fields) {}

    /// Items collected in this level, 0 to 4; the level's field table lists it as "CounterValue".
    int count = 0;

    /// Shows the count on the HUD.
    void showCount();
    /// The aim rests on item `n`: its key reads 1 and its label shows.
    void aimAt(int n);
    /// The aim left every item: their keys read 0 and their labels hide.
    void aimAway();
    /// Collects every aimed item still there (hidden, counted, its label and icon gone, the pick sound); returns a bit
    /// per item collected (1 << n).
    int collectAimed();

private:
    Fields f_;
};

}  // namespace hb
