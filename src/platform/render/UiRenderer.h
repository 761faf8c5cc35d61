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
/// in list order, one draw per run of quads of the same kind and texture. Needs a current GL context.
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
    /// What a quad's pixels are: a picture (sprite or camera) times the colour, text, or a picture cut to a circle.
    enum class Look { Image, Text, Circle, Count };
    struct Run {
        Look look;
        unsigned int texture;
        std::size_t first, count;  // vertices
    };
    void quad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color, Look look, unsigned int texture,
              const glm::vec2& centre, float radians);
    void sliced(const UiDrawItem& item, const glm::vec4& uv, float radians);

    GlProgram programs_[static_cast<int>(Look::Count)];
    const SpriteAtlas* sprites_ = nullptr;
    const FontAtlas* font_ = nullptr;
    unsigned int spriteTexture_ = 0, fontTexture_ = 0, vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
    std::vector<Run> runs_;
};

}  // namespace hb
