/*
 * Each name owns two pictures that trade places: bind draws into the hidden one, showDrawn turns
 * it to the front, and shown lists the front textures.
 */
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
        // A target not drawn since the last call keeps its picture, as swapping would bring back
        // an older one.
        if (!pair.drawn) continue;
        pair.drawn = false;
        pair.showing = 1 - pair.showing;
    }
}

// Leaves out a target whose front picture has no texture yet.
std::unordered_map<std::string, unsigned int> CameraTargets::shown() const {
    std::unordered_map<std::string, unsigned int> shown;
    for (const auto& [name, pair] : targets_)
        if (const unsigned int color = pair.pictures[pair.showing].color) shown.emplace(name, color);
    return shown;
}

}  // namespace hb
