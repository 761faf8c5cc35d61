#include "shell/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/RequireComponent.h"

namespace hb {

// Asks for the source by name on every call, keeping no pointer between scenes.
void playClickSound() { requireComponent<AudioSource>("ButtonSound").play(); }

}  // namespace hb
