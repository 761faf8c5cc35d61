#pragma once
#include <vector>

#include "platform/render/Bitmap.h"

namespace hb {

/// A picture and its smaller copies for mipmapping, each half the size of the one before (2x2 box filter). Made on
/// the CPU, off the GL thread: llvmpipe's own mipmap generation first compiles a blit pipeline for each kind of
/// texture, a tenth of a second of start-up each.
struct MipChain {
    /// levels[0] is the picture itself; the last is 1x1 unless the chain was cut short.
    std::vector<Bitmap> levels;

    /// The chain of `base` down to 1x1, or `maxLevels` levels in all when that comes first. Any thread.
    static MipChain of(Bitmap base, int maxLevels = 32);
};

}  // namespace hb
