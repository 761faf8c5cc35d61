#pragma once
#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/OffscreenPicture.h"

namespace hb {

/// The offscreen picture the world is drawn into when it is drawn smaller than the window or its edges are smoothed,
/// then put on the window. Edges are smoothed (FXAA) at the picture's own size, before it is scaled up: on a
/// software rasteriser a filter over every window pixel costs as much as drawing the world. Needs a current GL context.
class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    /// Builds the edge-smoothing shader; false with `error` if the driver refuses it.
    bool init(std::string& error);
    /// Binds the picture for drawing at `width` x `height` (made or resized as needed) and sets its viewport.
    void bind(int width, int height);
    /// Puts the picture over the whole of the window's framebuffer, which is left bound with its viewport set.
    void present(int windowWidth, int windowHeight, bool smoothEdges);

private:
    void blitToWindow(const OffscreenPicture& from, int windowWidth, int windowHeight) const;

    GlProgram fxaa_;
    unsigned int vao_ = 0;
    OffscreenPicture scene_, smoothed_;
    int width_ = 0, height_ = 0;
};

}  // namespace hb
