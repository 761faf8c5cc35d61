/*
 * Brings a finished picture to the window in one or two passes. Without smoothing, a copy scales
 * it; with smoothing at equal sizes, FXAA writes straight to the window; at different sizes FXAA
 * fills an offscreen picture, which the copy then scales. init must succeed before draw.
 */
#include "platform/render/WindowPicture.h"

#include <epoxy/gl.h>

#include "platform/render/ShaderSources.h"

namespace hb {

WindowPicture::~WindowPicture() {
    smoothed_.release();
    glDeleteVertexArrays(1, &vao_);
}

bool WindowPicture::init(std::string& error) {
    // Holds no attributes, but a core profile context refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &vao_);
    return copy_.build(shaders::kScreenVertex, shaders::kCopyFragment, error) &&
           fxaa_.build(shaders::kScreenVertex, shaders::kFxaaFragment, error);
}

void WindowPicture::drawTexture(unsigned int texture) const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void WindowPicture::draw(unsigned int texture, int width, int height, int windowWidth, int windowHeight, bool smoothEdges) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const bool sameSize = width == windowWidth && height == windowHeight;
    if (smoothEdges) {
        // Straight onto the window when the sizes agree; otherwise into a picture of the same size, scaled up after.
        if (!sameSize && (smoothedWidth_ != width || smoothedHeight_ != height)) {
            // The last size is remembered so the offscreen picture is remade on a change of size,
            // not on each frame.
            smoothed_.release();
            smoothed_ = OffscreenPicture::make(width, height, false);
            smoothedWidth_ = width;
            smoothedHeight_ = height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, sameSize ? 0 : smoothed_.fbo);
        glViewport(0, 0, width, height);
        fxaa_.use();
        fxaa_.set("uScene", 0);
        fxaa_.set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
        drawTexture(texture);
        // From here the copy reads the smoothed picture instead of the source.
        if (!sameSize) texture = smoothed_.color;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // Skipped when FXAA has already filled the window.
    if (!(smoothEdges && sameSize)) {
        copy_.use();
        copy_.set("uPicture", 0);
        drawTexture(texture);
    }
    glDepthMask(GL_TRUE);
}

}  // namespace hb
