#include "platform/render/WorldThread.h"

#include <epoxy/gl.h>

#include <pthread.h>

#include <future>

#include "platform/core/Log.h"

namespace hb {

WorldThread::~WorldThread() { stop(SDL_GL_GetCurrentContext() != nullptr); }

bool WorldThread::start(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites,
                        std::string& error) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext windowContext = SDL_GL_GetCurrentContext();
    if (window && windowContext) {
        // A drawable of its own: two threads drawing through one window's would share its buffers' bookkeeping.
        surface_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (surface_) {
            SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
            context_ = SDL_GL_CreateContext(surface_);
            SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
            SDL_GL_MakeCurrent(window, windowContext);
        }
        if (!context_) {
            Log::debug(std::string("housebreak: the world is drawn on the window's thread: ") + SDL_GetError());
            if (surface_) SDL_DestroyWindow(surface_);
            surface_ = nullptr;
        }
    }
    if (!context_) return setUpGl(albedo, normalGloss, sprites, error);

    std::promise<bool> ready;
    std::future<bool> answer = ready.get_future();
    thread_ = std::thread([this, &albedo, &normalGloss, &sprites, &error, &ready] {
        // Its own name in top and perf, beside llvmpipe's rasteriser threads.
        pthread_setname_np(pthread_self(), "hb-world");
        SDL_GL_MakeCurrent(surface_, context_);
        const bool ok = setUpGl(albedo, normalGloss, sprites, error);
        // The window's thread uses the sprite texture from here on: it must be whole.
        glFinish();
        ready.set_value(ok);
        if (ok) run();
        if (releaseGl_) gl_.reset();
        else (void)gl_.release();
        SDL_GL_MakeCurrent(surface_, nullptr);
    });
    if (answer.get()) return true;
    stop();
    return false;
}

bool WorldThread::setUpGl(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites,
                          std::string& error) {
    gl_ = std::make_unique<Gl>();
    if (!gl_->world.init(albedo, normalGloss, sprites, error)) {
        gl_.reset();
        return false;
    }
    spriteTexture_ = gl_->world.spriteTexture();
    if (context_) glReleaseShaderCompiler();
    return true;
}

void WorldThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_.has_value() || quit_; });
        if (quit_) return;
        WorldJob job = std::move(*job_);
        job_.reset();
        lock.unlock();
        WorldPictures pictures = draw(job);
        // Shown from the window's context next: every pixel of it drawn first.
        glFinish();
        lock.lock();
        done_ = std::move(pictures);
        changed_.notify_all();
    }
}

void WorldThread::submit(WorldJob job) {
    busy_ = true;
    if (!threaded()) {
        done_ = draw(job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
    }
    changed_.notify_all();
}

WorldPictures WorldThread::wait() {
    busy_ = false;
    std::unique_lock lock(mutex_);
    if (threaded()) changed_.wait(lock, [this] { return done_.has_value(); });
    WorldPictures pictures = done_ ? std::move(*done_) : WorldPictures{};
    done_.reset();
    return pictures;
}

WorldPictures WorldThread::draw(WorldJob& job) {
    Gl& g = *gl_;
    g.world.useBakedLight(std::move(job.bakedLight));
    if (job.refreshShadows) g.world.renderShadows(job.scene, job.shadowFocus, job.shadowForward);
    for (const auto& [name, view] : job.cameraViews) {
        g.cameras.bind(name);
        g.world.drawView(job.scene, view);
    }
    g.cameras.showDrawn();
    WorldPictures pictures;
    if (job.mainView) {
        g.scene.bind(job.width, job.height);
        g.world.drawView(job.scene, *job.mainView);
        pictures.world = g.scene.finish();
        pictures.width = job.width;
        pictures.height = job.height;
        pictures.smoothEdges = job.smoothEdges;
    }
    pictures.cameras = g.cameras.shown();
    pictures.ui = std::move(job.ui);
    return pictures;
}

void WorldThread::stop(bool contextsAlive) {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            releaseGl_ = contextsAlive;
        }
        changed_.notify_all();
        thread_.join();
    } else if (contextsAlive) {
        gl_.reset();
    } else {
        (void)gl_.release();
    }
    if (context_ && contextsAlive) SDL_GL_DeleteContext(context_);
    if (surface_ && contextsAlive) SDL_DestroyWindow(surface_);
    context_ = nullptr;
    surface_ = nullptr;
    busy_ = false;
    quit_ = false;
    job_.reset();
    done_.reset();
}

}  // namespace hb
