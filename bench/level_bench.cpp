#include <benchmark/benchmark.h>

#include "BenchHelpers.h"

#include <chrono>
#include <memory>
#include <thread>


#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/BakedLighting.h"
#include "platform/core/Time.h"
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
    const double timeBefore = Time::time;
    for (auto _ : state) level.engine.frame(1.0f / 60.0f);
    // The time played is kept once a second of game time; nothing else may reach the disk.
    const auto seconds = static_cast<std::uint64_t>(Time::time - timeBefore) + 1;
    if (level.store->diskWrites() > writesBefore + seconds) state.SkipWithError("a frame on the same door wrote to disk");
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

const char* const kLevels[] = {"Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th", "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};
// The bake weighs how much light a surface throws back; its timing does not depend on the colours.
const std::vector<glm::vec3> kGreyMaterials(32, glm::vec3(0.4f));

/// A cache folder of its own, removed afterwards.
struct CacheFolder {
    CacheFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-light-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~CacheFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

/// Baking a level's light on the bake's two threads (as at its first load in a window); counters: the lightmap's
/// texels and the size of its cache file.
void BM_BakeLight(benchmark::State& state) {
    bench::HeadlessLevel level;
    CacheFolder cache;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    if (!level.engine.loadNow(kLevels[state.range(0) - 1])) return state.SkipWithError("the level does not load");
    for (auto _ : state) {
        BakedLighting baked(cache.path);
        baked.update(level.engine.scene(), kGreyMaterials);
        baked.finish();
        if (!baked.light()) return state.SkipWithError("nothing baked");
        state.counters["texels"] = static_cast<double>(baked.light()->width) * baked.light()->height;
        std::error_code ec;
        std::uintmax_t bytes = 0;
        for (const auto& f : std::filesystem::directory_iterator(cache.path, ec)) bytes += f.file_size(ec);
        state.counters["cache_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_BakeLight)->DenseRange(1, 8)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A load while the level before still bakes its light (a retry of another level, the next level): what the first
/// frame of the new level pays on the game thread (its bake started, the old one told to stop), and how long the
/// stopped bake takes to wind down (the renderer destroyed at once, as at the game's close). Cache folder empty.
void BM_LoadDuringBake(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    bench::HeadlessLevel level;
    CacheFolder cache;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    double frameMs = 0.0, windDownMs = 0.0;
    for (auto _ : state) {
        if (!level.engine.loadNow("Scene 1st")) return state.SkipWithError("the level does not load");
        auto baked = std::make_unique<BakedLighting>(cache.path);
        baked->update(level.engine.scene(), kGreyMaterials);
        // Well into the bake.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!level.engine.loadNow("Scene 2nd")) return state.SkipWithError("the level does not load");
        const Clock::time_point load = Clock::now();
        baked->update(level.engine.scene(), kGreyMaterials);
        const Clock::time_point stop = Clock::now();
        baked.reset();
        const Clock::time_point gone = Clock::now();
        frameMs += std::chrono::duration<double, std::milli>(stop - load).count();
        windDownMs += std::chrono::duration<double, std::milli>(gone - stop).count();
        std::error_code ec;
        if (!std::filesystem::is_empty(cache.path, ec)) return state.SkipWithError("a stopped bake kept a file");
    }
    state.counters["update_ms"] = benchmark::Counter(frameMs, benchmark::Counter::kAvgIterations);
    state.counters["wind_down_ms"] = benchmark::Counter(windDownMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadDuringBake)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Loading a level whose light is baked already, as a window does: the scene (navmesh from the cache), then its light
/// read from the cache folder on the first frame drawn.
void BM_LoadLevelWithBakedLight(benchmark::State& state) {
    bench::HeadlessLevel level;
    CacheFolder cache;
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    const char* name = kLevels[state.range(0) - 1];
    if (!level.engine.loadNow(name)) return state.SkipWithError("the level does not load");
    {
        BakedLighting first(cache.path);
        first.update(level.engine.scene(), kGreyMaterials);
        first.finish();
    }
    for (auto _ : state) {
        if (!level.engine.loadNow(name)) return state.SkipWithError("the level does not load");
        BakedLighting baked(cache.path);
        baked.update(level.engine.scene(), kGreyMaterials);
        if (!baked.light()) return state.SkipWithError("the bake was not read from the cache");
    }
}
BENCHMARK(BM_LoadLevelWithBakedLight)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
