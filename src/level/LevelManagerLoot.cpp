#include <string>

#include "level/LevelManager.h"
#include "level/RequireComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelManager::PickItems() {
    for (std::size_t n = 0; n < kLootKeys.size(); ++n) {
        if (PlayerPrefs::GetInt(kLootKeys[n]) != 1) continue;
        // The key stays 1 after the item is gone: only an item still there counts, so the counter always equals
        // the items collected and the fourth one always wins.
        SceneObject* item = SceneObject::Find(kLootKeys[n]);
        if (!item) continue;
        item->SetActive(false);
        ++CounterValue;
        CountText->text = std::to_string(CounterValue);
        (*lootLabels()[n])->SetActive(false);
        (*lootIcons()[n])->SetActive(false);
        requireComponent<AudioSource>("PickSound").Play();
    }
    if (PlayerPrefs::GetInt(kHandOverKey) == 1) openSellPanel();
    if (!variant_.ordinary) return;
    PlayerPrefs::SetInt(kPickHintKey, 1);
    requireComponent<hb::Image>(kPickHintKey).enabled = false;
}

void LevelManager::openSellPanel() {
    if (variant_.ordinary) Image1->SetActive(false);
    SellPanel->SetActive(true);
    ScoreText1->SetActive(true);
    if (variant_.ordinary) ScoreImage->SetActive(true);
}

void LevelManager::PickButton() {
    if (!hit.collider) return;
    // Every entry of that name is taken; the last one ends up in the hand.
    for (const ObjectRef& entry : AllItems) {
        if (entry->name != hit.name) continue;
        ItemToUse = entry;
        ItemSlot->sprite = Ref<hb::Image>(entry)->sprite;
        ItemSlot->enabled = true;
        entry->SetActive(false);
        DropHandButton->interactable = true;
    }
}

void LevelManager::DropButton() {
    if (!ItemToUse) return;
    ItemToUse->transform.setPosition(hit.point);
    ItemToUse->SetActive(true);
    ItemToUse = {};
    ItemSlot->sprite.clear();
}

}  // namespace hb
