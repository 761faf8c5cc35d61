#pragma once
#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/CameraTargets.h"
#include "platform/render/FrameScene.h"
#include "platform/render/MipChain.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/UiDrawList.h"

namespace hb {

/// What one frame asks of the world: its shadow map, its camera pictures and the main camera's picture.
struct WorldJob {
    FrameScene scene;
    bool refreshShadows = false;
    glm::vec3 shadowFocus{0.0f}, shadowForward{0.0f, 0.0f, 1.0f};
    std::vector<std::pair<std::string, ViewParams>> cameraViews;
    std::optional<ViewParams> mainView;
    int width = 1, height = 1;  // of the main camera's picture
    bool smoothEdges = false;   // passed on to the pictures
    std::shared_ptr<const BakedLight> bakedLight;  // what the scene's charts refer to
    UiDrawList ui;  // handed back with the pictures, so the window shows a frame's UI with its own world
};

/// What a finished job left to show.
struct WorldPictures {
    unsigned int world = 0;  // the main camera's picture; 0 when the frame had no main camera
    int width = 0, height = 0;
    bool smoothEdges = false;  // to be smoothed on its way to the window
    std::unordered_map<std::string, unsigned int> cameras;  // camera pictures on show, by target name
    UiDrawList ui;
};

/// Draws the world (WorldRenderer, the camera pictures, the main camera's picture) on a thread and a GL context of
/// its own, sharing its textures with the window's, while the window's thread shows the frame before. llvmpipe sets
/// up a context's draws on the thread that makes them and its rasteriser threads wait meanwhile; with two contexts
/// one sets up its frame while the rasteriser works on the other's. Where no second context can be made, the jobs
/// run at once on the caller's context, one frame at a time.
class WorldThread {
public:
    WorldThread() = default;
    WorldThread(const WorldThread&) = delete;
    WorldThread& operator=(const WorldThread&) = delete;
    ~WorldThread();

    /// Makes the context and sets the world's GL objects up in it (textures from the chains given); false with
    /// `error` if the driver refuses a shader. Needs the window's context current.
    bool start(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites,
               std::string& error);
    /// True when the jobs run on a thread of their own.
    bool threaded() const { return thread_.joinable(); }
    /// Hands over the next job; the one before must have been waited for.
    void submit(WorldJob job);
    /// True from submit until wait.
    bool busy() const { return busy_; }
    /// Waits for the job handed over and returns what it drew.
    WorldPictures wait();
    /// The sprite atlas texture, shared with the window's context.
    unsigned int spriteTexture() const { return spriteTexture_; }
    /// Ends the thread, deleting its GL objects, or only forgetting them when `contextsAlive` is false (the window's
    /// context, and with it the shared textures, already gone).
    void stop(bool contextsAlive = true);

private:
    struct Gl {
        WorldRenderer world;
        CameraTargets cameras;
        SceneTarget scene;
    };
    bool setUpGl(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites,
                 std::string& error);
    WorldPictures draw(WorldJob& job);
    void run();

    SDL_Window* surface_ = nullptr;  // a hidden window the context is current on: the drawable is its own
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Gl> gl_;
    unsigned int spriteTexture_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<WorldJob> job_;
    std::optional<WorldPictures> done_;
    bool busy_ = false, quit_ = false, releaseGl_ = true;
};

}  // namespace hb
