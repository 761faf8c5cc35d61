#include "platform/render/CameraTargets.h"

#include <epoxy/gl.h>

namespace hb {

CameraTargets::~CameraTargets() {
    for (auto& [name, t] : targets_) t.release();
}

void CameraTargets::bind(const std::string& name) {
    auto it = targets_.find(name);
    if (it == targets_.end()) it = targets_.emplace(name, OffscreenPicture::make(kSize, kSize, true)).first;
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glViewport(0, 0, kSize, kSize);
}

unsigned int CameraTargets::texture(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color;
}

}  // namespace hb
