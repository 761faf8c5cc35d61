#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MaterialCache.h"
#include "platform/render/FrameScene.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MipChain.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/PictureTextures.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WindowPicture.h"
#include "platform/render/WorldThread.h"
#include "platform/ui/UiFrame.h"

namespace hb {

struct RenderSystem::Assets {
    std::vector<MipChain> albedo, normalGloss;
    SpriteAtlas sprites;
    MipChain spriteMips;
    std::optional<FontAtlas> font;
};

struct RenderSystem::Gpu {
    WorldThread world;
    UiRenderer ui;
    PictureTextures pictures;
    WindowPicture picture;
    WorldPictures shown;  // what the window shows this frame
};

namespace {
constexpr int kMaterialSize = 256;

ViewParams viewOf(const Camera& camera, float aspect) {
    ViewParams v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.eye = camera.transform().position();
    v.orthographic = camera.orthographic;
    v.clearColor = camera.clearColor;
    v.time = static_cast<float>(Time::time);
    return v;
}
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
    driverMemory_.finish();
    // The world thread stops with it, its context still current here.
    gpu_.reset();
}

bool RenderSystem::setUp() {
    // A renderer set up again (after releaseGl) paints afresh: the pictures of the first upload were let go.
    if (!assets_ || assets_->albedo.empty()) assets_ = pending_.valid() ? pending_.get() : paintAssets(cacheFile_, fontFolder_);
    if (!assets_->font) Log::error("housebreak: no font could be used; text is not drawn");
    // Loading the driver ran the compiler library's start-up code over much of its pages; only compiles need it.
    DriverMemory::release();
    auto gpu = std::make_unique<Gpu>();
    std::string error;
    if (!gpu->world.start(assets_->albedo, assets_->normalGloss, assets_->spriteMips, error) || !gpu->picture.init(error) ||
        !gpu->ui.init(assets_->sprites, gpu->world.spriteTexture(), assets_->font ? &*assets_->font : nullptr, error)) {
        Log::error("housebreak: the renderer could not start: " + error);
        return false;
    }
    gpu->pictures.load(picturesFolder_);
    gpu_ = std::move(gpu);
    materialAlbedo_.clear();
    for (const MipChain& chain : assets_->albedo) {
        // The last level is the picture's mean; the shader squares what it reads.
        const Bitmap& mean = chain.levels.back();
        glm::vec3 c(0.5f);
        if (mean.pixels.size() >= 3) c = glm::vec3(mean.pixels[0], mean.pixels[1], mean.pixels[2]) / 255.0f;
        materialAlbedo_.push_back(c * c);
    }
    // Every program is built: the GLSL compiler's built-in function library (megabytes of it) can go.
    glReleaseShaderCompiler();
    // The GL driver holds its own copies now; ours would only sit in memory (about 20 MB).
    assets_->albedo = {};
    assets_->normalGloss = {};
    assets_->spriteMips = {};
    if (assets_->font) assets_->font->dropPixels();
    // The painting threads' heaps keep what they freed; hand it back to the system.
    processMemory::returnFreePages();
    driverMemory_.startOver();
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
    WorldJob job;
    baked_.update(engine->scene(), materialAlbedo_);
    job.scene = FrameScene::gather(engine->scene(), assets_->sprites, &baked_);
    job.bakedLight = baked_.light();
    const Camera* main = Camera::main();
    // The shadow map refreshes every other frame and the camera pictures (minimap, panels) every fourth, never both
    // in one frame: a shadow a frame late is invisible, the vertex work saved is not (llvmpipe transforms every
    // vertex on the thread that draws).
    job.refreshShadows = (frame_ % 2) == 0 || frame_ < 2;
    const bool refreshTargets = (frame_ % 4) == 1 || frame_ < 2;
    ++frame_;
    if (main) {
        job.shadowFocus = main->transform().position();
        job.shadowForward = main->transform().forward();
    }
    for (const auto& o : engine->scene().objects()) {
        if (o->destroyed() || !o->activeInScene()) continue;
        const auto* cam = o->component<Camera>();
        if (!cam || !cam->enabled || cam->targetTexture.empty()) continue;
        if (!refreshTargets && gpu_->shown.cameras.count(cam->targetTexture)) continue;
        job.cameraViews.emplace_back(cam->targetTexture, viewOf(*cam, 1.0f));
    }
    const int w = std::max(1, Screen::width), h = std::max(1, Screen::height);
    if (main) {
        job.mainView = viewOf(*main, static_cast<float>(w) / static_cast<float>(h));
        const float s = worldScale();
        job.smoothEdges = RenderQuality::antiAliasing && s >= RenderQuality::kSmoothFromScale;
        job.width = std::max(1, static_cast<int>(std::lround(w * s)));
        job.height = std::max(1, static_cast<int>(std::lround(h * s)));
    }
    job.ui = UiFrame::current();

    // The world thread draws this frame while the window shows the one before; a frame without a world to show
    // (the first, the menus) waits for its own.
    WorldThread& world = gpu_->world;
    if (world.busy()) gpu_->shown = world.wait();
    if (job.mainView && gpu_->shown.world && world.threaded()) {
        showPictures(w, h);
        // The window's frame goes to the rasteriser first, so that its swap waits for it alone; the world thread
        // sets up the next frame's draws meanwhile.
        glFlush();
        world.submit(std::move(job));
    } else {
        world.submit(std::move(job));
        gpu_->shown = world.wait();
        showPictures(w, h);
    }
    driverMemory_.frameDrawn();
}

void RenderSystem::showPictures(int w, int h) {
    const WorldPictures& shown = gpu_->shown;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    if (shown.world) {
        gpu_->picture.draw(shown.world, shown.width, shown.height, w, h, shown.smoothEdges);
    } else {
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gpu_->ui.draw(shown.ui, w, h, [&shown, this](const std::string& name) {
        const auto it = shown.cameras.find(name);
        return it == shown.cameras.end() ? gpu_->pictures.texture(name) : it->second;
    });
}

float RenderSystem::worldScale() const {
    if (RenderQuality::automaticScale) return autoScale_.scale();
    return std::clamp(RenderQuality::scale, RenderQuality::kMinScale, 1.0f);
}

Bitmap RenderSystem::readScreen() const {
    if (!gpu_) return {};
    const int w = std::max(1, Screen::width), h = std::max(1, Screen::height);
    Bitmap image(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL reads bottom row first; turned over in place, a second copy of a large screen costs as much as the picture.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top + 1) * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(bottom) * stride));
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace hb
