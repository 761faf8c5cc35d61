#pragma once
#include <glm/glm.hpp>

#include "platform/ui/OverlayLayer.h"
#include "platform/ui/UiDrawList.h"

namespace hb {

struct BannerOnScreen;

/// The ads as the player sees and touches them, over the game's own UI: the visible banners in their corners and the
/// full-screen ad with its close button (a video shows its countdown). Sizes are in the UI's reference units
/// (1920x1080), scaled to the screen as the canvases are. Game thread.
struct AdOverlay {
    /// Appends the ads to the frame's draw list (top-left pixel space), after the game's UI.
    static void draw(UiDrawList& out);
    /// Offers one device event. While a full-screen ad is up it takes every event: Esc, gamepad B or its close
    /// button close it, a tap on it opens the store page. A tap on a banner opens the store page. True when taken.
    static bool offer(const InputEvent& event);

    /// Screen pixels per reference unit at the current screen size.
    static float scale();
    /// Where a banner shows (top-left pixel space).
    static glm::vec4 bannerRect(const BannerOnScreen& banner);
    /// The close button of the full-screen ad (top-left pixel space).
    static glm::vec4 closeButtonRect();
    /// Opens the store page the ads lead to (nothing when no address is set).
    static void click();

    /// What the player did to an ad, as a replay keeps it.
    enum class PlayerAction { Close, Click };
    /// Does what the player did: closes the full-screen ad, or opens the store page.
    static void act(PlayerAction action);
    /// Told of each of the player's actions on the ads (a replay records them); none by default.
    static inline void (*playerActed)(PlayerAction) = nullptr;
};

/// The ads as one layer over the game's UI, for the UI and input systems.
class AdOverlayLayer : public OverlayLayer {
public:
    void draw(UiDrawList& out) override { AdOverlay::draw(out); }
    bool offer(const InputEvent& event) override { return AdOverlay::offer(event); }
};

}  // namespace hb
