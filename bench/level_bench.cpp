#include <benchmark/benchmark.h>

#include "BenchHelpers.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FirstPersonWalker.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"

namespace hb {
namespace {

// The budget: one headless frame of a level on foot, aim on a door, at most 50 us (median). Aiming at a door writes
// the sixteen register keys every frame; the store must keep same-value writes off the disk for that.
void BM_LevelFrameAimOnDoor(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hb-level-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return state.SkipWithError("no temporary folder");
    const std::filesystem::path folder = pattern;
    {
        auto store = PreferenceStore::open(folder / "store.sqlite3");
        Preferences::use(store.get());
        Engine engine;
        installSystems(engine, HostMode{true});
        if (auto error = installContent(engine, HB_SOURCE_ASSETS)) return state.SkipWithError(error->c_str());
        if (!engine.loadNow("Scene 1st")) return state.SkipWithError("Scene 1st does not load");
        engine.runStarts();

        if (const char* missing = bench::standInFrontRoomFacingDoor2(engine.scene())) return state.SkipWithError(missing);
        for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
        if (Preferences::getInt("door2") != 1) return state.SkipWithError("the aim is not on door2");

        const auto writesBefore = store->diskWrites();
        for (auto _ : state) engine.frame(1.0f / 60.0f);
        if (store->diskWrites() != writesBefore) state.SkipWithError("a frame on the same door wrote to disk");
        Preferences::use(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LevelFrameAimOnDoor);

}  // namespace
}  // namespace hb
