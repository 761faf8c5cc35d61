#pragma once

#include "platform/render/OffscreenPicture.h"

namespace hb {

/// The offscreen pictures the main camera's world is drawn into, at a share of the window's size: two of them, so
/// one is drawn while the window shows the other, and one depth buffer they take turns with. Needs a current GL
/// context.
class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    /// Binds the picture not on show for drawing at `width` x `height` (made or resized as needed), with its viewport.
    void bind(int width, int height);
    /// Ends the drawing of the picture bound last and returns its colour texture: the one on show until the next.
    unsigned int finish();

private:
    struct Slot {
        OffscreenPicture picture;
        int width = 0, height = 0;
    };
    Slot slots_[2];
    int drawing_ = 0;
    unsigned int depth_ = 0;
    int depthWidth_ = 0, depthHeight_ = 0;
};

}  // namespace hb
