#include "level/LevelLoot.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelLoot::showCount() { f_.countText->text = std::to_string(count); }

void LevelLoot::aimAt(int n) {
    const auto item = static_cast<std::size_t>(n);
    Preferences::setInt(kLootKeys[item], 1);
    (*f_.labels[item])->setActive(true);
}

void LevelLoot::aimAway() {
    for (std::string_view key : kLootKeys) Preferences::setInt(key, 0);
    for (ObjectRef* label : f_.labels) (*label)->setActive(false);
}

int LevelLoot::collectAimed() {
    int collected = 0;
    for (std::size_t n = 0; n < kLootKeys.size(); ++n) {
        if (Preferences::getInt(kLootKeys[n]) != 1) continue;
        // The key stays 1 after the item is gone: only an item still there counts, so the count always equals the
        // items collected and the fourth one always wins.
        SceneObject* item = SceneObject::find(kLootKeys[n]);
        if (!item) continue;
        item->setActive(false);
        ++count;
        collected |= 1 << n;
        showCount();
        (*f_.labels[n])->setActive(false);
        (*f_.icons[n])->setActive(false);
        requireComponent<AudioSource>("PickSound").play();
    }
    return collected;
}

}  // namespace hb
