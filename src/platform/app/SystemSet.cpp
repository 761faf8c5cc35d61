#include "platform/app/SystemSet.h"

#include "platform/app/Paths.h"

#include <memory>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSystem.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/UrlOpener.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace hb {

void installSystems(Engine& engine, const HostMode& mode) {
    // Headless runs note the addresses the menus open instead of starting a browser.
    UrlOpener::setRecording(mode.headless);
    // The ads show over the game's UI and see the player's input before it.
    auto overlays = std::make_shared<OverlayLayers>();
    overlays->add(std::make_shared<AdOverlayLayer>());
    // Input first: its presses run handlers before anything else in the frame. Headless, intents stay as set.
    if (!mode.headless && mode.devices) engine.addSystem(std::make_unique<InputSystem>(engine, overlays));
    // Right after input: a close by the player reports its result in the same frame.
    engine.addSystem(std::make_unique<AdsSystem>());
    // The same in a window and headless; animation poses are final before the UI and audio look at the scene.
    engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    const std::filesystem::path cache = cacheDir();
    engine.addSystem(std::make_unique<NavigationSystem>(engine, NavMeshSettings{}, cache.empty() ? cache : cache / "navmesh"));
    engine.addSystem(std::make_unique<AnimationSystem>(engine));
    // Before the renderer, so it draws this frame's UI; headless nothing draws, so no list is built.
    if (!mode.headless) engine.addSystem(std::make_unique<UiSystem>(engine, overlays));
    std::unique_ptr<AudioDevice> sound = mode.audio        ? mode.audio()
                                         : mode.headless ? std::make_unique<NullAudioDevice>()
                                                         : openSoundCard();
    engine.addSystem(std::make_unique<AudioSystem>(std::move(sound)));
    // The renderer goes last: it draws what every other system left behind this frame.
    if (mode.headless) engine.addSystem(std::make_unique<NullRenderer>());
    else engine.addSystem(std::make_unique<RenderSystem>(cache, assetsDir() / "fonts", assetsDir() / "pictures"));
}

}  // namespace hb
