/*
 * Builds mip chains from small generated bitmaps and checks the size of each level, where the
 * chain stops and how pixels are averaged.
 */
#include <gtest/gtest.h>

#include "platform/render/MipChain.h"

namespace hb {
namespace {

// An opaque one-pixel checkerboard: pixels with an odd x + y are white, so each aligned 2x2 block
// holds two black and two white.
Bitmap checker(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b.at(x, y);
            p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0;
            p[3] = 255;
        }
    return b;
}

TEST(MipChain, halves_down_to_one_pixel_or_stops_at_the_level_cap) {
    struct Case {
        int w, h, cap;
        std::vector<std::pair<int, int>> sizes;
    };
    // Halving rounds down but not below 1: 5x3 gives 2x1, then 1x1. With a cap of 5, 1024x512 ends
    // at 64x32, the original counting as the first level.
    const Case cases[] = {
        {256, 256, 32, {{256, 256}, {128, 128}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {1024, 512, 5, {{1024, 512}, {512, 256}, {256, 128}, {128, 64}, {64, 32}}},
        {8, 2, 32, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {5, 3, 32, {{5, 3}, {2, 1}, {1, 1}}},
        {1, 1, 32, {{1, 1}}},
    };
    for (const Case& c : cases) {
        const MipChain chain = MipChain::of(checker(c.w, c.h), c.cap);
        ASSERT_EQ(chain.levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(chain.levels[i].width, c.sizes[i].first) << c.w << "x" << c.h << " level " << i;
            EXPECT_EQ(chain.levels[i].height, c.sizes[i].second) << c.w << "x" << c.h << " level " << i;
            EXPECT_EQ(chain.levels[i].pixels.size(), static_cast<std::size_t>(c.sizes[i].first * c.sizes[i].second * 4));
        }
    }
}

TEST(MipChain, each_level_averages_the_one_before_so_a_fine_checker_turns_grey) {
    const MipChain chain = MipChain::of(checker(64, 64));
    for (std::size_t i = 1; i < chain.levels.size(); ++i) {
        const std::uint8_t* p = chain.levels[i].at(chain.levels[i].width - 1, 0);
        // Two 0s and two 255s average 127.5, so either rounding is accepted, and later levels
        // average equal greys.
        EXPECT_NEAR(p[0], 128, 1) << "level " << i;
        EXPECT_EQ(p[3], 255) << "opaque stays opaque";
    }
    // Alpha averages too: a sprite's edge fades out in the small copies instead of keeping a hard cut.
    Bitmap edge(2, 2);
    // Half the alphas are 255: 510 / 4 = 127.5, which must come out as 128.
    edge.at(0, 0)[3] = edge.at(1, 0)[3] = 255;
    EXPECT_EQ(MipChain::of(edge).levels[1].at(0, 0)[3], 128);
}

}  // namespace
}  // namespace hb
