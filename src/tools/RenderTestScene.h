#pragma once
#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"

namespace hb {

class Scene;

/// A small street built in code to look at the renderer: a road, a pavement, a lawn, a brick house with a tiled
/// roof, windows and a door, a tree, a street lamp, a car, footprints, a burst of bank notes, the sun, a main camera
/// on the road and a top-down minimap camera drawing into "MiniMap".
void buildRenderTestScene(Scene& scene);

/// Where the test UI puts its parts, for a screen of the given size (pixels, y down).
struct RenderTestUiLayout {
    glm::vec4 swatch;  // a plain quad of kSwatchColor
    glm::vec4 button;  // a "Button" sprite tinted kButtonColor, labelled "PLAY"
    glm::vec4 slider;
    glm::vec4 minimap;
};
inline constexpr glm::vec4 kSwatchColor{0.9f, 0.1f, 0.8f, 1.0f};
inline constexpr glm::vec4 kButtonColor{0.15f, 0.55f, 0.95f, 1.0f};

RenderTestUiLayout renderTestUiLayout(int width, int height);
/// The test UI: a title, the swatch, a button, a slider, a few HUD icons, the minimap in a circle.
UiDrawList renderTestUi(int width, int height);

}  // namespace hb
