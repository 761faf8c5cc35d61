/*
 * Carries out the renderer's passes with OpenGL, split between a world side and a window side.
 * onPrepareWorldThread may create a second, sharing context; onStartWorld then makes it current on
 * the calling thread and builds the world there. startWindow must follow, since it takes the
 * sprite texture from the world's renderer. Each frame draws views into pictures, and onPresent
 * puts the finished ones in the window under the UI.
 */
#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/GlPictures.h"
#include "platform/render/WorldRenderer.h"

namespace hb {

// Built after the world's context is made current and dropped before it is released, so its GL
// objects come and go in the context that owns them.
struct GlBackend::World {
    WorldRenderer renderer;
    GlPictures pictures;
};

GlBackend::GlBackend(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites)
    : albedo_(&albedo), normalGloss_(&normalGloss), sprites_(&sprites) {}

// The context goes before the window it was made for.
GlBackend::~GlBackend() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (surface_) SDL_DestroyWindow(surface_);
}

std::string GlBackend::onDriverName() const {
    // glGetString gives null on failure, which a std::string must not be built from.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

bool GlBackend::onPrepareWorldThread(std::string& why) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext windowContext = SDL_GL_GetCurrentContext();
    if (!window || !windowContext) {
        why = "there is no window's context to share with";
        return false;
    }
    // A drawable of its own: two threads drawing through one window's would share its buffers' bookkeeping.
    surface_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (surface_) {
        // The attribute applies to every context created afterwards, so it is switched off again
        // right after this one.
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        context_ = SDL_GL_CreateContext(surface_);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        // Creating a context also makes it current here. Putting the window's back frees the new
        // one for the world thread, as a context can be current on only one thread at a time.
        SDL_GL_MakeCurrent(window, windowContext);
    }
    if (context_) return true;
    // The message is taken before the clean-up, which could replace SDL's last error.
    why = std::string("no second GL context could be made: ") + SDL_GetError();
    if (surface_) SDL_DestroyWindow(surface_);
    surface_ = nullptr;
    return false;
}

bool GlBackend::onStartWorld(std::string& error) {
    if (context_) SDL_GL_MakeCurrent(surface_, context_);
    world_ = std::make_unique<World>();
    const bool ok = world_->renderer.init(*albedo_, *normalGloss_, *sprites_, error);
    // The chains need to live only until the upload, so the pointers are dropped whether or not it
    // worked.
    albedo_ = normalGloss_ = nullptr;
    sprites_ = nullptr;
    if (!ok) world_.reset();
    if (context_) {
        if (ok) glReleaseShaderCompiler();
        // The window's thread uses the sprite texture from here on: it must be whole.
        glFinish();
        // After a failure no onStopWorld is needed to release the context from this thread.
        if (!ok) SDL_GL_MakeCurrent(surface_, nullptr);
    }
    return ok;
}

void GlBackend::onStopWorld() {
    world_.reset();
    if (context_) SDL_GL_MakeCurrent(surface_, nullptr);
}

bool GlBackend::startWindow(const SpriteAtlas& sprites, const FontAtlas* font, const std::filesystem::path& picturesFolder,
                            std::string& error) {
    checkWindowThread("startWindow");
    if (!picture_.init(error) || !ui_.init(sprites, world_->renderer.spriteTexture(), font, error)) return false;
    shipped_.load(picturesFolder);
    // Every program is built: the GLSL compiler's built-in function library (megabytes of it) can go.
    glReleaseShaderCompiler();
    return true;
}

void GlBackend::onUseBakedLight(std::shared_ptr<const BakedLight> light) { world_->renderer.useBakedLight(std::move(light)); }

void GlBackend::onDrawShadows(const ShadowPlan& plan) { world_->renderer.renderShadows(plan); }

void GlBackend::onDrawView(const ViewPlan& plan, const PictureSlot& into) {
    world_->pictures.bind(into);
    world_->renderer.drawView(plan);
}

void GlBackend::onFinishWorld() { glFinish(); }

void GlBackend::onPresent(const ShownFrame& shown, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    if (shown.world) {
        picture_.draw(world_->pictures.texture(*shown.world), shown.world->width, shown.world->height, w, h, shown.smoothEdges);
    } else {
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A drawn camera picture takes precedence over a shipped one of the same name.
    ui_.draw(shown.ui, w, h, [&shown, this](const std::string& name) {
        const auto it = shown.cameras.find(name);
        return it == shown.cameras.end() ? shipped_.texture(name) : world_->pictures.texture(it->second);
    });
    // Off to the rasteriser now: with a world thread the swap then waits for the window's frame alone.
    glFlush();
}

void GlBackend::readScreenRows(int w, int h, int top, int rows, std::uint8_t* into) const {
    checkWindowThread("readScreenRows");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows come without padding, as the stride below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: in a window 720 high, the top 100 rows start at 720 - 0 -
    // 100 = 620.
    glReadPixels(0, h - top - rows, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, into);
    // GL reads bottom row first: turned over in place.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // Swaps rows from both ends towards the middle; with an odd count the middle row stays put.
    for (int up = 0, down = rows - 1; up < down; ++up, --down)
        std::swap_ranges(into + static_cast<std::size_t>(up) * stride, into + static_cast<std::size_t>(up + 1) * stride,
                         into + static_cast<std::size_t>(down) * stride);
    // Every fourth byte is alpha; it is set opaque whatever blending left in the framebuffer.
    for (std::size_t i = 3; i < static_cast<std::size_t>(rows) * stride; i += 4) into[i] = 255;
}

}  // namespace hb
