#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hb {

/// DejaVu Sans as a signed-distance-field atlas: one bake, sharp text from small labels to big titles.
class FontAtlas {
public:
    /// One glyph to draw: a screen rectangle (x, y, w, h; y down) and its atlas region (u0, v0, u1, v1).
    struct Quad {
        glm::vec4 rect;
        glm::vec4 uv;
    };

    /// Bakes the font file. Nothing, with `problem` saying why, when it is missing, not a regular file, too big, or
    /// a font whose tables do not hold together (cut short, damaged, random bytes).
    static std::optional<FontAtlas> load(const std::filesystem::path& ttf, std::string& problem);
    /// The fonts to try in turn: the game's own copy of DejaVu Sans in `gameFonts`, then the system's.
    static std::vector<std::filesystem::path> candidates(const std::filesystem::path& gameFonts);
    /// The first of `candidates` that loads; each one refused on the way adds a line to `refused` naming it and why.
    static std::optional<FontAtlas> loadFirst(const std::vector<std::filesystem::path>& candidates, std::vector<std::string>& refused);

    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;
    ~FontAtlas();

    int width() const { return width_; }
    int height() const { return height_; }
    /// One byte per pixel: 128 on the glyph edge, more inside.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Lets the pixels go once they are uploaded (swapped out: `= {}` would keep their memory); layout needs only
    /// the glyphs.
    void dropPixels() { std::vector<std::uint8_t>().swap(pixels_); }

    /// Lays out UTF-8 text in `rect` (x, y, w, h; y down) at `px` pixels per line, horizontally aligned (0 left,
    /// 1 centre, 2 right) and centred vertically. Breaks lines at '\n' and wraps words wider than the rect.
    std::vector<Quad> layout(std::string_view text, glm::vec4 rect, float px, int align) const;
    /// Width of one line of text at `px`, in pixels.
    float lineWidth(std::string_view text, float px) const;

private:
    struct Glyph {
        glm::vec4 uv{0.0f};
        glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's top left, base pixels
        glm::vec2 size{0.0f};    // base pixels
        float advance = 0.0f;
        int index = 0;  // font glyph index, for kerning
    };
    struct Font;
    FontAtlas();
    const Glyph& glyph(char32_t c) const;
    std::vector<std::vector<char32_t>> wrap(std::string_view text, float px, float width) const;
    float advanceOf(const std::vector<char32_t>& line, std::size_t i, float scale) const;

    std::unique_ptr<Font> font_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    float basePx_ = 48.0f;
    float ascent_ = 0.0f, lineHeight_ = 0.0f;  // base pixels
};

}  // namespace hb
