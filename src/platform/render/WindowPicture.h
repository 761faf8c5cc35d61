#pragma once
#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/OffscreenPicture.h"

namespace hb {

/// Puts the world's picture, drawn at a share of the window's size, over the whole of the window's framebuffer,
/// scaled with linear filtering, its edges smoothed (FXAA) first when asked. The smoothing runs at the picture's
/// own size: on a software rasteriser a filter over every window pixel costs as much as drawing the world. Needs a
/// current GL context.
class WindowPicture {
public:
    WindowPicture() = default;
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;
    ~WindowPicture();

    /// False with `error` if the driver refuses a shader.
    bool init(std::string& error);
    /// Draws `texture`, `width` x `height` pixels, over the window's framebuffer of `windowWidth` x `windowHeight`,
    /// which is left bound with its viewport set.
    void draw(unsigned int texture, int width, int height, int windowWidth, int windowHeight, bool smoothEdges);

private:
    /// Draws the screen triangle with the program in use, `texture` on unit 0.
    void drawTexture(unsigned int texture) const;

    GlProgram copy_, fxaa_;
    unsigned int vao_ = 0;
    OffscreenPicture smoothed_;
    int smoothedWidth_ = 0, smoothedHeight_ = 0;
};

}  // namespace hb
