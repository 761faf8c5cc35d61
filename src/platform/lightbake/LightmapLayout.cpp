/*
 * Gives every face of every charted box a rectangle of texels and packs these into one atlas of
 * fixed width, whose height follows from the packing. `of` appends faces in instance order, then
 * places them through a sorted list of indices, so the faces keep their positions and
 * chartOfInstance stays valid. The boxFace functions share one numbering: face / 2 is the axis,
 * and odd faces are the negative side.
 */
#include "platform/lightbake/LightmapLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hb {

namespace boxFace {

glm::ivec2 axes(int face) {
    switch (face / 2) {
        case 0: return {2, 1};
        case 1: return {0, 2};
        default: return {0, 1};
    }
}

glm::vec3 normal(int face) {
    glm::vec3 n(0.0f);
    n[face / 2] = face % 2 == 0 ? 1.0f : -1.0f;
    return n;
}

glm::vec3 point(int face, float s, float t) {
    glm::vec3 p = normal(face) * 0.5f;
    const glm::ivec2 a = axes(face);
    p[a.x] = s - 0.5f;
    p[a.y] = t - 0.5f;
    return p;
}

int locate(const glm::vec3& p, glm::vec2& st) {
    const glm::vec3 d = glm::abs(p);
    // Ties go to x, then y, so a point on an edge or corner gets one definite face: (0.5, 0.5, 0)
    // lies on face 0.
    const int axis = d.x >= d.y && d.x >= d.z ? 0 : (d.y >= d.z ? 1 : 2);
    const int face = axis * 2 + (p[axis] >= 0.0f ? 0 : 1);
    const glm::ivec2 a = axes(face);
    st = glm::clamp(glm::vec2(p[a.x], p[a.y]) + 0.5f, 0.0f, 1.0f);
    return face;
}

}  // namespace boxFace

LightmapLayout LightmapLayout::of(const BakeScene& scene, const BakeSettings& settings) {
    LightmapLayout layout;
    layout.chartOfInstance.assign(scene.instances.size(), -1);
    for (std::size_t i = 0; i < scene.instances.size(); ++i) {
        const BakeInstance& b = scene.instances[i];
        if (!b.charted) continue;
        layout.chartOfInstance[i] = static_cast<int>(layout.faces.size());
        // The columns' lengths are the box's edge lengths in the world, whatever its rotation.
        const glm::vec3 size(glm::length(glm::vec3(b.model[0])), glm::length(glm::vec3(b.model[1])), glm::length(glm::vec3(b.model[2])));
        for (int f = 0; f < 6; ++f) {
            const glm::ivec2 a = boxFace::axes(f);
            const auto texels = [&](float metres) {
                // Rounds up: 2.1 m at 0.25 m per texel is 8.4, so 9 texels. A face of no extent
                // still gets one.
                return std::clamp(static_cast<int>(std::ceil(metres / settings.texelSize)), 1, settings.maxFaceTexels);
            };
            layout.faces.push_back({static_cast<int>(i), f, 0, 0, texels(size[a.x]), texels(size[a.y])});
        }
    }
    // Rows of blocks, tallest first: little space lost between blocks of like height.
    std::vector<std::size_t> order(layout.faces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so faces of equal height keep their order and the same scene gives the same atlas.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return layout.faces[a].rows > layout.faces[b].rows; });
    int x = 0, y = 0, rowHeight = 0;
    layout.width = settings.atlasWidth;
    for (const std::size_t k : order) {
        FaceChart& f = layout.faces[k];
        const int w = f.columns + 2, h = f.rows + 2;
        if (x + w > layout.width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        f.x = x + 1;
        f.y = y + 1;
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    // Whole rows of four, as texture uploads like them.
    layout.height = std::max(4, (y + rowHeight + 3) / 4 * 4);
    return layout;
}

glm::vec4 LightmapLayout::rectOf(const FaceChart& f) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {static_cast<float>(f.x) / w, static_cast<float>(f.y) / h, static_cast<float>(f.columns) / w, static_cast<float>(f.rows) / h};
}

}  // namespace hb
