#include "platform/app/SystemSet.h"

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace hb {

void installSystems(Engine& engine, const HostMode& mode) {
    if (!mode.headless) {
        // Input first: its presses run handlers before anything else in the frame. Headless, intents stay as set.
        engine.addSystem(std::make_unique<InputSystem>(engine));
        // Before the renderer, so it draws this frame's UI; headless nothing draws, so no list is built.
        engine.addSystem(std::make_unique<UiSystem>(engine));
    }
    engine.addSystem(std::make_unique<AudioSystem>(mode.headless ? std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>())
                                                                 : openSoundCard()));
}

}  // namespace hb
