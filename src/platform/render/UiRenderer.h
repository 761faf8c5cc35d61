#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/ui/UiDrawList.h"

namespace hb {

class FontAtlas;
class SpriteAtlas;

/// Draws the frame's UI draw list over the screen: sprite and plain quads, distance-field text and camera images,
/// batched into as few draws as the camera textures allow. Needs a current GL context.
class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    /// `font` may be null: text is then skipped (the sprite quads still draw).
    bool init(const SpriteAtlas& sprites, unsigned int spriteTexture, const FontAtlas* font, std::string& error);
    /// Draws `list` over a framebuffer of `width` x `height` pixels. `cameraTexture` gives the GL texture of a
    /// camera target by name, 0 when there is none.
    void draw(const UiDrawList& list, int width, int height, const std::function<unsigned int(const std::string&)>& cameraTexture);

private:
    void quad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color, float mode, const glm::vec2& centre, float radians);
    void sliced(const UiDrawItem& item, const glm::vec4& uv, float radians);
    void flush(unsigned int cameraTexture);

    GlProgram program_;
    const SpriteAtlas* sprites_ = nullptr;
    const FontAtlas* font_ = nullptr;
    unsigned int spriteTexture_ = 0, fontTexture_ = 0, vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
};

}  // namespace hb
