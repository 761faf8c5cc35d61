/*
 * Hashes lattice points with the seed, blends the four around a position into smooth noise, and
 * adds up finer layers of it. Wrapping the lattice indices before hashing makes the result repeat.
 */
#include "platform/render/TileNoise.h"

#include <cmath>

namespace hb {

float TileNoise::cell(int x, int y) const {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed_ * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float TileNoise::value(float x, float y, int period) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    // The second modulo handles negative indices: with period 4, -1 becomes (-1 + 4) % 4 = 3. The
    // period must not be zero.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const float a = cell(wrap(x0), wrap(y0)), b = cell(wrap(x0 + 1), wrap(y0));
    const float c = cell(wrap(x0), wrap(y0 + 1)), d = cell(wrap(x0 + 1), wrap(y0 + 1));
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float TileNoise::fbm(float x, float y, int period, int octaves) const {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x, y, period) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        period *= 2;
        weight *= 0.5f;
    }
    // Dividing by the summed weights (0.75 for two octaves) keeps the range at 0..1, so octaves
    // must be at least 1.
    return sum / total;
}

}  // namespace hb
