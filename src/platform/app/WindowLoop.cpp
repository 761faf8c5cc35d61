#include "platform/app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/app/DriverMemory.h"
#include "platform/app/FramePace.h"
#include "platform/app/GameSettings.h"
#include "platform/app/WindowEvents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/BugReport.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputQueue.h"
#include "platform/input/KeyCapture.h"
#include "platform/input/MouseLook.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ActionKeys.h"

namespace hb {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kMaxFrame = 1.0f / 3.0f;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

/// The SDL window and its GL context, closed in reverse order whatever way the loop ends.
class GameWindow {
public:
    ~GameWindow() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (sdl_) SDL_QuitSubSystem(kSubsystems);
    }
    /// False with a message for stderr when there is no display or no GL 3.3.
    bool open(const WindowOptions& o, std::string& message) {
        const char* noDisplay = "housebreak: no display available (set DISPLAY or use --headless)";
        if (SDL_InitSubSystem(kSubsystems) != 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            message = noDisplay;
            return false;
        }
        sdl_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Housebreak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                                   std::max(1, o.height), flags);
        if (!window_) {
            message = noDisplay;
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            message = std::string("housebreak: OpenGL 3.3 is not available: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        return true;
    }
    SDL_Window* window() const { return window_; }
    void setFullscreen(bool full) { SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
    /// What the window really is (the display or the window manager may have refused, or changed it since).
    bool fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
    /// Drawable size into Screen, and the factor from window points to drawable pixels.
    glm::vec2 updateScreen() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window_, &pw, &ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        Screen::width = std::max(1, pw);
        Screen::height = std::max(1, ph);
        return {ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f, wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f};
    }

private:
    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

/// F11 or Alt+Enter: the window follows at once and the choice is kept in the settings file for the next start.
void keepFullscreen(bool full) {
    Screen::fullScreen = full;
    std::vector<std::string> problems;
    GameSettings settings = GameSettings::load(GameSettings::currentFile(), problems);
    settings.fullscreen = full;
    std::string error;
    if (!settings.save(GameSettings::currentFile(), error)) {
        Log::warning("Settings not saved: " + error);
        PlayerNotice::post(kSettingsNotSaved);
    }
}

bool isFullscreenKey(const SDL_KeyboardEvent& k) {
    // The settings screen waiting for a key gets this one too.
    if (KeyCapture::waiting()) return false;
    std::string name = SDL_GetKeyName(k.keysym.sym);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return ActionKeys::held({name}, "toggleFullscreen") ||
           ((k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
}

}  // namespace

int runWindowLoop(Engine& engine, const WindowOptions& options) {
    GameWindow window;
    std::string message;
    if (!window.open(options, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    // Loading the driver ran the compiler library's start-up code over much of its pages; only compiles need it.
    DriverMemory::release();
    DriverMemory driverMemory;
    RenderSystem* renderer = engine.system<RenderSystem>();
    const bool screenshotRun = !options.screenshot.empty();
    bool focused = true, quit = false, keepAwake = !Screen::keepAwake;
    // The settings panel and F11 both go through Screen::fullScreen; the window follows it.
    Screen::fullScreen = options.fullscreen;
    bool fullScreen = options.fullscreen;
    int swapTarget = -2;
    std::vector<SDL_GameController*> pads;
    long frames = 0;
    int exitCode = 0;
    Clock::time_point last = Clock::now();
    bool lastFrame = false;
    bool onScreen = false;
    // The engine shows each frame as soon as it is drawn, before a scene load the frame asked for.
    engine.setPresenter([&] {
        if (lastFrame && screenshotRun) {
            const Bitmap shot = renderer ? renderer->readScreen() : Bitmap();
            std::string error = "nothing was drawn";
            if (shot.pixels.empty() || !writePng(options.screenshot, shot, error)) {
                std::fprintf(stderr, "housebreak: could not write the screenshot %s: %s\n", options.screenshot.c_str(), error.c_str());
                exitCode = 1;
            }
        }
        SDL_GL_SwapWindow(window.window());
    });

    while (!quit) {
        const Clock::time_point frameStart = Clock::now();
        if (Screen::fullScreen != fullScreen) window.setFullscreen(Screen::fullScreen);
        // The settings show the window as it is.
        Screen::fullScreen = fullScreen = window.fullscreen();
        if (Screen::keepAwake != keepAwake) {
            keepAwake = Screen::keepAwake;
            keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        // Vsync whenever there is a cap (where the display offers it); the sleep below holds caps under its rate.
        const int fps = focused ? framePace(Screen::frameRateCap, Time::targetFrameRate) : 30;
        const int wantSwap = fps > 0 && !screenshotRun ? 1 : 0;
        if (wantSwap != swapTarget) {
            swapTarget = wantSwap;
            SDL_GL_SetSwapInterval(wantSwap);
        }

        const glm::vec2 scale = window.updateScreen();
        const glm::vec2 drawable(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) quit = true;
            // SDL sends SDL_QUIT only when its last window closes, and the renderer keeps a hidden one to draw the
            // world on another thread.
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE &&
                ev.window.windowID == SDL_GetWindowID(window.window()))
                quit = true;
            if (ev.type == SDL_KEYDOWN && isFullscreenKey(ev.key)) {
                if (!ev.key.repeat) keepFullscreen(!Screen::fullScreen);
                continue;
            }
            if (ev.type == SDL_KEYUP && isFullscreenKey(ev.key)) continue;
            // F8 writes a bug report whatever is on screen; the game never sees the key.
            if ((ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) && ev.key.keysym.sym == SDLK_F8) {
                if (ev.type == SDL_KEYDOWN && !ev.key.repeat) BugReport::ask();
                continue;
            }
            if (ev.type == SDL_CONTROLLERDEVICEADDED) {
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) pads.push_back(pad);
            }
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
            if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                               ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
                if (AudioSystem* audio = AudioSystem::current()) audio->windowFocus(focused);
            if (auto e = translateEvent(ev, scale, drawable)) InputQueue::push(*e);
        }
        if (quit) break;

        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (frames == 0 || screenshotRun) dt = 1.0f / 60.0f;
        dt = std::min(dt, kMaxFrame);
        // Out of focus the world stands still but the window keeps drawing and listening.
        if (!focused && !screenshotRun) dt = 0.0f;
        if (options.frameLength) dt = options.frameLength();
        lastFrame =
            (options.frames > 0 && frames + 1 >= options.frames) || (options.lastFrameWhen && options.lastFrameWhen());
        engine.frame(dt);
        ++frames;
        if (renderer && renderer->drawing()) driverMemory.frameDrawn();
        // Said once, so that what drives the window from outside knows from when its keys are heard.
        if (!onScreen && (!renderer || renderer->drawing())) {
            onScreen = true;
            Log::debug("Window: the game is on screen");
        }
        // The input system decided this frame whether the mouse looks; SDL ignores a repeat of the same mode.
        SDL_SetRelativeMouseMode(engine.context().part<MouseLookState>().active && focused ? SDL_TRUE : SDL_FALSE);
        // What the frame cost, without the wait for the frame rate: the renderer sizes its picture by it.
        if (renderer) renderer->frameTook(std::chrono::duration<float>(Clock::now() - frameStart).count());
        if (options.afterFrame) options.afterFrame(frames);
        if (lastFrame || engine.quitRequested()) break;

        if (!screenshotRun) {
            if (fps > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        }
    }
    engine.setPresenter(nullptr);
    // Closing the context may unload the driver under a release still at work.
    driverMemory.finish();
    if (renderer) renderer->releaseGl();
    for (auto* pad : pads) SDL_GameControllerClose(pad);
    return exitCode;
}

}  // namespace hb
