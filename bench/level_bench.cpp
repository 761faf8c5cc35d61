#include <benchmark/benchmark.h>

#include "BenchHelpers.h"


#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/store/Preferences.h"

namespace hb {
namespace {

// The budget: one headless frame of a level on foot, aim on a door, at most 15 us (median). Aiming at a door writes
// the sixteen register keys every frame; the store must keep same-value writes off the disk for that.
void BM_LevelFrameAimOnDoor(benchmark::State& state) {
    bench::HeadlessLevel level;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    if (const char* missing = bench::standInFrontRoomFacingDoor2(level.engine.scene())) return state.SkipWithError(missing);
    for (int i = 0; i < 10; ++i) level.engine.frame(1.0f / 60.0f);
    if (Preferences::getInt("door2") != 1) return state.SkipWithError("the aim is not on door2");

    const auto writesBefore = level.store->diskWrites();
    for (auto _ : state) level.engine.frame(1.0f / 60.0f);
    if (level.store->diskWrites() != writesBefore) state.SkipWithError("a frame on the same door wrote to disk");
}
BENCHMARK(BM_LevelFrameAimOnDoor);

/// The level as it starts: in the car on the street, the police man on his round.
void BM_LevelFrameDriving(benchmark::State& state) {
    bench::HeadlessLevel level;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    for (int i = 0; i < 10; ++i) level.engine.frame(1.0f / 60.0f);
    for (auto _ : state) level.engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrameDriving);

/// Loading the first level as the game does: its scene file, prefabs and its navmesh (read from the cache, where the
/// first load keeps it).
void BM_LoadScene1st(benchmark::State& state) {
    bench::HeadlessLevel level;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    for (auto _ : state)
        if (!level.engine.loadNow("Scene 1st")) return state.SkipWithError("Scene 1st does not load");
}
BENCHMARK(BM_LoadScene1st)->Unit(benchmark::kMillisecond);

/// What a load of the first level costs when its navmesh is not kept yet (the first launch, a changed level): the
/// navmesh built from its geometry with Recast.
void BM_BuildNavMeshScene1st(benchmark::State& state) {
    bench::HeadlessLevel level;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    const NavGeometry geometry = navGeometryOf(level.engine.scene());
    std::string error;
    for (auto _ : state)
        if (!buildNavMesh(geometry, NavMeshSettings{}, error)) return state.SkipWithError(error.c_str());
}
BENCHMARK(BM_BuildNavMeshScene1st)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
