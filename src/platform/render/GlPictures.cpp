/*
 * Keeps one offscreen framebuffer for each pair of target name and index. bind() makes it on first
 * sight of the pair and remakes it when the requested size differs, then leaves it bound for
 * drawing. The map changes under a mutex that texture() also takes, so a look-up from another
 * thread sees a whole entry.
 */
#include "platform/render/GlPictures.h"

#include <epoxy/gl.h>

namespace hb {

GlPictures::~GlPictures() {
    for (auto& [key, p] : pictures_) p.picture.release();
    glDeleteRenderbuffers(1, &depth_);
}

void GlPictures::bind(const PictureSlot& slot) {
    const bool main = slot.target.empty();
    Picture* p = nullptr;
    {
        std::lock_guard lock(textures_);
        // A new key gets an empty 0x0 entry, so the size test fails and the picture is made. Map
        // nodes stay put, so p outlives the lock.
        p = &pictures_[Key{slot.target, slot.index}];
        if (slot.width != p->width || slot.height != p->height) {
            p->picture.release();
            p->width = slot.width;
            p->height = slot.height;
            p->picture = OffscreenPicture::make(slot.width, slot.height, !main);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, p->picture.fbo);
    if (main) {
        if (depth_ == 0) glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        if (slot.width != depthWidth_ || slot.height != depthHeight_) {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, slot.width, slot.height);
            depthWidth_ = slot.width;
            depthHeight_ = slot.height;
        }
        // Attached on each bind, because a remade framebuffer starts without it.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glViewport(0, 0, slot.width, slot.height);
}

unsigned int GlPictures::texture(const PictureSlot& slot) const {
    std::lock_guard lock(textures_);
    const auto it = pictures_.find(Key{slot.target, slot.index});
    return it == pictures_.end() ? 0 : it->second.picture.color;
}

}  // namespace hb
