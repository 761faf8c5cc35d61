/*
 * bind() readies the slot at drawing_, then finish() hands out its texture and flips drawing_, so
 * the two calls must come in pairs.
 */
#include "platform/render/SceneTarget.h"

#include <epoxy/gl.h>

namespace hb {

SceneTarget::~SceneTarget() {
    for (Slot& slot : slots_) slot.picture.release();
    // GL skips the name 0, which depth_ still holds if bind() never ran.
    glDeleteRenderbuffers(1, &depth_);
}

void SceneTarget::bind(int width, int height) {
    Slot& slot = slots_[drawing_];
    // After a resize the other slot keeps its old picture, still on show, until its own turn here.
    if (width != slot.width || height != slot.height) {
        slot.picture.release();
        slot.width = width;
        slot.height = height;
        slot.picture = OffscreenPicture::make(width, height, false);
    }
    if (depth_ == 0) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Both slots share this storage, so its size is tracked apart from theirs.
    if (width != depthWidth_ || height != depthHeight_) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        depthWidth_ = width;
        depthHeight_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, slot.picture.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glViewport(0, 0, width, height);
}

unsigned int SceneTarget::finish() {
    const unsigned int color = slots_[drawing_].picture.color;
    drawing_ = 1 - drawing_;
    return color;
}

}  // namespace hb
