#include "platform/app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/app/DriverMemory.h"
#include "platform/app/FramePace.h"
#include "platform/app/GameSettings.h"
#include "platform/app/WindowEvents.h"
#include "platform/app/WindowPixels.h"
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
        // No depth or stencil buffer: the world is drawn into pictures with their own, the window only shows them
        // and the UI over them (a window-sized depth buffer would be 3.7 MB held for nothing at 1280x720).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
        listDisplayModes();
        setMode(o.mode, Screen::exclusiveSize);
        return true;
    }
    SDL_Window* window() const { return window_; }
    void setMode(WindowMode mode, PixelSize exclusive) {
        if (mode == WindowMode::Exclusive) {
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            SDL_DisplayMode want{}, got{};
            SDL_GetDesktopDisplayMode(display, &want);
            if (exclusive.width > 0) want.w = exclusive.width, want.h = exclusive.height;
            if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
        }
        const Uint32 flags = mode == WindowMode::Borderless  ? SDL_WINDOW_FULLSCREEN_DESKTOP
                             : mode == WindowMode::Exclusive ? SDL_WINDOW_FULLSCREEN
                                                             : 0;
        if (SDL_SetWindowFullscreen(window_, flags) != 0) Log::warning(std::string("Window mode refused: ") + SDL_GetError());
        constexpr const char* kNames[]{"in a window", "borderless full screen", "exclusive full screen"};
        Log::debug(std::string("Window: ") + kNames[static_cast<int>(this->mode())]);
        measure();
    }
    /// What the window really is (the display or the window manager may have refused, or changed it since).
    WindowMode mode() const {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return WindowMode::Borderless;
        return (flags & SDL_WINDOW_FULLSCREEN) != 0 ? WindowMode::Exclusive : WindowMode::Windowed;
    }
    /// Asks the window system for the window's size: at the start, after each mode switch and each size change.
    void measure() {
        extent_ = measureWindow(window_);
        measured_ = true;
    }
    /// Drawable size into Screen, and the factor from window points to drawable pixels.
    glm::vec2 updateScreen() {
        // Said after every measuring, so that what drives the window knows the size a switch ended at.
        if (std::exchange(measured_, false))
            Log::debug("Window: the UI is laid out for " + std::to_string(extent_.pixelWidth) + "x" +
                       std::to_string(extent_.pixelHeight));
        Screen::width = extent_.pixelWidth;
        Screen::height = extent_.pixelHeight;
        return {static_cast<float>(extent_.pixelWidth) / static_cast<float>(extent_.pointWidth),
                static_cast<float>(extent_.pixelHeight) / static_cast<float>(extent_.pointHeight)};
    }

private:
    /// The sizes of the display's modes, largest first, each once (refresh rates aside).
    void listDisplayModes() {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        std::vector<PixelSize>& modes = Screen::displayModes.ref();
        modes.clear();
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
            const PixelSize size{m.w, m.h};
            if (std::find(modes.begin(), modes.end(), size) == modes.end()) modes.push_back(size);
        }
    }

    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowExtent extent_;
    bool measured_ = false;
};

/// F11 or Alt+Enter: the window follows at once and the choice is kept in the settings file for the next start.
void keepWindowMode(WindowMode mode) {
    Screen::windowMode = mode;
    std::vector<std::string> problems;
    GameSettings settings = GameSettings::load(GameSettings::currentFile(), problems);
    settings.windowMode = static_cast<int>(mode);
    std::string error;
    if (!settings.save(GameSettings::currentFile(), error)) {
        Log::warning("Settings not saved: " + error);
        PlayerNotice::post(kSettingsNotSaved);
    }
}

std::string lowered(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

/// A key or pad button of an action the window handles itself; the settings screen waiting for a key gets it too.
bool isWindowAction(const SDL_Event& ev, std::string_view action) {
    if (KeyCapture::waiting()) return false;
    if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP)
        return ActionKeys::held({lowered(SDL_GetKeyName(ev.key.keysym.sym))}, action);
    if (ev.type == SDL_CONTROLLERBUTTONDOWN || ev.type == SDL_CONTROLLERBUTTONUP) {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
        return name && ActionKeys::held({"pad:" + lowered(name)}, action);
    }
    return false;
}

bool isFullscreenKey(const SDL_KeyboardEvent& k) {
    if (KeyCapture::waiting()) return false;
    return ActionKeys::held({lowered(SDL_GetKeyName(k.keysym.sym))}, "toggleFullscreen") ||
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
    // The settings panel and F11 both go through Screen::windowMode; the window follows it.
    Screen::windowMode = options.mode;
    WindowMode mode = window.mode();
    PixelSize exclusiveSize = Screen::exclusiveSize;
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
            std::string error = "nothing was drawn";
            if (!renderer || !renderer->writeScreenshot(options.screenshot, error)) {
                std::fprintf(stderr, "housebreak: could not write the screenshot %s: %s\n", options.screenshot.c_str(), error.c_str());
                exitCode = 1;
            }
        }
        SDL_GL_SwapWindow(window.window());
    });

    while (!quit) {
        const Clock::time_point frameStart = Clock::now();
        if (WindowMode(Screen::windowMode) != mode ||
            (mode == WindowMode::Exclusive && PixelSize(Screen::exclusiveSize) != exclusiveSize)) {
            exclusiveSize = Screen::exclusiveSize;
            window.setMode(Screen::windowMode, exclusiveSize);
        }
        // The settings show the window as it is.
        Screen::windowMode = mode = window.mode();
        if (Screen::keepAwake != keepAwake) {
            keepAwake = Screen::keepAwake;
            keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        // Vsync as the player chose (where the display offers it); the sleep below holds caps under its rate.
        const int fps = focused ? framePace(Screen::frameRateCap, Time::targetFrameRate) : 30;
        const int wantSwap = Screen::vsync && !screenshotRun ? 1 : 0;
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
                if (!ev.key.repeat) keepWindowMode(Screen::fullScreen() ? WindowMode::Windowed : Screen::fullScreenMode);
                continue;
            }
            if (ev.type == SDL_KEYUP && isFullscreenKey(ev.key)) continue;
            // F8 (or the pad's share button) writes a bug report whatever is on screen; the game never sees it.
            if (isWindowAction(ev, "bugReport")) {
                if ((ev.type == SDL_KEYDOWN && !ev.key.repeat) || ev.type == SDL_CONTROLLERBUTTONDOWN) BugReport::ask();
                continue;
            }
            if (ev.type == SDL_CONTROLLERDEVICEADDED) {
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) pads.push_back(pad);
            }
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                ev.window.windowID == SDL_GetWindowID(window.window()))
                window.measure();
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
