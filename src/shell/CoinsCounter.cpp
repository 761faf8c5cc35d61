#include "shell/CoinsCounter.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Text.h"

namespace hb {

void CoinsCounter::describe(TypeBuilder<CoinsCounter>&) {}
HB_REGISTER(CoinsCounter);

void CoinsCounter::onFrame() {
    // Read afresh each frame: a video finished on any screen counts at once.
    if (auto* text = object().component<Text>()) text->text = "Coins: " + std::to_string(Preferences::getInt("coins"));
}

}  // namespace hb
