#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// A pressable UI control. It tints (or swaps the sprite of) the Image on its own object by state.
class Button final : public Component {
    HB_COMPONENT(Button)
public:
    /// A non-interactable button ignores presses.
    bool interactable = true;
    glm::vec3 normalColor{1.0f};
    glm::vec3 pressedColor{0.78f};
    glm::vec3 disabledColor{0.78f};
    /// Multiplies the colour while the mouse is over the button.
    float hoverBrightness = 1.2f;
    float disabledAlpha = 0.5f;
    /// Sprites shown instead of the image's own while held / while not interactable; empty keeps the image's.
    std::string pressedSprite;
    std::string disabledSprite;
    /// What a press runs, in order: "Target/Path:Handler" (the target by path from the scene root, the handler by
    /// name among the bound handlers of the target's components).
    std::vector<std::string> onClick;
    /// Run after onClick: what a button built by code (a settings row) does.
    std::function<void()> onPress;

    /// Runtime look, set by the pointer and focus handling.
    bool held = false;
    bool focused = false;
    bool hovered = false;

    static void describe(TypeBuilder<Button>& t);

    /// A press by the player: runs every onClick binding, each guarded; returns false and runs nothing when the
    /// button is not interactable or the player cannot see it. Works at any time scale. Game thread, between frames.
    bool press();
    /// Told of every press that no other press's handlers made (a replay records them); none by default.
    static inline std::function<void(Button&)> pressObserver;
    /// Whether a press's handlers are running now.
    static bool pressing();
    /// Active, this component enabled, under a canvas and no canvas above it disabled.
    bool visibleToPlayer() const;

    /// Tint multiplied into the image colour (rgb) and its alpha factor, for the current state.
    glm::vec4 tint() const;
    /// The sprite to draw over `imageSprite` in the current state.
    const std::string& spriteOver(const std::string& imageSprite) const;
};

}  // namespace hb
