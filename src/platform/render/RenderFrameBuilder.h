#pragma once
#include "platform/render/RenderFrame.h"

namespace hb {

class BakedLighting;
class Scene;
class SpriteAtlas;

/// Gathers frame number `frame` of `scene` into a RenderFrame on the game thread: the scene's renderers and lights
/// (`atlas` resolves sprite names, `baked` gives the boxes that stay put their charts), the main camera
/// (Camera::main()) seen at the window's size (Screen) with its picture at `worldScale` of it, every camera with a
/// target texture, and the UI's list (UiFrame). The shadow map refreshes every other frame and the camera pictures
/// every fourth, never both in one frame; the first two frames refresh both.
RenderFrame gatherRenderFrame(const Scene& scene, const SpriteAtlas& atlas, const BakedLighting* baked, long frame,
                              float worldScale);

}  // namespace hb
