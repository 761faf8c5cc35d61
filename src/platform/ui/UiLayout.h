#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace hb {

class Canvas;
class SceneObject;

/// Rectangle arithmetic of the UI. Rectangles are glm::vec4 (x, y, width, height) in screen pixels with the origin
/// at the screen's bottom left; the screen is Screen::width x Screen::height.
struct UiLayout {
    /// The outermost enabled-or-not Canvas at or above the object, or nullptr when it is under none.
    static const Canvas* rootCanvas(const SceneObject& object);
    /// The object's rectangle, laid out from its root canvas down; nothing when it is under no canvas.
    static std::optional<glm::vec4> screenRect(const SceneObject& object);
    /// A child's rectangle inside its parent's: its UiRect (none: the parent's whole rectangle), its transform's x/y
    /// scale about the pivot, and for a slider's fill the filled fraction `fill` of its anchors' width. `scale` is the
    /// canvas's screen pixels per reference pixel. A canvas's direct child keeps clear of the SafeArea.
    static glm::vec4 place(const SceneObject& object, const glm::vec4& parent, float scale,
                           std::optional<float> fill = std::nullopt);
    /// The filled fraction when the object is the fill of a slider above it.
    static std::optional<float> fillOf(const SceneObject& object);
    /// Active in the hierarchy, under a canvas, and every Canvas at or above it enabled: the player can see it.
    static bool visible(const SceneObject& object);
    /// The whole screen as a rectangle.
    static glm::vec4 screen();
};

}  // namespace hb
