#include <string>

#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/RequireComponent.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::PickItems() {
    for (std::size_t n = 0; n < kLootKeys.size(); ++n) {
        if (Preferences::getInt(kLootKeys[n]) != 1) continue;
        // The key stays 1 after the item is gone: only an item still there counts, so the counter always equals
        // the items collected and the fourth one always wins.
        SceneObject* item = SceneObject::find(kLootKeys[n]);
        if (!item) continue;
        item->setActive(false);
        ++CounterValue;
        handledItems_ |= 1 << n;
        CountText->text = std::to_string(CounterValue);
        (*lootLabels()[n])->setActive(false);
        (*lootIcons()[n])->setActive(false);
        requireComponent<AudioSource>("PickSound").play();
    }
    if (Preferences::getInt(kHandOverKey) == 1) openSellPanel();
    if (!variant_.ordinary) return;
    Preferences::setInt(kPickHintKey, 1);
    requireComponent<hb::Image>(kPickHintKey).enabled = false;
}

void LevelManager::openSellPanel() {
    if (variant_.ordinary) Image1->setActive(false);
    SellPanel->setActive(true);
    ScoreText1->setActive(true);
    if (variant_.ordinary) ScoreImage->setActive(true);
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
    if (!ItemToUse) return;
    ItemToUse->transform.setPosition(hit.point);
    ItemToUse->setActive(true);
    ItemToUse = {};
    ItemSlot->sprite.clear();
}

}  // namespace hb
