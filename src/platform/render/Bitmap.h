/*
 * A picture held in one packed byte array, addressed through width, so the size fields and the
 * array have to change together.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace hb {

/// An 8-bit RGBA picture, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
    // x and y must lie inside the picture. At width 10, (3, 2) is pixel 23 and starts at byte 92.
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
};

}  // namespace hb
