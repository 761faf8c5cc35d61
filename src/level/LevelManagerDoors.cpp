#include "level/LevelManager.h"
#include "platform/core/RequireComponent.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::DoorOpenClose() {
    // Each test stands on its own: every entry whose key reads 1 moves in this one press.
    if (LevelDoors::selected(LevelDoors::kMainGate)) doors_.toggle(LevelDoors::kMainGate, false);
    if (LevelDoors::selected(LevelDoors::kMainDoor)) {
        alarm_.ring(doors_.where(LevelDoors::kMainDoor));
        doors_.toggle(LevelDoors::kMainDoor, true);
        if (variant_.ordinary) {
            Preferences::setInt(kDoorHintKey, 1);
            requireComponent<hb::Image>(kDoorHintKey).enabled = false;
            for (i = 0; i < static_cast<int>(foot.size()); ++i) foot[static_cast<std::size_t>(i)]->enabled = false;
        }
    }
    doors_.toggleSelectedInside(variant_.ordinary && Preferences::getInt(kSellPointKey) == 1);
}

}  // namespace hb
