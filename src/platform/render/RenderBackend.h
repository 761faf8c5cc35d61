#pragma once
#include <memory>
#include <string>
#include <thread>

#include "platform/lightbake/BakeScene.h"
#include "platform/render/DrawPlan.h"
#include "platform/render/FrameSlots.h"

namespace hb {

/// What draws the frames: the GL backend in a window, a recording one in tests. Its calls come in two sides, each
/// from one thread only: the world's side (set up, shadows, views, finish) from the thread that draws the world, the
/// window's side (the rest) from the thread that made the backend. Every call checks that it comes from its side's
/// thread and stops the game with a line on stderr if not: a GL call on the wrong thread draws into another
/// context, or crashes the driver, far from the fault.
class RenderBackend {
public:
    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    /// What rasterises: the driver's own name for its renderer (GL_RENDERER). Window's side.
    std::string driverName() const;
    /// Readies what a world thread draws with (GL: a second context sharing the window's textures); false when
    /// there can be none, with the reason. Window's side, before startWorld.
    bool prepareWorldThread(std::string& why);

    /// Sets the world's side up on the calling thread, from now on its only one; false with `error`.
    bool startWorld(std::string& error);
    /// Takes the world's side down, on its thread.
    void stopWorld();
    /// The baked light the scene's charts refer to from now on (nothing: none).
    void useBakedLight(std::shared_ptr<const BakedLight> light);
    void drawShadows(const ShadowPlan& plan);
    void drawView(const ViewPlan& plan, const PictureSlot& into);
    /// Every picture drawn so far is whole, so that another thread may show it.
    void finishWorld();

    /// Puts `shown` on the window of `width` x `height` pixels: its world's picture (a plain background without
    /// one), then its UI over it. Window's side.
    void present(const ShownFrame& shown, int width, int height);

protected:
    virtual std::string onDriverName() const = 0;
    virtual bool onPrepareWorldThread(std::string& why) = 0;
    virtual bool onStartWorld(std::string& error) = 0;
    virtual void onStopWorld() = 0;
    virtual void onUseBakedLight(std::shared_ptr<const BakedLight> light) = 0;
    virtual void onDrawShadows(const ShadowPlan& plan) = 0;
    virtual void onDrawView(const ViewPlan& plan, const PictureSlot& into) = 0;
    virtual void onFinishWorld() = 0;
    virtual void onPresent(const ShownFrame& shown, int width, int height) = 0;
    /// For a backend's own calls of either side.
    void checkWindowThread(const char* call) const;
    void checkWorldThread(const char* call) const;

private:
    std::thread::id windowThread_ = std::this_thread::get_id();
    std::thread::id worldThread_;
};

}  // namespace hb
