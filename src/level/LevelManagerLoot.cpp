/*
 * Handles the player's picks. PickItems collects the aimed loot, notes it for the run's records
 * and opens the sale if the hand-over key reads 1. PickButton and DropButton move an object
 * between the scene and the hand through ItemToUse.
 */
#include "level/LevelManager.h"
#include "platform/core/RequireComponent.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::PickItems() {
    run_.handled(loot_.collectAimed());
    if (Preferences::getInt(kHandOverKey) == 1) sale_.open();
    if (!variant_.ordinary) return;
    Preferences::setInt(kPickHintKey, 1);
    requireComponent<hb::Image>(kPickHintKey).enabled = false;
}

void LevelManager::PickButton() {
    if (!hit.collider) return;
    // Every entry of that name is taken; the last one ends up in the hand.
    for (const ObjectRef& entry : AllItems) {
        if (entry->name() != hit.name) continue;
        ItemToUse = entry;
        ItemSlot->sprite = Ref<hb::Image>(entry)->sprite;
        ItemSlot->enabled = true;
        entry->setActive(false);
        DropHandButton->interactable = true;
    }
}

void LevelManager::DropButton() {
    // The hand is emptied below, so a second press finds nothing to drop.
    if (!ItemToUse) return;
    ItemToUse->transform.setPosition(hit.point);
    ItemToUse->setActive(true);
    ItemToUse = {};
    ItemSlot->sprite.clear();
}

}  // namespace hb
