#include "platform/render/SceneTarget.h"

#include <epoxy/gl.h>

#include "platform/render/ShaderSources.h"

namespace hb {

SceneTarget::~SceneTarget() {
    scene_.release();
    smoothed_.release();
    glDeleteVertexArrays(1, &vao_);
}

bool SceneTarget::init(std::string& error) {
    glGenVertexArrays(1, &vao_);
    return fxaa_.build(shaders::kScreenVertex, shaders::kFxaaFragment, error);
}

void SceneTarget::bind(int width, int height) {
    if (width != width_ || height != height_) {
        scene_.release();
        smoothed_.release();
        width_ = width;
        height_ = height;
        scene_ = OffscreenPicture::make(width, height, true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, width, height);
}

void SceneTarget::blitToWindow(const OffscreenPicture& from, int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void SceneTarget::present(int windowWidth, int windowHeight, bool smoothEdges) {
    if (smoothEdges) {
        // Straight onto the window when the sizes agree; otherwise into a picture of the same size, scaled up after.
        const bool sameSize = width_ == windowWidth && height_ == windowHeight;
        if (!sameSize && smoothed_.fbo == 0) smoothed_ = OffscreenPicture::make(width_, height_, false);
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
