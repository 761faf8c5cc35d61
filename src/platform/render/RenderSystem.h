#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/AutoRenderScale.h"
#include "platform/render/BakedLighting.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/WorldThreadChoice.h"

namespace hb {

/// The windowed renderer: each frame it gathers a RenderFrame on the game thread (gatherRenderFrame) and hands it to
/// a FrameRenderer over the GL backend: the sun's shadow map, every camera with a target texture into its picture,
/// the main camera (Camera::main()) to the screen, then the UI draw list (UiFrame) on top. The main camera's picture
/// may be drawn smaller than the window and scaled up, and have its edges smoothed (RenderQuality); the UI never is.
/// Where the driver rasterises on the CPU the world is drawn on a thread of its own (WorldThreadChoice).
/// Its textures are painted on background threads from construction (or read from the cache folder); GL is set up on the first render() that finds
/// a current GL context (the window loop makes one). Without a context, render() does nothing.
class RenderSystem : public EngineSystem {
public:
    /// Painted materials and baked light are kept in `cacheFolder` between runs (none when it is empty); the text is drawn in the game's
    /// own font from `fontFolder`, else the system's (FontAtlas::candidates); the PNGs in `picturesFolder` are UI
    /// pictures (PictureTextures).
    explicit RenderSystem(std::filesystem::path cacheFolder = {}, std::filesystem::path fontFolder = {},
                          std::filesystem::path picturesFolder = {});
    ~RenderSystem() override;

    void render() override;
    /// Frees the GL objects; call while the context is still current (the window loop does, before closing).
    void releaseGl();
    /// Writes the frame last drawn to the screen as a PNG (writePng); false, with `error` saying why, before the
    /// first drawn frame.
    bool writeScreenshot(const std::string& path, std::string& error) const;
    /// The window loop tells how long a whole frame took to make, the wait for the frame rate left out; the automatic
    /// render scale follows it.
    void frameTook(float seconds) { autoScale_.addFrame(seconds); }
    /// True once GL is set up and frames are being drawn.
    bool drawing() const { return gpu_ != nullptr; }
    /// The level's baked light (read from the cache folder or baked on a worker once the level is drawn).
    BakedLighting& bakedLighting() { return baked_; }
    /// Whether the world gets a thread of its own, from the next set-up of GL on (by the driver until told).
    void setWorldThread(WorldThreadMode mode) { worldThreadMode_ = mode; }
    /// True while the world is drawn on a thread of its own.
    bool worldThreaded() const;

private:
    struct Assets;
    struct Gpu;
    bool setUp();
    static std::unique_ptr<Assets> paintAssets(const std::filesystem::path& cacheFile, const std::filesystem::path& fontFolder);
    /// The share of the window's size the world is drawn at this frame (RenderQuality).
    float worldScale() const;

    std::filesystem::path cacheFile_, fontFolder_, picturesFolder_;
    BakedLighting baked_;
    std::vector<glm::vec3> materialAlbedo_;  // each material's mean colour, linear, for the light it bounces
    std::future<std::unique_ptr<Assets>> pending_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Gpu> gpu_;
    bool failed_ = false;
    long frame_ = 0;
    WorldThreadMode worldThreadMode_ = WorldThreadMode::Automatic;
    AutoRenderScale autoScale_{RenderQuality::kMinScale};
};

}  // namespace hb
