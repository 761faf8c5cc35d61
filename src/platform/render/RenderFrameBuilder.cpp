#include "platform/render/RenderFrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/BakedLighting.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/UiFrame.h"

namespace hb {
namespace {

ViewParams viewOf(const Camera& camera, float aspect) {
    ViewParams v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.eye = camera.transform().position();
    v.orthographic = camera.orthographic;
    v.clearColor = camera.clearColor;
    v.time = static_cast<float>(Time::time);
    return v;
}

}  // namespace

RenderFrame gatherRenderFrame(const Scene& scene, const SpriteAtlas& atlas, const BakedLighting* baked, long frame,
                              float worldScale) {
    RenderFrame f;
    f.scene = FrameScene::gather(scene, atlas, baked);
    if (baked) f.bakedLight = baked->light();
    f.scene.lampLimit = RenderQuality::lamps;
    if (!RenderQuality::shadows) f.scene.sun.shadows = false;
    const Camera* main = Camera::main();
    // A shadow a frame late is invisible, the vertex work saved is not (a software rasteriser transforms every
    // vertex on the thread that draws). Camera pictures (the minimap) come on odd frames, every fourth unless the
    // player's quality says otherwise, so never in a shadow's frame.
    f.refreshShadows = (frame % 2) == 0 || frame < 2;
    const long every = std::max(2, static_cast<int>(RenderQuality::pictureEvery));
    f.refreshCameraPictures = (frame % every) == 1 || frame < 2;
    if (main) {
        f.shadowFocus = main->transform().position();
        f.shadowForward = main->transform().forward();
    }
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInScene()) continue;
        const auto* cam = o->component<Camera>();
        if (!cam || !cam->enabled || cam->targetTexture.empty()) continue;
        f.cameraViews.emplace_back(cam->targetTexture, viewOf(*cam, 1.0f));
    }
    const int w = std::max<int>(1, Screen::width), h = std::max<int>(1, Screen::height);
    f.windowWidth = w;
    f.windowHeight = h;
    if (main) {
        f.mainView = viewOf(*main, static_cast<float>(w) / static_cast<float>(h));
        f.smoothEdges = RenderQuality::antiAliasing && worldScale >= RenderQuality::kSmoothFromScale;
        f.width = std::max(1, static_cast<int>(std::lround(w * worldScale)));
        f.height = std::max(1, static_cast<int>(std::lround(h * worldScale)));
    }
    f.ui = UiFrame::current();
    return f;
}

}  // namespace hb
