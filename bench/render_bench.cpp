// Whole-window timings of the renderer: launch to the first drawn frame, and the frame rate of the test scene.
// Needs a display: run through bench/render_fps.sh (Xvfb) or under a desktop session.
#include <benchmark/benchmark.h>

#include "BenchHelpers.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/app/SystemSet.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "tools/RenderTestScene.h"

namespace {

using Clock = std::chrono::steady_clock;

using hb::bench::processCpuSeconds;

// A level holds about 2000 small renderers: scatter that many stones, posts and bushes round the street.
void addClutter(hb::Scene& scene, int count) {
    const char* meshes[] = {"box", "cylinder", "sphere", "cone", "wedge"};
    const char* materials[] = {"concrete", "wood", "leaves", "metal", "brick", "paint"};
    for (int i = 0; i < count; ++i) {
        hb::SceneObject& o = scene.createObject("Clutter");
        const float x = static_cast<float>(i % 50) * 1.6f - 40.0f, z = static_cast<float>(i / 50) * 1.6f - 2.0f;
        o.transform.setLocalPosition({x, 0.2f, z});
        o.transform.setLocalScale(glm::vec3(0.3f + 0.05f * static_cast<float>(i % 5)));
        auto& r = o.addComponent<hb::MeshRenderer>();
        r.mesh = meshes[i % 5];
        r.material = materials[i % 6];
    }
}

void BM_RenderTestScene1280x720(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (use bench/render_fps.sh)");
        return;
    }
    constexpr int kFrames = 600;
    for (auto _ : state) {
        const Clock::time_point launch = Clock::now();
        Clock::time_point first{}, warm{}, end{};
        double cpuWarm = 0.0, cpuEnd = 0.0;
        hb::Engine engine;
        hb::installSystems(engine, hb::HostMode{false});
        hb::buildRenderTestScene(engine.scene());
        addClutter(engine.scene(), static_cast<int>(state.range(0)));
        hb::WindowOptions options;
        options.frames = kFrames;
        options.screenshot = (std::filesystem::temp_directory_path() / "housebreak-render-1280x720.png").string();
        options.afterFrame = [&](long frame) {
            if (frame == 1) first = Clock::now();
            if (frame == 60) {
                warm = Clock::now();
                cpuWarm = processCpuSeconds();
            }
            if (frame == kFrames) {
                end = Clock::now();
                cpuEnd = processCpuSeconds();
            }
        };
        if (hb::runWindowLoop(engine, options) != 0) {
            state.SkipWithError("the window did not open");
            return;
        }
        state.counters["launch_to_first_frame_ms"] = std::chrono::duration<double, std::milli>(first - launch).count();
        state.counters["fps"] = (kFrames - 60) / std::chrono::duration<double>(end - warm).count();
        // CPU of every thread (llvmpipe's too) per frame: the cost, whatever else the machine is doing.
        state.counters["cpu_ms_per_frame"] = (cpuEnd - cpuWarm) * 1000.0 / (kFrames - 60);
    }
}
BENCHMARK(BM_RenderTestScene1280x720)->Arg(0)->Arg(1900)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
