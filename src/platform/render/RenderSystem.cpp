#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"
#include "platform/render/DrawPlanner.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/GlBackend.h"
#include "platform/render/MaterialCache.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MipChain.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/SpriteAtlas.h"

namespace hb {

struct RenderSystem::Assets {
    std::vector<MipChain> albedo, normalGloss;
    SpriteAtlas sprites;
    MipChain spriteMips;
    std::optional<FontAtlas> font;
};

struct RenderSystem::Gpu {
    GlBackend backend;
    FrameRenderer frames;  // draws through the backend, so it is taken down first

    explicit Gpu(const Assets& a) : backend(a.albedo, a.normalGloss, a.spriteMips), frames(backend, glossyLayers(a.normalGloss)) {}
};

namespace {
constexpr int kMaterialSize = 256;
}  // namespace

namespace {
/// Paints every material on worker threads.
PaintedMaterials paintMaterials() {
    struct Layer {
        MipChain albedo, normalGloss;
    };
    std::vector<std::future<Layer>> jobs;
    for (int m = 0; m < static_cast<int>(Material::Count); ++m)
        jobs.push_back(std::async(std::launch::async, [m] {
            MaterialImages images = generateMaterial(static_cast<Material>(m), kMaterialSize);
            return Layer{MipChain::of(std::move(images.albedo)), MipChain::of(std::move(images.normalGloss))};
        }));
    PaintedMaterials painted;
    for (auto& j : jobs) {
        Layer layer = j.get();
        painted.albedo.push_back(std::move(layer.albedo));
        painted.normalGloss.push_back(std::move(layer.normalGloss));
    }
    return painted;
}
}  // namespace

/// Reads the materials from the cache or paints them, and paints the sprites and the font atlas, on worker threads.
std::unique_ptr<RenderSystem::Assets> RenderSystem::paintAssets(const std::filesystem::path& cacheFile,
                                                                const std::filesystem::path& fontFolder) {
    auto assets = std::make_unique<Assets>();
    auto materials = std::async(std::launch::async, [cacheFile] {
        const std::string key = cacheFile.empty() ? std::string() : materialCache::programKey();
        if (!key.empty()) {
            if (auto cached = materialCache::read(cacheFile, key, kMaterialSize, static_cast<int>(Material::Count))) return std::move(*cached);
        }
        PaintedMaterials painted = paintMaterials();
        if (!key.empty() && !materialCache::write(cacheFile, key, painted))
            Log::warning("housebreak: could not keep the painted materials in " + cacheFile.string());
        return painted;
    });
    auto font = std::async(std::launch::async, [fontFolder] {
        std::vector<std::string> refused;
        auto atlas = FontAtlas::loadFirst(FontAtlas::candidates(fontFolder), refused);
        for (const std::string& line : refused) {
            std::fprintf(stderr, "housebreak: %s\n", line.c_str());
            Log::error("housebreak: " + line);
        }
        return atlas;
    });
    assets->sprites = SpriteAtlas::build();
    // Few levels: the cells are 128 px, deeper levels would bleed into neighbours.
    assets->spriteMips = MipChain::of(assets->sprites.takeImage(), 5);
    PaintedMaterials painted = materials.get();
    assets->albedo = std::move(painted.albedo);
    assets->normalGloss = std::move(painted.normalGloss);
    assets->font = font.get();
    return assets;
}

RenderSystem::RenderSystem(std::filesystem::path cacheFolder, std::filesystem::path fontFolder,
                           std::filesystem::path picturesFolder)
    : cacheFile_(cacheFolder.empty() ? std::filesystem::path() : cacheFolder / ("materials-" + std::to_string(kMaterialSize) + ".bin")),
      fontFolder_(std::move(fontFolder)),
      picturesFolder_(std::move(picturesFolder)),
      baked_(cacheFolder.empty() ? std::filesystem::path() : cacheFolder / "light") {
    // Painting textures and the font takes a while; it overlaps opening the window and loading the scene.
    pending_ = std::async(std::launch::async, &RenderSystem::paintAssets, cacheFile_, fontFolder_);
}

RenderSystem::~RenderSystem() {
    if (gpu_ && !SDL_GL_GetCurrentContext()) {
        // The context is gone and took every GL object with it; there is nothing left to delete.
        (void)gpu_.release();
    }
    if (pending_.valid()) pending_.wait();
}

void RenderSystem::releaseGl() {
    // The world thread stops with it, its context still current here.
    gpu_.reset();
    baked_.forget();
}

bool RenderSystem::setUp() {
    // A renderer set up again (after releaseGl) paints afresh: the pictures of the first upload were let go.
    if (!assets_ || assets_->albedo.empty()) assets_ = pending_.valid() ? pending_.get() : paintAssets(cacheFile_, fontFolder_);
    if (!assets_->font) Log::error("housebreak: no font could be used; text is not drawn");
    auto gpu = std::make_unique<Gpu>(*assets_);
    std::string error;
    const WorldThreadChoice choice = WorldThreadChoice::make(gpu->backend.driverName(), worldThreadMode_);
    if (!gpu->frames.start(choice, error) ||
        !gpu->backend.startWindow(assets_->sprites, assets_->font ? &*assets_->font : nullptr, picturesFolder_, error)) {
        Log::error("housebreak: the renderer could not start: " + error);
        return false;
    }
    gpu_ = std::move(gpu);
    materialAlbedo_.clear();
    for (const MipChain& chain : assets_->albedo) {
        // The last level is the picture's mean; the shader squares what it reads.
        const Bitmap& mean = chain.levels.back();
        glm::vec3 c(0.5f);
        if (mean.pixels.size() >= 3) c = glm::vec3(mean.pixels[0], mean.pixels[1], mean.pixels[2]) / 255.0f;
        materialAlbedo_.push_back(c * c);
    }
    // The GL driver holds its own copies now; ours would only sit in memory (about 20 MB).
    assets_->albedo = {};
    assets_->normalGloss = {};
    assets_->spriteMips = {};
    if (assets_->font) assets_->font->dropPixels();
    // The painting threads' heaps keep what they freed; hand it back to the system.
    processMemory::returnFreePages();
    return true;
}

void RenderSystem::render() {
    if (failed_ || !SDL_GL_GetCurrentContext()) return;
    if (!gpu_ && !setUp()) {
        failed_ = true;
        return;
    }
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    // The window's first picture is drawn without the baked light: reading it and building its shaders would hold it
    // back (the menu shows a house). It is taken up from the next frame on.
    if (frame_ > 0) baked_.update(engine->scene(), materialAlbedo_);
    gpu_->frames.draw(gatherRenderFrame(engine->scene(), assets_->sprites, &baked_, frame_++, worldScale()));
}

bool RenderSystem::worldThreaded() const { return gpu_ && gpu_->frames.threaded(); }

float RenderSystem::worldScale() const {
    const auto& quality = context().part<RenderQualityState>();
    if (quality.automaticScale)
        return std::clamp(autoScale_.scale(), std::clamp(quality.scaleFloor, RenderQuality::kMinScale, 1.0f), 1.0f);
    return std::clamp(quality.scale, RenderQuality::kMinScale, 1.0f);
}

bool RenderSystem::writeScreenshot(const std::string& path, std::string& error) const {
    if (!gpu_) {
        error = "nothing was drawn";
        return false;
    }
    const int w = std::max(1, context().screen.width), h = std::max(1, context().screen.height);
    return writePng(path, w, h, [&](int top, int rows, std::uint8_t* into) { gpu_->backend.readScreenRows(w, h, top, rows, into); }, error);
}

}  // namespace hb
