/*
 * Paints each sprite on its own thread and copies the results into one image, a grid of square
 * cells, recording each sprite's uv rectangle by name for region().
 */
#include "platform/render/SpriteAtlas.h"

#include <future>
#include <vector>

#include "platform/render/SpriteArt.h"
#include "platform/render/SpriteCanvas.h"

namespace hb {

SpriteAtlas SpriteAtlas::build(int cell) {
    const auto& art = spriteArt();
    constexpr int columns = 8;
    const int cells = static_cast<int>(art.size()) + 1;  // the last cell stays white for plain rectangles
    // Rounds up: 27 sprites and the white cell make 28, and (28 + 7) / 8 gives 4 rows.
    const int rows = (cells + columns - 1) / columns;
    SpriteAtlas atlas;
    atlas.image_ = Bitmap(columns * cell, rows * cell);

    std::vector<std::future<SpriteCanvas>> jobs;
    for (const auto& a : art)
        jobs.push_back(std::async(std::launch::async, [&a, cell] {
            // Each job owns its canvas and shares only the constant table, so no lock is needed.
            SpriteCanvas canvas(cell);
            a.paint(canvas);
            return canvas;
        }));
    const float w = static_cast<float>(atlas.image_.width), h = static_cast<float>(atlas.image_.height);
    auto cellUv = [&](int index, glm::vec4 content) {
        const float x = static_cast<float>((index % columns) * cell), y = static_cast<float>((index / columns) * cell);
        const float c = static_cast<float>(cell);
        return glm::vec4((x + content.x * c) / w, (y + content.y * c) / h, (x + content.z * c) / w, (y + content.w * c) / h);
    };
    for (std::size_t i = 0; i < art.size(); ++i) {
        const int index = static_cast<int>(i);
        // get() waits for the job and rethrows what its painter threw. Copying happens on the
        // calling thread alone, in table order, so the jobs may finish in any order.
        jobs[i].get().blit(atlas.image_, (index % columns) * cell, (index / columns) * cell);
        atlas.regions_[std::string(art[i].name)] = {cellUv(index, art[i].content), art[i].sliced};
    }
    const int whiteIndex = cells - 1;
    const int wx = (whiteIndex % columns) * cell, wy = (whiteIndex / columns) * cell;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            std::uint8_t* p = atlas.image_.at(wx + x, wy + y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    // Sample the white cell's middle only, so filtering never reaches a neighbour.
    atlas.white_.uv = cellUv(whiteIndex, {0.25f, 0.25f, 0.75f, 0.75f});
    return atlas;
}

const SpriteRegion& SpriteAtlas::region(std::string_view name) const {
    auto it = regions_.find(std::string(name));
    // An unknown name gives the white region, so a missing sprite shows as a plain rectangle.
    return it == regions_.end() ? white_ : it->second;
}

}  // namespace hb
