/*
 * Checks the art that is painted in code: material tiles, and the sprite atlas with its catalogue.
 * Material tests generate small images and measure them by seam, number of tones, transparency and
 * mean colour. Sprite tests build an atlas, look up regions by name and turn their uv corners back
 * into pixels to inspect what was drawn. One of them compares the shapes in the atlas with those
 * the UI uses without it, so the two must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/MaterialTextures.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/ui/SpriteAspect.h"

namespace hb {
namespace {

// Sums the absolute red, green and blue differences, giving 0 to 765; alpha is left out.
float channelDiff(const std::uint8_t* a, const std::uint8_t* b) {
    float d = 0.0f;
    for (int k = 0; k < 3; ++k) d += std::abs(static_cast<float>(a[k]) - static_cast<float>(b[k]));
    return d;
}

class MaterialArt : public ::testing::TestWithParam<int> {};

TEST_P(MaterialArt, tiles_without_a_seam_and_is_not_flat) {
    const auto m = static_cast<Material>(GetParam());
    const MaterialImages img = generateMaterial(m, 64);
    ASSERT_EQ(img.albedo.width, 64);
    // Across the wrap (last column to first) the step must look like any step inside the tile.
    float wrap = 0.0f, inside = 0.0f;
    for (int y = 0; y < 64; ++y) {
        // Each pass handles one row and one column, so both the left-right and the top-bottom wrap
        // are measured; the line below measures the same steps at the middle of the tile.
        wrap += channelDiff(img.albedo.at(63, y), img.albedo.at(0, y)) + channelDiff(img.albedo.at(y, 63), img.albedo.at(y, 0));
        inside += channelDiff(img.albedo.at(31, y), img.albedo.at(32, y)) + channelDiff(img.albedo.at(y, 31), img.albedo.at(y, 32));
    }
    // The slack is 64 * 2 * 6 = 768, or 6 for each of the 128 steps, so a nearly even material
    // does not fail over tiny differences when its inside sum is close to 0.
    EXPECT_LE(wrap, inside * 3.0f + 64.0f * 2.0f * 6.0f) << materialName(m);
    std::set<int> tones;
    for (std::size_t i = 0; i < img.albedo.pixels.size(); i += 4)
        tones.insert((img.albedo.pixels[i] << 16) | (img.albedo.pixels[i + 1] << 8) | img.albedo.pixels[i + 2]);
    EXPECT_GT(tones.size(), 8u) << materialName(m) << " has no texture";
    // The first pixel's alpha stands for the whole image here.
    const bool seeThrough = img.albedo.pixels[3] < 255;
    EXPECT_EQ(seeThrough, materialIsTransparent(m)) << materialName(m);
}

// The end of the range is exclusive, so Count itself is not generated, and a material added before
// it is tested without a change here.
INSTANTIATE_TEST_SUITE_P(EveryMaterial, MaterialArt, ::testing::Range(0, static_cast<int>(Material::Count)));

TEST(MaterialArt, names_round_trip_and_unknown_is_paint) {
    for (int i = 0; i < static_cast<int>(Material::Count); ++i)
        EXPECT_EQ(materialFromName(materialName(static_cast<Material>(i))), static_cast<Material>(i));
    EXPECT_EQ(materialFromName("marble"), Material::Paint);
    EXPECT_TRUE(materialIsTransparent(Material::Glass));
}

TEST(MaterialArt, brick_reads_red_grass_green_asphalt_dark) {
    // The mean red, green and blue of the albedo, on the 0 to 255 scale; four bytes make one
    // pixel, hence the division by 4.
    auto mean = [](Material m) {
        const Bitmap img = generateMaterial(m, 64).albedo;
        glm::vec3 sum(0.0f);
        for (std::size_t i = 0; i < img.pixels.size(); i += 4) sum += glm::vec3(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]);
        return sum / static_cast<float>(img.pixels.size() / 4);
    };
    const glm::vec3 brick = mean(Material::Brick), grass = mean(Material::Grass), asphalt = mean(Material::Asphalt);
    EXPECT_GT(brick.x, brick.z * 1.4f);
    EXPECT_GT(grass.y, grass.x * 1.2f);
    EXPECT_GT(grass.y, grass.z * 1.5f);
    // The three channels together must stay under 270, an average of 90 each.
    EXPECT_LT(asphalt.x + asphalt.y + asphalt.z, 3.0f * 90.0f);
}

TEST(SpriteArt, every_named_sprite_is_a_picture_in_its_own_cell) {
    const SpriteAtlas atlas = SpriteAtlas::build(64);
    const auto& names = SpriteCatalog::names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicate sprite names";
    for (const char* wanted : {"Hand", "Original", "Hooter0", "Hooter1", "Lock", "Fruit", "Book", "Statue", "Phone", "Joystick",
                               "JoystickKnob", "Footprint", "Button", "ButtonPressed", "Panel", "Circle", "Arrow", "Waypoint",
                               "Coin", "Pause", "Door", "Hand2", "Box", "Star", "Siren", "Banknote"})
        EXPECT_TRUE(SpriteCatalog::has(wanted)) << wanted;
    // Holds the top-left uv corner of each region. A vector of floats is used because a set needs
    // an ordering, which glm's vectors do not have.
    std::set<std::vector<float>> regions;
    for (const auto& name : names) {
        const SpriteRegion& r = atlas.region(name);
        regions.insert({r.uv.x, r.uv.y});
        // Some pixels drawn, and (for icons) some left clear: a picture, not a rectangle.
        int opaque = 0, clear = 0;
        // The uv values are fractions of the atlas: u = 0.25 in an atlas 512 wide would be column
        // 128. The right and bottom edges are exclusive in the loops below.
        const int x0 = static_cast<int>(r.uv.x * static_cast<float>(atlas.image().width)), x1 = static_cast<int>(r.uv.z * static_cast<float>(atlas.image().width));
        const int y0 = static_cast<int>(r.uv.y * static_cast<float>(atlas.image().height)), y1 = static_cast<int>(r.uv.w * static_cast<float>(atlas.image().height));
        // An alpha of 128 or less counts as clear, so soft edges fall on that side.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) (atlas.image().at(x, y)[3] > 128 ? opaque : clear)++;
        EXPECT_GT(opaque, 20) << name;
        // Sliced sprites are exempt, as they may fill their whole cell.
        if (!SpriteCatalog::isSliced(name)) {
            EXPECT_GT(clear, 20) << name;
        }
    }
    // Two names sharing a corner would collapse into one entry and make the set smaller.
    EXPECT_EQ(regions.size(), names.size());
}

// No renderer runs here: the UI knows each sprite's shape from the start, as a headless run needs.
TEST(SpriteArt, the_ui_knows_the_shape_of_every_sprite_as_drawn) {
    const SpriteAtlas atlas = SpriteAtlas::build(64);
    for (const auto& name : SpriteCatalog::names()) {
        const glm::vec4 uv = atlas.region(name).uv;
        // Width over height in pixels. Each uv span is scaled by its own atlas dimension first,
        // since the plain uv ratio would be wrong in an atlas that is not square.
        const float drawn = (uv.z - uv.x) * static_cast<float>(atlas.image().width) / ((uv.w - uv.y) * static_cast<float>(atlas.image().height));
        EXPECT_NEAR(SpriteAspect::get(name), drawn, 1e-3f) << name;
    }
    EXPECT_NEAR(SpriteAspect::get("Banknote"), 1.92f, 1e-3f) << "a bank note is wide";
    EXPECT_LT(SpriteAspect::get("Footprint"), 0.5f) << "a footprint is tall";
    EXPECT_EQ(SpriteAspect::get("Hand"), 1.0f);
}

TEST(SpriteArt, unknown_names_draw_as_a_plain_white_rect) {
    const SpriteAtlas atlas = SpriteAtlas::build(32);
    const SpriteRegion& r = atlas.region("NoSuchSprite");
    EXPECT_EQ(r.uv, atlas.white().uv);
    // Samples the middle of the region, away from its borders; all four channels must be 255, so
    // the fallback is opaque as well as white.
    const int x = static_cast<int>((r.uv.x + r.uv.z) * 0.5f * static_cast<float>(atlas.image().width));
    const int y = static_cast<int>((r.uv.y + r.uv.w) * 0.5f * static_cast<float>(atlas.image().height));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(atlas.image().at(x, y)[k], 255);
    EXPECT_FALSE(SpriteCatalog::has("NoSuchSprite"));
    EXPECT_TRUE(SpriteCatalog::isSliced("Button"));
    EXPECT_FALSE(SpriteCatalog::isSliced("Hand"));
}

}  // namespace
}  // namespace hb
