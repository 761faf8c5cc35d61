#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace hb {

class Text;

class Scene;
class SceneObject;

/// One visible UI object and its rectangle (screen pixels, origin bottom left).
struct UiElement {
    SceneObject* object = nullptr;
    glm::vec4 rect{0.0f};
    /// Its canvas's screen pixels per reference pixel (less for a compact touch control).
    float scale = 1.0f;
    /// Colour factor: below 1 on a tile whose lock badge shows.
    float dim = 1.0f;
};

/// The visible UI of a scene in draw order: root canvases by sortOrder (ties in creation order), each object before
/// its children, siblings in order. Touch controls are left out, or drawn compact, unless the player is on touch
/// (TouchControl::inUse). Valid until objects change; collect again each frame.
class UiLayer {
public:
    /// Walks the scene at the current screen size.
    static UiLayer collect(const Scene& scene);

    const std::vector<UiElement>& elements() const { return elements_; }
    /// The topmost object whose enabled Image is a raycast target and contains `point` (screen pixels, origin
    /// bottom left); nullptr when none.
    SceneObject* hitTest(const glm::vec2& point) const;
    /// The rectangle of a visible object, or nullptr when it is not in the layer.
    const glm::vec4* rectOf(const SceneObject& object) const;
    /// Appends what the player sees to `out`, back to front, in the draw list's top-left pixel space.
    void draw(UiDrawList& out) const;

private:
    /// Whether the text gives way to a newer instruction that is on screen.
    bool replaced(const Text& text) const;

    std::vector<UiElement> elements_;
};

}  // namespace hb
