/*
 * Paints each material pixel by pixel from noise and arithmetic. generateMaterial seeds a
 * TileNoise from the material, gets the painter from painterOf and calls it at each pixel's
 * centre. The returned Sample is split up: colour and opacity go to the albedo picture, gloss to
 * the alpha of the normal picture, and height to a scratch field. A second pass turns that field's
 * slopes into normals; it can run only once the field is complete, because a pixel reads its
 * neighbours on all four sides. Painters keep no state between calls.
 */
#include "platform/render/MaterialTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/TileNoise.h"

namespace hb {
namespace {

// Indexed by the enum's value, so the order must follow Material. The array would accept a shorter
// list and leave empty names at the end.
constexpr std::array<std::string_view, static_cast<int>(Material::Count)> kNames = {
    "brick", "plaster", "wood", "tiles", "grass", "asphalt", "roof", "glass",
    "metal", "paint", "fabric", "leaves", "concrete", "paper"};

/// What a material looks like at one point of its tile.
struct Sample {
    // Colour, gloss and opacity are clamped to 0..1 when stored. Height is not, since only
    // differences between neighbours count. Glass alone changes opacity.
    glm::vec3 color{1.0f};
    float height = 0.5f;
    float gloss = 0.1f;
    float opacity = 1.0f;
};

// Rounds down rather than towards zero, so negative input still lands in 0..1: -0.25 gives 0.75.
float fract(float v) { return v - std::floor(v); }
// An S-curve from 0 at `a` to 1 at `b`, level at both ends; a and b must differ. smooth(1.4, 4.0,
// 2.7) has t = 0.5 and gives 0.5.
float smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// The % operator keeps the dividend's sign, so n is added before the second one: -1 with n = 4
// gives 3.
int wrapIndex(int v, int n) { return ((v % n) + n) % n; }

// u, v in 0..1 with v up; px: pixels per tile.
using Painter = std::function<Sample(float u, float v, float px, const TileNoise& n)>;

Sample brick(float u, float v, float px, const TileNoise& n) {
    // The row count must stay even: the half-brick shift follows the row's parity, and row 11
    // meets row 0 of the next tile.
    constexpr int rows = 12, cols = 4;
    const float rv = v * rows;
    const int row = static_cast<int>(std::floor(rv));
    const float shift = (row & 1) ? 0.5f : 0.0f;
    const float cu = u * cols + shift;
    // In shifted rows this reaches 4: u = 0.95 gives 3.8 + 0.5 = 4.3. wrapIndex turns that into
    // column 0, so both halves of a brick cut by the tile edge look up the same cell.
    const int col = static_cast<int>(std::floor(cu));
    const float fx = fract(cu), fy = fract(rv);
    // Distance to the nearest joint in pixels, not in tile units, so mortar keeps its pixel width
    // at each resolution. With px = 512, fx = 0.01 lies 0.01 * 512 / 4 = 1.28 pixels in, which is
    // mortar.
    const float edge = std::min(std::min(fx, 1.0f - fx) * px / cols, std::min(fy, 1.0f - fy) * px / rows);
    const float grain = n.fbm(u * 16.0f, v * 16.0f, 16, 3);
    Sample s;
    if (edge < 1.4f) {
        s.color = glm::vec3(0.70f, 0.68f, 0.63f) * (0.8f + 0.3f * grain);
        s.height = 0.15f + 0.1f * grain;
        s.gloss = 0.03f;
        return s;
    }
    // Looked up per brick, not per pixel, so a brick keeps one base colour. The second lookup is
    // offset by 17 and 5 to take its brightness from another cell.
    const float h = n.cell(wrapIndex(col, cols), wrapIndex(row, rows));
    glm::vec3 base = h < 0.33f ? glm::vec3(0.52f, 0.22f, 0.15f) : h < 0.75f ? glm::vec3(0.62f, 0.29f, 0.19f) : glm::vec3(0.70f, 0.40f, 0.27f);
    base *= 0.85f + 0.3f * n.cell(wrapIndex(col, cols) + 17, wrapIndex(row, rows) + 5);
    const float speck = n.value(u * 64.0f, v * 64.0f, 64);
    s.color = base * (0.8f + 0.35f * grain) * (0.92f + 0.16f * speck) * (0.8f + 0.2f * smooth(1.4f, 4.0f, edge));
    s.height = 0.6f + 0.4f * smooth(1.4f, 3.5f, edge) + 0.1f * speck;
    s.gloss = 0.08f;
    return s;
}

Sample roof(float u, float v, float, const TileNoise& n) {
    constexpr int rows = 4, cols = 4;
    const float rv = v * rows;
    const int row = static_cast<int>(std::floor(rv));
    const float shift = (row & 1) ? 0.5f : 0.0f;
    const float cu = u * cols + shift;
    const int col = static_cast<int>(std::floor(cu));
    const float fx = fract(cu), fy = fract(rv);
    // The low edge of each tile is rounded; under the curve the row below shows in the overlap's shadow.
    const float dx = 2.0f * fx - 1.0f;
    // Zero at the middle of a tile and 0.22 of a row at its sides, where dx is -1 or 1. The max
    // keeps rounding from handing sqrt a negative number.
    const float curve = 0.22f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - dx * dx)));
    const float grain = n.fbm(u * 8.0f, v * 8.0f, 8, 4);
    Sample s;
    const bool gap = fy < curve;
    // Inside the gap the colour comes from the row below, whose half-tile shift differs, so the
    // column is worked out again. Below row 0 that is row -1: its lowest bit is set, so it shifts
    // like row 3, to which wrapIndex maps it.
    const int tileRow = gap ? row - 1 : row;
    const int tileCol = gap ? static_cast<int>(std::floor(u * cols + ((tileRow & 1) ? 0.5f : 0.0f))) : col;
    const float h = n.cell(wrapIndex(tileCol, cols), wrapIndex(tileRow, rows));
    const glm::vec3 clay = glm::mix(glm::vec3(0.60f, 0.24f, 0.14f), glm::vec3(0.72f, 0.36f, 0.2f), h);
    if (gap) {
        s.color = clay * 0.35f;
        s.height = 0.05f;
        s.gloss = 0.05f;
        return s;
    }
    const float across = 0.8f + 0.2f * std::sin(3.14159f * fx);
    // Full brightness up to fy = 0.55, then falling to 0.55 at the row's top, just under the next
    // row's low edge.
    const float shade = 0.55f + 0.45f * smooth(0.0f, 0.45f, 1.0f - fy);
    s.color = clay * across * shade * (0.85f + 0.3f * grain);
    // Each row slopes down towards its top, which makes its low edge stand above the row beneath.
    s.height = 0.25f + 0.6f * (1.0f - fy) + 0.15f * std::sin(3.14159f * fx);
    s.gloss = 0.2f;
    return s;
}

Sample plaster(float u, float v, float, const TileNoise& n) {
    const float a = n.fbm(u * 6.0f, v * 6.0f, 6, 4);
    const float b = n.value(u * 96.0f, v * 96.0f, 96);
    Sample s;
    s.color = glm::vec3(0.92f, 0.89f, 0.83f) * (0.93f + 0.1f * a + 0.04f * b);
    // The fine grain counts as much as the broad noise here but hardly shows in the colour, so it
    // appears mainly through the normals.
    s.height = 0.5f * a + 0.5f * b;
    s.gloss = 0.06f;
    return s;
}

Sample wood(float u, float v, float px, const TileNoise& n) {
    constexpr int planks = 5;
    const float pv = v * planks;
    const int plank = static_cast<int>(std::floor(pv));
    const float fy = fract(pv);
    // One end joint per plank at its own offset along the tile.
    const float joint = fract(u + n.cell(wrapIndex(plank, planks), 3));
    const float edgeV = std::min(fy, 1.0f - fy) * px / planks;
    // Scaled by the full px because a plank has one joint per tile, while edgeV is scaled by a
    // plank's own height.
    const float edgeU = std::min(joint, 1.0f - joint) * px;
    const float h = n.cell(wrapIndex(plank, planks), 11);
    const glm::vec3 base = glm::mix(glm::vec3(0.45f, 0.28f, 0.15f), glm::vec3(0.66f, 0.45f, 0.26f), h);
    const float warp = n.fbm(u * 4.0f, v * 20.0f, 4, 3);
    // v * 90 half-waves make 45 rings per tile, 9 per plank. h shifts the phase from plank to
    // plank, so the grain does not run on across a seam.
    const float rings = 0.5f + 0.5f * std::sin((v * 90.0f + warp * 10.0f + h * 7.0f) * 3.14159f);
    const float fibre = n.value(u * 128.0f, v * 8.0f * planks, 128);
    Sample s;
    s.color = base * (0.78f + 0.2f * rings + 0.1f * fibre);
    s.height = 0.7f + 0.1f * rings;
    s.gloss = 0.25f;
    // Comes last because seams darken the finished wood colour and replace its height.
    if (edgeV < 1.2f || edgeU < 1.0f) {
        s.color *= 0.35f;
        s.height = 0.1f;
    }
    return s;
}

Sample tiles(float u, float v, float px, const TileNoise& n) {
    constexpr int count = 4;
    const float cu = u * count, cv = v * count;
    const float fx = fract(cu), fy = fract(cv);
    // With px = 512 a tile is 128 pixels wide: the outer 1.5 pixels on each side are grout, and
    // the bevel below reaches full height at 3.
    const float edge = std::min(std::min(fx, 1.0f - fx), std::min(fy, 1.0f - fy)) * px / count;
    const float h = n.cell(wrapIndex(static_cast<int>(cu), count), wrapIndex(static_cast<int>(cv), count));
    const float mottle = n.fbm(u * 12.0f, v * 12.0f, 12, 3);
    Sample s;
    if (edge < 1.5f) {
        s.color = glm::vec3(0.55f, 0.54f, 0.52f);
        s.height = 0.1f;
        s.gloss = 0.05f;
        return s;
    }
    s.color = glm::vec3(0.86f, 0.83f, 0.77f) * (0.92f + 0.08f * h) * (0.95f + 0.08f * mottle);
    s.height = 0.5f + 0.5f * smooth(1.5f, 3.0f, edge);
    s.gloss = 0.55f;
    return s;
}

Sample grass(float u, float v, float, const TileNoise& n) {
    const float patches = n.fbm(u * 4.0f, v * 4.0f, 4, 3);
    const float blades = n.value(u * 128.0f, v * 128.0f, 128);
    const float mid = n.value(u * 32.0f, v * 32.0f, 32);
    glm::vec3 c = glm::mix(glm::vec3(0.22f, 0.42f, 0.12f), glm::vec3(0.36f, 0.56f, 0.18f), patches);
    // Yellowing starts where patches passes 0.62 and is at most an even mix, from 0.8 on.
    c = glm::mix(c, glm::vec3(0.52f, 0.56f, 0.26f), smooth(0.62f, 0.8f, patches) * 0.5f);
    Sample s;
    s.color = c * (0.7f + 0.45f * blades) * (0.9f + 0.2f * mid);
    s.height = blades * 0.7f + mid * 0.3f;
    s.gloss = 0.06f;
    return s;
}

Sample asphalt(float u, float v, float, const TileNoise& n) {
    const float base = n.fbm(u * 8.0f, v * 8.0f, 8, 4);
    // Truncating gives one grit value per cell of a 192 x 192 grid. Light grit also stands 0.3
    // higher in the height below; dark grit changes colour only.
    const int gx = static_cast<int>(u * 192.0f), gy = static_cast<int>(v * 192.0f);
    const float grit = n.cell(gx, gy);
    Sample s;
    float grey = 0.2f + 0.06f * base;
    if (grit > 0.94f) grey = 0.42f;
    else if (grit < 0.06f) grey = 0.12f;
    s.color = glm::vec3(grey, grey, grey * 1.04f);
    s.height = 0.4f + 0.3f * base + (grit > 0.94f ? 0.3f : 0.0f);
    s.gloss = 0.12f;
    return s;
}

Sample glass(float u, float v, float, const TileNoise& n) {
    // Diagonal axes still tile: moving u or v by 1 moves both coordinates by 3 or -3, a whole
    // number of the noise's 3 cells.
    const float streak = n.fbm((u + v) * 3.0f, (u - v) * 3.0f, 3, 2);
    Sample s;
    s.color = glm::vec3(0.72f, 0.84f, 0.92f) * (0.9f + 0.2f * streak);
    s.opacity = 0.32f + 0.12f * streak;
    // A constant height has no slope, so the normal points straight out and is stored as 128, 128,
    // 255.
    s.height = 0.5f;
    s.gloss = 0.95f;
    return s;
}

Sample metal(float u, float v, float, const TileNoise& n) {
    // Noise is 80 and 32 times finer along v than along u, which draws it out into brush lines
    // along u.
    const float brush = n.value(u * 2.0f, v * 160.0f, 2) * 0.6f + n.value(u * 8.0f, v * 256.0f, 8) * 0.4f;
    const float cloud = n.fbm(u * 3.0f, v * 3.0f, 3, 3);
    Sample s;
    s.color = glm::vec3(0.62f, 0.64f, 0.66f) * (0.85f + 0.15f * brush + 0.08f * cloud);
    s.height = 0.5f + 0.1f * brush;
    s.gloss = 0.8f;
    return s;
}

Sample paint(float u, float v, float, const TileNoise& n) {
    const float a = n.fbm(u * 8.0f, v * 8.0f, 8, 3);
    Sample s;
    s.color = glm::vec3(0.94f) * (0.97f + 0.05f * a);
    s.height = 0.5f + 0.1f * a;
    s.gloss = 0.4f;
    return s;
}

Sample fabric(float u, float v, float, const TileNoise& n) {
    // A plain weave, a whole number of threads per tile so it wraps.
    constexpr float threads = 64.0f;
    const float cu = u * threads, cv = v * threads;
    // A checkerboard of threads on top; 64 is even, so the pattern carries on across the tile
    // edge.
    const bool warp = ((static_cast<int>(cu) + static_cast<int>(cv)) & 1) == 0;
    const float along = warp ? fract(cv) : fract(cu);
    // Half a sine wave per cell: 0.75 where the thread dips under its neighbours, 1.0 at the
    // middle.
    const float thread = 0.75f + 0.25f * std::sin(along * 3.14159f);
    const float fuzz = n.value(u * 128.0f, v * 128.0f, 128);
    Sample s;
    s.color = glm::vec3(0.85f) * thread * (0.92f + 0.1f * fuzz);
    s.height = thread;
    s.gloss = 0.04f;
    return s;
}

Sample leaves(float u, float v, float, const TileNoise& n) {
    // Cellular blobs: each cell holds one leaf cluster at a jittered point.
    constexpr int grid = 12;
    const float gu = u * grid, gv = v * grid;
    const int cx = static_cast<int>(std::floor(gu)), cy = static_cast<int>(std::floor(gv));
    float best = 9.0f, second = 9.0f;
    int bestId = 0;
    // The nearest point may belong to a neighbouring cell, so all nine cells around the pixel are
    // searched.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            // Wrapped indices choose the jitter, unwrapped ones the position. From cx = 11 the
            // cell to the right uses cell 0's jitter but lies at 12, so distances stay right
            // across the tile edge.
            const int ix = wrapIndex(cx + ox, grid), iy = wrapIndex(cy + oy, grid);
            const float px = static_cast<float>(cx + ox) + n.cell(ix, iy);
            const float py = static_cast<float>(cy + oy) + n.cell(ix + 31, iy + 7);
            const float d = std::hypot(gu - px, gv - py);
            if (d < best) {
                second = best;
                best = d;
                // Distinct for each cell because iy stays below 131: ix = 3, iy = 5 gives 398.
                bestId = ix * 131 + iy;
            } else if (d < second) {
                second = d;
            }
        }
    const float tone = n.cell(bestId, 99);
    // Near zero where two clusters are almost equally close, which makes a dark, low crease
    // between them; full from a difference of 0.25.
    const float ridge = smooth(0.0f, 0.25f, second - best);
    const glm::vec3 c = glm::mix(glm::vec3(0.13f, 0.32f, 0.1f), glm::vec3(0.32f, 0.55f, 0.17f), tone);
    const float vein = n.value(u * 96.0f, v * 96.0f, 96);
    Sample s;
    s.color = c * (0.45f + 0.55f * ridge) * (1.05f - 0.35f * best) * (0.9f + 0.2f * vein);
    s.height = ridge * (1.0f - 0.5f * best);
    s.gloss = 0.2f;
    return s;
}

Sample concrete(float u, float v, float px, const TileNoise& n) {
    const float base = n.fbm(u * 6.0f, v * 6.0f, 6, 4);
    const float pore = n.cell(static_cast<int>(u * 128.0f), static_cast<int>(v * 128.0f));
    // One slab fills the tile, so the distance uses the full px and two neighbouring tiles
    // together make a 3-pixel joint.
    const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v)) * px;
    Sample s;
    s.color = glm::vec3(0.66f, 0.65f, 0.62f) * (0.88f + 0.2f * base) * (pore < 0.05f ? 0.75f : 1.0f);
    s.height = 0.5f + 0.3f * base - (pore < 0.05f ? 0.3f : 0.0f);
    s.gloss = 0.06f;
    // Slab joints at the tile's edge.
    if (edge < 1.5f) {
        s.color *= 0.6f;
        s.height = 0.1f;
    }
    return s;
}

Sample paper(float u, float v, float, const TileNoise& n) {
    const glm::vec2 p(u - 0.5f, v - 0.5f);
    // The larger of the two offsets gives square outlines, reaching 0.5 at the tile edge.
    const float border = std::max(std::abs(p.x), std::abs(p.y));
    const float guilloche = 0.5f + 0.5f * std::sin(u * 80.0f + std::sin(v * 25.0f) * 3.0f);
    glm::vec3 c = glm::vec3(0.62f, 0.76f, 0.55f) * (0.9f + 0.1f * guilloche);
    if (border > 0.44f) c = glm::vec3(0.3f, 0.5f, 0.32f);
    else if (border > 0.40f) c = glm::vec3(0.78f, 0.86f, 0.72f);
    const float r = glm::length(p);
    if (r < 0.2f) c = glm::vec3(0.74f, 0.84f, 0.68f) * (0.9f + 0.1f * std::sin(r * 120.0f));
    // Later tests paint over earlier ones. The ring spans 0.198 to 0.222, so it covers the rim of
    // the disc, which ends at 0.2.
    if (std::abs(r - 0.21f) < 0.012f) c = glm::vec3(0.28f, 0.46f, 0.3f);
    const float fibre = n.value(u * 100.0f, v * 100.0f, 100);
    Sample s;
    s.color = c * (0.95f + 0.08f * fibre);
    s.height = 0.5f;
    s.gloss = 0.08f;
    return s;
}

const Painter& painterOf(Material m) {
    // Must follow the order of Material, as kNames does. Built once on first use, which the
    // language guards against concurrent callers, and only read afterwards.
    static const std::array<Painter, static_cast<int>(Material::Count)> painters = {
        brick, plaster, wood, tiles, grass, asphalt, roof, glass, metal, paint, fabric, leaves, concrete, paper};
    return painters[static_cast<std::size_t>(m)];
}

float bumpStrength(Material m) {
    switch (m) {
        case Material::Brick: return 3.0f;
        case Material::Roof: return 4.0f;
        case Material::Tiles: return 2.0f;
        case Material::Wood: return 1.5f;
        case Material::Leaves: return 3.0f;
        case Material::Concrete: return 1.5f;
        case Material::Grass: return 1.5f;
        case Material::Glass: case Material::Paint: case Material::Paper: return 0.3f;
        default: return 1.0f;
    }
}

// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::string_view materialName(Material m) { return kNames[static_cast<std::size_t>(m)]; }

Material materialFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Material>(i);
    return Material::Paint;
}

bool materialIsTransparent(Material m) { return m == Material::Glass; }

MaterialImages generateMaterial(Material m, int size) {
    // The seed depends on the material alone, so repeated runs paint the same picture: Brick gets
    // 13, Plaster 7932.
    const TileNoise noise(static_cast<std::uint32_t>(m) * 7919u + 13u);
    const Painter& paint = painterOf(m);
    const auto n = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<float> height(n);
    MaterialImages out{Bitmap(size, size), Bitmap(size, size)};
    const float px = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at centres keeps u and v strictly between 0 and 1: size 4 gives 0.125,
            // 0.375, 0.625, 0.875. Row 0 has the smallest v, so it is the bottom of the tile.
            const Sample s = paint((static_cast<float>(x) + 0.5f) / px, (static_cast<float>(y) + 0.5f) / px, px, noise);
            std::uint8_t* a = out.albedo.at(x, y);
            a[0] = toByte(s.color.x);
            a[1] = toByte(s.color.y);
            a[2] = toByte(s.color.z);
            a[3] = toByte(s.opacity);
            out.normalGloss.at(x, y)[3] = toByte(s.gloss);
            height[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] = s.height;
        }
    // Normals from the height field's slopes, wrapping so the tile edge stays seamless.
    const float strength = bumpStrength(m);
    auto h = [&](int x, int y) {
        return height[static_cast<std::size_t>(wrapIndex(y, size)) * static_cast<std::size_t>(size) + static_cast<std::size_t>(wrapIndex(x, size))];
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Slope per pixel, from the neighbours on both sides. For brick, 0.6 on the right and
            // 0.2 on the left give 0.4 * 0.5 * 3 = 0.6; the normal (-0.51, 0, 0.86) is stored as
            // 62, 128, 237.
            const float dx = (h(x + 1, y) - h(x - 1, y)) * 0.5f * strength;
            const float dy = (h(x, y + 1) - h(x, y - 1)) * 0.5f * strength;
            const glm::vec3 nrm = glm::normalize(glm::vec3(-dx, -dy, 1.0f));
            std::uint8_t* p = out.normalGloss.at(x, y);
            // Only the first three bytes are written; the fourth already holds the gloss from the
            // first pass.
            p[0] = toByte(nrm.x * 0.5f + 0.5f);
            p[1] = toByte(nrm.y * 0.5f + 0.5f);
            p[2] = toByte(nrm.z * 0.5f + 0.5f);
        }
    return out;
}

}  // namespace hb
