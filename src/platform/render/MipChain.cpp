/*
 * Builds the chain by feeding the newest level back into a 2x2 averaging step until it reaches 1x1
 * or the level limit.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace hb {
namespace {

Bitmap half(const Bitmap& src) {
    // A side that reaches 1 stays there while the other keeps halving: 4x1 gives 2x1, then 1x1,
    // with row 0 sampled twice.
    Bitmap out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    for (int y = 0; y < out.height; ++y) {
        // An odd last row or column folds into the one before it.
        const int y0 = std::min(2 * y, src.height - 1), y1 = std::min(2 * y + 1, src.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, src.width - 1), x1 = std::min(2 * x + 1, src.width - 1);
            const std::uint8_t *a = src.at(x0, y0), *b = src.at(x1, y0), *c = src.at(x0, y1), *d = src.at(x1, y1);
            // Adding 2 before dividing by 4 rounds to nearest: samples 1, 1, 1, 0 give 5 / 4 = 1,
            // not 0.
            std::uint8_t* p = out.at(x, y);
            for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

}  // namespace

MipChain MipChain::of(Bitmap base, int maxLevels) {
    MipChain chain;
    chain.levels.push_back(std::move(base));
    // The base is kept even when maxLevels is below 1.
    while (static_cast<int>(chain.levels.size()) < maxLevels && (chain.levels.back().width > 1 || chain.levels.back().height > 1))
        chain.levels.push_back(half(chain.levels.back()));
    return chain;
}

}  // namespace hb
