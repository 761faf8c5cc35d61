#include "platform/render/SceneTarget.h"

#include <epoxy/gl.h>

#include "platform/render/ShaderSources.h"

namespace hb {

SceneTarget::~SceneTarget() {
    release(scene_);
    release(smoothed_);
    glDeleteVertexArrays(1, &vao_);
}

SceneTarget::Picture SceneTarget::makePicture(int width, int height, bool withDepth) {
    Picture p;
    glGenTextures(1, &p.color);
    glBindTexture(GL_TEXTURE_2D, p.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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

void SceneTarget::release(Picture& p) {
    glDeleteFramebuffers(1, &p.fbo);
    glDeleteTextures(1, &p.color);
    glDeleteRenderbuffers(1, &p.depth);
    p = {};
}

bool SceneTarget::init(std::string& error) {
    glGenVertexArrays(1, &vao_);
    return fxaa_.build(shaders::kScreenVertex, shaders::kFxaaFragment, error);
}

void SceneTarget::bind(int width, int height) {
    if (width != width_ || height != height_) {
        release(scene_);
        release(smoothed_);
        width_ = width;
        height_ = height;
        scene_ = makePicture(width, height, true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, width, height);
}

void SceneTarget::blitToWindow(const Picture& from, int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void SceneTarget::present(int windowWidth, int windowHeight, bool smoothEdges) {
    if (smoothEdges) {
        // Straight onto the window when the sizes agree; otherwise into a picture of the same size, scaled up after.
        const bool sameSize = width_ == windowWidth && height_ == windowHeight;
        if (!sameSize && smoothed_.fbo == 0) smoothed_ = makePicture(width_, height_, false);
        glBindFramebuffer(GL_FRAMEBUFFER, sameSize ? 0 : smoothed_.fbo);
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        fxaa_.use();
        fxaa_.set("uScene", 0);
        fxaa_.set("uTexel", glm::vec2(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene_.color);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        if (!sameSize) blitToWindow(smoothed_, windowWidth, windowHeight);
    } else {
        blitToWindow(scene_, windowWidth, windowHeight);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
}

}  // namespace hb
