#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/input/FocusRing.h"
#include "platform/input/Intents.h"
#include "platform/input/MouseLook.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/OverlayLayer.h"

namespace hb {

class Engine;
class UiLayer;
struct InputEvent;

/// Turns the frame's device events (InputQueue) into the player's intents (Intents) and UI presses: pointers on
/// on-screen controls, action keys pressing their buttons by name (ActionKeys), keyboard and gamepad navigation of
/// the topmost panel; what the overlay layers take (an ad) goes no further. Runs first in the frame; button handlers run here, at any time scale. Headless runs leave it
/// out, so the intents stay as tests set them.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine, std::shared_ptr<const OverlayLayers> overlays = nullptr)
        : engine_(engine), overlays_(std::move(overlays)) {}
    void input(float realDelta) override;
    void sceneUnloading(Scene& scene) override;

private:
    // This engine's: the input system writes them for its own walker and car.
    MouseLookState& mouseLook() const { return context().part<MouseLookState>(); }
    IntentsState& intents() const { return context().part<IntentsState>(); }
    /// Handles one event; true when a press ran handlers (the UI may have changed).
    bool handle(const InputEvent& e, const UiLayer& layer, glm::vec2& look);
    bool navigate(const std::string& key);
    /// Gives the button under the mouse its hover look (none while the mouse looks).
    void hover(const glm::vec2* point, const UiLayer& layer);
    /// Whether the open panel is a dialog that holds the player still (see UiPanel::blocksWalking).
    bool blocking() const;
    bool pressAction(const std::string& key);
    /// The left button while the mouse looks: what the crosshair lit, as its key would (the loot, the door, then
    /// the pick-up button, the first one interactable), so a click at a door opens it.
    bool pressAtAim();
    /// A press of the run key flips running while it toggles.
    void toggleRun(const std::string& key);
    bool key(const char* name) const { return keys_.count(name) > 0; }
    float axis(const char* name) const;
    void writeIntents(const glm::vec2& look, float realDelta);

    Engine& engine_;
    std::shared_ptr<const OverlayLayers> overlays_;
    PointerRouter pointers_;
    FocusRing focus_;
    ObjectRef hovered_;
    std::set<std::string> keys_;  // held keys, lower case; pad buttons as "pad:a"
    std::map<std::string, float> axes_;
    bool rightButton_ = false;
    bool running_ = false;  // the run key's toggle, when it toggles  // held: the mouse looks although a panel that doesn't block frees the pointer
};

}  // namespace hb
