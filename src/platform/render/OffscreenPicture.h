#pragma once

namespace hb {

/// A framebuffer drawing into a colour texture (linear, clamped), with a depth buffer when asked. Needs a current GL
/// context.
struct OffscreenPicture {
    unsigned int fbo = 0, color = 0, depth = 0;

    static OffscreenPicture make(int width, int height, bool withDepth);
    /// Deletes what it holds and empties it.
    void release();
};

}  // namespace hb
