#include "shell/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace hb {

void playClickSound() {
    SceneObject& object = SceneObject::Require("ButtonSound");
    auto* source = object.GetComponent<AudioSource>();
    if (!source) throw MissingObject("'ButtonSound' has no AudioSource");
    source->Play();
}

}  // namespace hb
