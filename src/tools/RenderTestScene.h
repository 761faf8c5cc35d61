#pragma once
#include <glm/glm.hpp>

namespace hb {

class Scene;

/// A small street built in code to look at the renderer: a road, a pavement, a lawn, a brick house with a tiled
/// roof, windows and a door, a tree, a street lamp, a car, footprints, a burst of bank notes, the sun, a main camera
/// on the road and a top-down minimap camera drawing into "MiniMap". Over it, a UI made of real UI components on a
/// 1920x1080 canvas: a title panel, a plain swatch at the top right, a PLAY button at the bottom centre, a volume
/// slider with a timer at the bottom left, the hand in the middle, a row of HUD icons and the minimap in a ring at
/// the bottom right.
void buildRenderTestScene(Scene& scene);

/// The objects whose pictures the window test checks, and their colours.
inline constexpr const char* kSwatchName = "Swatch";
inline constexpr const char* kButtonName = "PlayButton";
inline constexpr const char* kMiniMapName = "MiniMap";
inline constexpr glm::vec3 kSwatchColor{0.9f, 0.1f, 0.8f};
inline constexpr glm::vec3 kButtonColor{0.15f, 0.55f, 0.95f};

}  // namespace hb
