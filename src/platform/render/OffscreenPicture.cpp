/*
 * Creates and deletes the GL objects behind an off-screen drawing target. The struct holds bare GL
 * names and has no destructor, so its holder must call release, and copies share the same objects.
 * Making one leaves its texture and framebuffer bound.
 */
#include "platform/render/OffscreenPicture.h"

#include <epoxy/gl.h>

namespace hb {

OffscreenPicture OffscreenPicture::make(int width, int height, bool withDepth) {
    OffscreenPicture p;
    glGenTextures(1, &p.color);
    glBindTexture(GL_TEXTURE_2D, p.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &p.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &p.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, p.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, p.depth);
    }
    return p;
}

void OffscreenPicture::release() {
    // GL ignores the name 0, so this also works without a depth buffer or after an earlier
    // release.
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    *this = {};
}

}  // namespace hb
