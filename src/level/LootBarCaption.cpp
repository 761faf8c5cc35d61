/*
 * Polls the icons every late frame and switches the two captions to match, so a pick needs no call
 * to this class.
 */
#include "level/LootBarCaption.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace hb {

void LootBarCaption::describe(TypeBuilder<LootBarCaption>& t) {
    t.field("Icons", &LootBarCaption::Icons)
        .field("ToFind", &LootBarCaption::ToFind)
        .field("AllFound", &LootBarCaption::AllFound);
}
HB_REGISTER(LootBarCaption);

void LootBarCaption::onLateFrame() {
    // An empty reference counts as taken, and with no icons at all AllFound shows.
    const bool left = std::any_of(Icons.begin(), Icons.end(), [](const ObjectRef& icon) {
        return icon.get() && icon.get()->activeSelf();
    });
    if (SceneObject* caption = ToFind.get()) caption->setActive(left);
    if (SceneObject* line = AllFound.get()) line->setActive(!left);
}

}  // namespace hb
