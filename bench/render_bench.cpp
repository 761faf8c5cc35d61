// Whole-window timings of the renderer: launch to the first drawn frame, and the frame rate of the test scene.
// Needs a display: run through bench/render_fps.sh (Xvfb) or under a desktop session.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/app/SystemSet.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/UiFrame.h"
#include "tools/RenderTestScene.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_RenderTestScene1280x720(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (use bench/render_fps.sh)");
        return;
    }
    constexpr int kFrames = 600;
    for (auto _ : state) {
        const Clock::time_point launch = Clock::now();
        Clock::time_point first{}, warm{}, end{};
        hb::Engine engine;
        hb::installSystems(engine, hb::HostMode{false});
        hb::buildRenderTestScene(engine.scene());
        hb::UiFrame::set(hb::renderTestUi(1280, 720));
        hb::Time::targetFrameRate = -1;
        hb::WindowOptions options;
        options.frames = kFrames;
        options.screenshot = (std::filesystem::temp_directory_path() / "housebreak-render-1280x720.png").string();
        options.afterFrame = [&](long frame) {
            if (frame == 1) first = Clock::now();
            if (frame == 60) warm = Clock::now();
            if (frame == kFrames) end = Clock::now();
        };
        if (hb::runWindowLoop(engine, options) != 0) {
            state.SkipWithError("the window did not open");
            return;
        }
        state.counters["launch_to_first_frame_ms"] = std::chrono::duration<double, std::milli>(first - launch).count();
        state.counters["fps"] = (kFrames - 60) / std::chrono::duration<double>(end - warm).count();
    }
}
BENCHMARK(BM_RenderTestScene1280x720)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
