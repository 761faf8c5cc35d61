#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lightbake/BakeScene.h"
#include "platform/render/FrameScene.h"
#include "platform/render/ViewParams.h"
#include "platform/ui/UiDrawList.h"

namespace hb {

/// Everything one frame asks the renderer for, gathered on the game thread: a copy, so the scene may change while
/// the frame is drawn. Nothing in it refers back to the scene.
struct RenderFrame {
    FrameScene scene;
    std::shared_ptr<const BakedLight> bakedLight;  // what the scene's charts refer to
    /// The sun's shadow map is drawn again this frame, round the main camera.
    bool refreshShadows = false;
    glm::vec3 shadowFocus{0.0f}, shadowForward{0.0f, 0.0f, 1.0f};
    /// Every enabled camera with a target texture, by target name. They are drawn again only on frames that refresh
    /// them (and the first time each is seen); in between the window shows their pictures before.
    std::vector<std::pair<std::string, ViewParams>> cameraViews;
    bool refreshCameraPictures = false;
    /// The main camera's view; none when there is no main camera (the window shows only the UI).
    std::optional<ViewParams> mainView;
    int width = 1, height = 1;  // of the main camera's picture
    bool smoothEdges = false;   // the picture's edges are smoothed on its way to the window
    int windowWidth = 1, windowHeight = 1;
    UiDrawList ui;  // drawn over the frame's own world
};

}  // namespace hb
