#include "platform/render/CameraTargets.h"

#include <epoxy/gl.h>

namespace hb {

CameraTargets::~CameraTargets() {
    for (auto& [name, pair] : targets_)
        for (auto& picture : pair.pictures) picture.release();
}

void CameraTargets::bind(const std::string& name) {
    Pair& pair = targets_[name];
    OffscreenPicture& picture = pair.pictures[1 - pair.showing];
    if (picture.fbo == 0) picture = OffscreenPicture::make(kSize, kSize, true);
    pair.drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
    glViewport(0, 0, kSize, kSize);
}

void CameraTargets::showDrawn() {
    for (auto& [name, pair] : targets_) {
        if (!pair.drawn) continue;
        pair.drawn = false;
        pair.showing = 1 - pair.showing;
        shown_[name] = pair.pictures[pair.showing].color;
    }
}

}  // namespace hb
