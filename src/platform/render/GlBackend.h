#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/MipChain.h"
#include "platform/render/PictureTextures.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WindowPicture.h"

namespace hb {

class FontAtlas;
class SpriteAtlas;

/// The backend that draws with OpenGL 3.3: the world (WorldRenderer) into the frame slots' pictures (GlPictures),
/// on a context of its own when there is a world thread (a hidden window's, sharing the window's textures), and
/// the window's picture (WindowPicture) with the UI (UiRenderer) on the window's context. Made on the window's
/// thread with its context current.
class GlBackend final : public RenderBackend {
public:
    /// The world's textures are uploaded from these chains by startWorld, which must come while they live.
    GlBackend(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites);
    ~GlBackend() override;

    /// Sets the window's side up once the world's is: the UI's sprites and font (`font` may be null: no text), the
    /// pictures shipped in `picturesFolder`. False with `error` if the driver refuses a shader.
    bool startWindow(const SpriteAtlas& sprites, const FontAtlas* font, const std::filesystem::path& picturesFolder,
                     std::string& error);
    /// Rows `top` to `top + rows` (row 0 at the top) of the window's framebuffer of `width` x `height`, RGBA,
    /// top row first, into `into`.
    void readScreenRows(int width, int height, int top, int rows, std::uint8_t* into) const;

private:
    struct World;
    std::string onDriverName() const override;
    bool onPrepareWorldThread(std::string& why) override;
    bool onStartWorld(std::string& error) override;
    void onStopWorld() override;
    void onUseBakedLight(std::shared_ptr<const BakedLight> light) override;
    void onDrawShadows(const ShadowPlan& plan) override;
    void onDrawView(const ViewPlan& plan, const PictureSlot& into) override;
    void onFinishWorld() override;
    void onPresent(const ShownFrame& shown, int width, int height) override;

    const std::vector<MipChain>* albedo_;
    const std::vector<MipChain>* normalGloss_;
    const MipChain* sprites_;
    SDL_Window* surface_ = nullptr;  // the world thread's hidden window: its drawable is its own
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<World> world_;
    WindowPicture picture_;
    UiRenderer ui_;
    PictureTextures shipped_;
};

}  // namespace hb
