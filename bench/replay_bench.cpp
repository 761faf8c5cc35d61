#include <benchmark/benchmark.h>

#include <memory>

#include "BenchHelpers.h"
#include "platform/core/Engine.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/store/Preferences.h"
#include "tools/Autopilot.h"

namespace hb {
namespace {

// What recording adds to a frame: the same headless frame on foot, aim on a door (the frame budget's case), with a
// replay recording it. Compare with BM_LevelFrameAimOnDoor.
void BM_LevelFrameAimOnDoorRecording(benchmark::State& state) {
    bench::HeadlessLevel level;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    if (const char* missing = bench::standInFrontRoomFacingDoor2(level.engine.scene())) return state.SkipWithError(missing);
    ReplayRecorder recorder(level.engine, *level.store, "bench", "{}");
    for (int i = 0; i < 10; ++i) level.engine.frame(1.0f / 60.0f);
    if (Preferences::getInt("door2") != 1) return state.SkipWithError("the aim is not on door2");
    for (auto _ : state) level.engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrameAimOnDoorRecording);

// The size of a minute of play: the autopilot plays the first level for 3600 frames of 1/60 s (it wins in about
// 23 s and waits on the level-won panel after), recorded and written as a file; "bytes" is the file's size.
void BM_ReplayOfAMinute(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bench::HeadlessLevel level(HostMode{true}, [](Engine& e) { e.addSystem(std::make_unique<Autopilot>()); });
        if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
        ReplayRecorder recorder(level.engine, *level.store, "bench", "{}");
        for (int i = 0; i < 3600; ++i) level.engine.frame(1.0f / 60.0f);
        bytes = recorder.finish().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReplayOfAMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace hb
