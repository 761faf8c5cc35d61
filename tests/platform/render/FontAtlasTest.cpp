/*
 * Lays out text with the default font and checks the resulting glyph rectangles, without drawing
 * them. The tests share one loaded atlas and mostly judge the box round all glyphs, with a few
 * pixels of tolerance because ink does not fill a glyph's advance exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/FontAtlas.h"

namespace hb {
namespace {

// Loaded on the first call and kept until the program ends, so the returned reference stays valid
// across tests.
const FontAtlas& font() {
    static const std::optional<FontAtlas> f = FontAtlas::load(FontAtlas::defaultPath());
    return *f;
}

// Turns x, y, width, height into min x, min y, max x, max y: a lone quad {10, 20, 5, 8} gives {10,
// 20, 15, 28}. With no quads the huge start values remain, an inside-out box.
glm::vec4 bounds(const std::vector<FontAtlas::Quad>& quads) {
    glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& q : quads) b = {std::min(b.x, q.rect.x), std::min(b.y, q.rect.y), std::max(b.z, q.rect.x + q.rect.z), std::max(b.w, q.rect.y + q.rect.w)};
    return b;
}

TEST(FontAtlas, loads_dejavu_and_rejects_a_missing_file) {
    ASSERT_TRUE(FontAtlas::load(FontAtlas::defaultPath()).has_value()) << FontAtlas::defaultPath();
    EXPECT_FALSE(FontAtlas::load("/nonexistent/font.ttf").has_value());
    EXPECT_GT(font().width(), 0);
}

TEST(FontAtlas, aligns_left_centre_and_right_inside_the_rect) {
    // Spans x 100 to 500 and y 50 to 110, so its middle is (300, 80).
    const glm::vec4 rect(100, 50, 400, 60);
    const glm::vec4 left = bounds(font().layout("Score 1200", rect, 32, 0));
    const glm::vec4 centre = bounds(font().layout("Score 1200", rect, 32, 1));
    const glm::vec4 right = bounds(font().layout("Score 1200", rect, 32, 2));
    EXPECT_NEAR(left.x, 100.0f, 4.0f);
    EXPECT_NEAR(right.z, 500.0f, 4.0f);
    EXPECT_NEAR((centre.x + centre.z) * 0.5f, 300.0f, 3.0f);
    // Vertically centred: the ink sits round the rect's middle.
    EXPECT_NEAR((left.y + left.w) * 0.5f, 80.0f, 8.0f);
}

TEST(FontAtlas, size_scales_and_long_text_wraps_at_spaces) {
    const float small = font().lineWidth("Level complete", 24), big = font().lineWidth("Level complete", 48);
    EXPECT_NEAR(big, small * 2.0f, 1.0f);
    const auto one = font().layout("the police man is coming for you", {0, 0, 2000, 40}, 24, 0);
    const auto wrapped = font().layout("the police man is coming for you", {0, 0, 150, 200}, 24, 0);
    EXPECT_EQ(one.size(), wrapped.size()) << "same glyphs, spaces draw nothing";
    std::vector<float> rows;
    for (const auto& q : wrapped) rows.push_back(q.rect.y + q.rect.w);
    // Bottom edges within one line differ by little more than the descenders; a spread above 40 at
    // size 24 needs several lines.
    EXPECT_GT(*std::max_element(rows.begin(), rows.end()) - *std::min_element(rows.begin(), rows.end()), 40.0f);
    for (const auto& q : wrapped) EXPECT_LE(q.rect.x + q.rect.z, 150.0f + 4.0f);
    EXPECT_GT(bounds(font().layout("a\nb", {0, 0, 100, 100}, 24, 0)).w - bounds(font().layout("a", {0, 0, 100, 100}, 24, 0)).w, 10.0f);
}

TEST(FontAtlas, odd_text_never_breaks_layout) {
    EXPECT_TRUE(font().layout("", {0, 0, 100, 30}, 24, 1).empty());
    EXPECT_TRUE(font().layout("abc", {0, 0, 100, 30}, 0, 1).empty());
    EXPECT_EQ(font().layout("\xff\xfe", {0, 0, 100, 30}, 24, 1).size(), 2u) << "bad bytes show as '?'";
    // Each currency sign is three UTF-8 bytes but one glyph; with 5, 0, 0 and no quads for the
    // spaces that makes five.
    EXPECT_EQ(font().layout("₹ 500 €", {0, 0, 300, 30}, 24, 1).size(), 5u);
}

}  // namespace
}  // namespace hb
