/*
 * Turns a UI draw list into textured triangles in two steps. draw first walks the items, and quad
 * appends their vertices and extends or opens a run; then the vertices are uploaded together and
 * drawn run by run. Runs follow list order, so later items cover earlier ones. init must succeed
 * before draw, and the sprite atlas and font are kept by pointer, so they must outlive the
 * drawing.
 */
#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FontAtlas.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteAtlas.h"

namespace hb {
namespace {
// The vertex insert in quad and the attribute offsets in init both follow this layout and must
// change with it.
constexpr int kFloats = 10;  // x y, u v, r g b a, local x y
const void* offsetOf(std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); }
}  // namespace

UiRenderer::~UiRenderer() {
    // GL ignores the name 0, so this also works after an init that stopped early or had no font.
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(const SpriteAtlas& sprites, unsigned int spriteTexture, const FontAtlas* font, std::string& error) {
    // In the order of Look, whose value picks both the define and the program.
    const char* defines[] = {"", "#define TEXT\n", "#define CIRCLE\n"};
    for (int look = 0; look < static_cast<int>(Look::Count); ++look)
        if (!programs_[look].build(shaders::kUiVertex, shaders::kUiFragment, error, defines[look])) return false;
    sprites_ = &sprites;
    spriteTexture_ = spriteTexture;
    font_ = font;
    if (font_) {
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        // The font has one byte per pixel and unpadded rows. At the default alignment of 4, a row
        // 6 pixels wide would be read as 8 bytes and the picture would shear. The default is put
        // back for later uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED, GL_UNSIGNED_BYTE, font_->pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(2));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offsetOf(4));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(8));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::quad(const glm::vec4& r, const glm::vec4& uv, const glm::vec4& c, Look look, unsigned int texture,
                      const glm::vec2& centre, float radians) {
    // Only neighbours in the list share a run. Sprite, sprite, text, sprite makes three runs,
    // since joining the last sprite to the first two would draw it beneath the text.
    if (runs_.empty() || runs_.back().look != look || runs_.back().texture != texture)
        runs_.push_back({look, texture, vertices_.size() / kFloats, 0});
    runs_.back().count += 6;
    const float cs = std::cos(radians), sn = std::sin(radians);
    auto corner = [&](float fx, float fy) {
        const glm::vec2 p(r.x + r.z * fx, r.y + r.w * fy);
        const glm::vec2 d = p - centre;
        // Screen y points down, so this turns clockwise as seen.
        const glm::vec2 q = centre + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        // fx and fy are sent unrotated as the local position, so they run 0..1 across the quad at
        // any angle.
        vertices_.insert(vertices_.end(), {q.x, q.y, glm::mix(uv.x, uv.z, fx), glm::mix(uv.y, uv.w, fy), c.x, c.y, c.z, c.w, fx, fy});
    };
    // Two triangles that share the diagonal from top left to bottom right, matching the 6 added to
    // the count.
    corner(0, 0);
    corner(1, 0);
    corner(1, 1);
    corner(0, 0);
    corner(1, 1);
    corner(0, 1);
}

void UiRenderer::sliced(const UiDrawItem& item, const glm::vec4& uv, float radians) {
    const glm::vec4 r = item.rect;
    const glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    // Corners keep their look on any button shape: a fixed share of the short side, capped.
    const float c = std::min(std::min(r.z, r.w) * 0.3f, 30.0f);
    // The texture's corners are a quarter of the cell, as SpriteRegion::sliced promises, whatever
    // size they take on screen.
    const float cu = (uv.z - uv.x) * 0.25f, cv = (uv.w - uv.y) * 0.25f;
    // For a 200 x 60 rectangle c is 18, so the columns are 18, 164 and 18 wide and the rows 18, 24
    // and 18 high.
    const float xs[4] = {r.x, r.x + c, r.x + r.z - c, r.x + r.z};
    const float ys[4] = {r.y, r.y + c, r.y + r.w - c, r.y + r.w};
    const float us[4] = {uv.x, uv.x + cu, uv.z - cu, uv.z};
    const float vs[4] = {uv.y, uv.y + cv, uv.w - cv, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const glm::vec4 cell(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            if (cell.z <= 0.0f || cell.w <= 0.0f) continue;
            // The pieces turn about the whole item's centre; turning about their own would pull
            // the button apart.
            quad(cell, {us[i], vs[j], us[i + 1], vs[j + 1]}, item.color, Look::Image, spriteTexture_, centre, radians);
        }
}

void UiRenderer::draw(const UiDrawList& list, int width, int height,
                      const std::function<unsigned int(const std::string&)>& cameraTexture) {
    if (list.empty()) return;
    vertices_.clear();
    runs_.clear();
    for (const UiDrawItem& item : list) {
        const float radians = glm::radians(item.rotationDegrees);
        const glm::vec2 centre(item.rect.x + item.rect.z * 0.5f, item.rect.y + item.rect.w * 0.5f);
        switch (item.kind) {
            case UiDrawItem::Kind::Quad: {
                const SpriteRegion& region = item.sprite.empty() ? sprites_->white() : sprites_->region(item.sprite);
                if (region.sliced) sliced(item, region.uv, radians);
                else quad(item.rect, region.uv, item.color, Look::Image, spriteTexture_, centre, radians);
                break;
            }
            case UiDrawItem::Kind::Text:
                // Glyph quads likewise turn about the item's centre, so a rotated line of text
                // stays straight.
                if (!font_) break;
                for (const auto& g : font_->layout(item.text, item.rect, item.fontPx, item.align))
                    quad(g.rect, g.uv, item.color, Look::Text, fontTexture_, centre, radians);
                break;
            case UiDrawItem::Kind::CameraImage: {
                const unsigned int tex = cameraTexture(item.texture);
                if (!tex) {
                    // No such camera (yet): a dark face of the right shape.
                    const SpriteRegion& blank = item.circleMask ? sprites_->region("Circle") : sprites_->white();
                    quad(item.rect, blank.uv, {0.1f, 0.12f, 0.14f, item.color.w}, Look::Image, spriteTexture_, centre, radians);
                    break;
                }
                // Render targets store their bottom row first.
                quad(item.rect, {0.0f, 1.0f, 1.0f, 0.0f}, item.color, item.circleMask ? Look::Circle : Look::Image, tex, centre, radians);
                break;
            }
        }
    }
    // A list can still yield no quads, such as text without a font; GL state is then left alone.
    if (runs_.empty()) return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so it adds up as coverage: 0.5 over 0.5 gives 0.75,
    // where the colour's factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replacing the whole store lets the driver hand out new memory rather than wait for draws
    // still reading the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (const Run& run : runs_) {
        GlProgram& program = programs_[static_cast<int>(run.look)];
        program.use();
        program.set("uScreen", screen);
        program.set("uImage", 0);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // Blending is switched off again, but depth testing and culling stay off, so a later 3D pass
    // has to enable them itself.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace hb
