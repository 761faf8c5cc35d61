/*
 * Looks up the sound object by name on each call, so no reference is held across scene loads.
 */
#include "shell/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace hb {

void playClickSound() {
    SceneObject& object = SceneObject::require("ButtonSound");
    auto* source = object.component<AudioSource>();
    if (!source) throw MissingObject("'ButtonSound' has no AudioSource");
    source->play();
}

}  // namespace hb
