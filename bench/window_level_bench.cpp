// Whole-window timings of the real game under Xvfb/llvmpipe: launch to the first main-menu frame, and the frame rate
// of a level at 1280x720 (driving at the start, and on foot in the front room). Needs a display: bench/level_fps.sh.
#include <benchmark/benchmark.h>

#include "BenchHelpers.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/app/GameHost.h"
#include "platform/app/WindowLoop.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"

namespace hb {
namespace {

using Clock = std::chrono::steady_clock;

using bench::processCpuSeconds;

HostOptions windowHost() {
    HostOptions o;
    o.headless = false;
    o.temporaryStore = true;
    o.fileLog = false;
    return o;
}

std::string shot(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_WindowLaunchToMainMenuFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY (use bench/level_fps.sh)");
    double total = 0.0;
    for (auto _ : state) {
        const Clock::time_point launch = Clock::now();
        Clock::time_point first{};
        GameHost host(windowHost());
        if (!host.contentError().empty() || !host.engine().loadNow(0)) return state.SkipWithError("the main menu does not load");
        WindowOptions options;
        options.frames = 1;
        options.afterFrame = [&](long) { first = Clock::now(); };
        if (runWindowLoop(host.engine(), options) != 0) return state.SkipWithError("the window did not open");
        total += std::chrono::duration<double, std::milli>(first - launch).count();
    }
    state.counters["launch_to_first_frame_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowLaunchToMainMenuFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The frame rate of level 1: in the car on the street as it starts, or on foot in the front room facing a door.
/// `scale` 0 leaves the render scale automatic; else the world is drawn at that share of the window's size.
void windowLevelFps(benchmark::State& state, bool onFoot, float scale) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY (use bench/level_fps.sh)");
    constexpr int kBaked = 5, kWarm = 60, kFrames = 360;
    for (auto _ : state) {
        GameHost host(windowHost());
        Engine& engine = host.engine();
        if (!host.contentError().empty() || !engine.loadNow("Scene 1st")) return state.SkipWithError("Scene 1st does not load");
        if (onFoot) {
            engine.runStarts();
            if (const char* missing = bench::standInFrontRoomFacingDoor2(engine.scene()))
                return state.SkipWithError(missing);
        }
        Clock::time_point warm{}, end{};
        double cpuWarm = 0.0, cpuEnd = 0.0;
        WindowOptions options;
        options.frames = kFrames;
        options.screenshot = shot(onFoot ? "housebreak-level-on-foot.png" : "housebreak-level-driving.png");
        options.afterFrame = [&](long frame) {
            // The frame rate the machine can draw, not the one the game asks to be held at.
            Time::targetFrameRate = -1;
            RenderQuality::automaticScale = scale <= 0.0f;
            if (scale > 0.0f) RenderQuality::scale = scale;
            // The level is measured lit as a player sees it after its first seconds: with the bench's own cache
            // folder still empty, its light is baked first (a second or two), not drawn beside a bake.
            if (frame == kBaked) engine.system<RenderSystem>()->bakedLighting().finish();
            if (frame == kWarm) {
                warm = Clock::now();
                cpuWarm = processCpuSeconds();
            }
            if (frame == kFrames) {
                end = Clock::now();
                cpuEnd = processCpuSeconds();
            }
        };
        if (runWindowLoop(engine, options) != 0) return state.SkipWithError("the window did not open");
        state.counters["fps"] = (kFrames - kWarm) / std::chrono::duration<double>(end - warm).count();
        // CPU of every thread (llvmpipe's too) per frame: the cost, whatever else the machine is doing.
        state.counters["cpu_ms_per_frame"] = (cpuEnd - cpuWarm) * 1000.0 / (kFrames - kWarm);
    }
}

/// Arg 0: the level as it starts, in the car on the street. Arg 1: on foot in the front room, facing a door.
void BM_WindowLevel1280x720(benchmark::State& state) { windowLevelFps(state, state.range(0) == 1, 0.0f); }
BENCHMARK(BM_WindowLevel1280x720)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

/// As above at a fixed render scale, in per cent of the window's width and height (second argument).
void BM_WindowLevelFixedScale(benchmark::State& state) {
    windowLevelFps(state, state.range(0) == 1, static_cast<float>(state.range(1)) / 100.0f);
}
BENCHMARK(BM_WindowLevelFixedScale)->Args({0, 100})->Args({1, 100})->Args({0, 50})->Args({1, 50})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
