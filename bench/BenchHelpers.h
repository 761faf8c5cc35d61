#pragma once
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"

#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace hb::bench {

/// CPU seconds of every thread of this process (the GL driver's included).
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The real game headless, on a store in a fresh temporary folder (removed afterwards), with "Scene 1st" loaded and
/// started. `error` says what went wrong, if anything.
class HeadlessLevel {
public:
    /// `beforeLoad` adds what must see the level load (an autopilot).
    explicit HeadlessLevel(HostMode mode = {true}, const std::function<void(Engine&)>& beforeLoad = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-level-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "no temporary folder";
            return;
        }
        folder_ = pattern;
        store = PreferenceStore::open(folder_ / "store.sqlite3");
        Preferences::use(store.get());
        installSystems(engine, mode);
        if (auto e = installContent(engine, HB_SOURCE_ASSETS)) {
            error = *e;
            return;
        }
        if (beforeLoad) beforeLoad(engine);
        if (!engine.loadNow("Scene 1st")) error = "Scene 1st does not load";
        else engine.runStarts();
    }
    ~HeadlessLevel() {
        Preferences::use(nullptr);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    std::string error;
    std::unique_ptr<PreferenceStore> store;
    Engine engine;

private:
    std::filesystem::path folder_;
};

/// In "Scene 1st", just started: the car gone and the player on foot in the front room, facing door2, as after
/// parking. Returns what is missing, or nullptr.
inline const char* standInFrontRoomFacingDoor2(Scene& scene) {
    if (SceneObject* car = SceneObject::find("Car")) car->setActive(false);
    auto* walker = scene.findFirst<FirstPersonWalker>();
    SceneObject* door = SceneObject::find("door2");
    if (!walker || !door) return "no walker or no door2";
    walker->teleport({-5.35f, 0.02f, 16.38f});
    walker->lookAt(door->componentInChildren<Collider>()->worldCenter());
    return nullptr;
}

}  // namespace hb::bench
