// A level's light bakes on a worker while the level plays. A load while it bakes must not wait for it: the bake of a
// level that is gone stops and keeps nothing, and the next level's light still comes; a retry of the same level
// keeps the bake under way, since it bakes the very same light.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/lightbake/BakeCache.h"
#include "platform/lightbake/LightBaker.h"
#include "platform/render/BakedLighting.h"
#include "BakeYard.h"

namespace hb::test {
namespace {

namespace fs = std::filesystem;

/// Fine enough that the yard takes a good while to bake (a single box does not).
BakeSettings slowSettings() {
    BakeSettings s = quickSettings();
    s.texelSize = 0.04f;
    s.gatherRays = 32;
    return s;
}

/// The yard with the sun lower and from elsewhere: another level that takes as long.
void buildYardAtDusk(Scene& s) {
    buildYard(s);
    s.find("Sun")->transform.setLocalEulerDegrees({10, 150, 0});
}

void buildBox(Scene& s) {
    SceneObject& sun = s.createObject("Sun");
    sun.transform.setLocalEulerDegrees({50, 30, 0});
    sun.addComponent<Light>();
    box(s, "Box", {0, 0.5f, 0}, {1, 1, 1});
}

/// A level as the renderer meets it: a scene of its own (its objects' ids new), built by `build`.
struct Level {
    explicit Level(void (*build)(Scene&)) { build(engine.scene()); }
    std::uint64_t key(const BakeSettings& settings) {
        std::vector<const MeshRenderer*> charted;
        return bakeCache::keyOf(BakedLighting::collect(engine.scene(), kGrey, charted), settings);
    }
    Engine engine;
};

/// The bake's lines of the log, from whichever thread they come.
class BakeLines : public LogSink {
public:
    BakeLines() { Log::addSink(this); }
    ~BakeLines() override { Log::removeSink(this); }
    BakeLines(const BakeLines&) = delete;
    BakeLines& operator=(const BakeLines&) = delete;
    void write(LogLevel, std::string_view line) override {
        const std::lock_guard lock(mutex_);
        if (line.find("stopped the light bake") != std::string_view::npos) ++stopped_;
        if (line.find("baked the light") != std::string_view::npos) ++baked_;
    }
    int stopped() {
        const std::lock_guard lock(mutex_);
        return stopped_;
    }
    int baked() {
        const std::lock_guard lock(mutex_);
        return baked_;
    }

private:
    std::mutex mutex_;
    int stopped_ = 0, baked_ = 0;
};

TEST(LightBakeStop, a_stopped_bake_gives_up_and_returns_nothing) {
    Level yard(buildYard);
    std::vector<const MeshRenderer*> charted;
    const BakeScene scene = BakedLighting::collect(yard.engine.scene(), kGrey, charted);
    std::atomic<bool> stop{true};
    EXPECT_FALSE(bakeLight(scene, slowSettings(), stop)) << "stopped before it began";

    stop = false;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
    });
    EXPECT_FALSE(bakeLight(scene, slowSettings(), stop)) << "stopped while under way";
    stopper.join();

    stop = false;
    Level single(buildBox);
    EXPECT_TRUE(bakeLight(BakedLighting::collect(single.engine.scene(), kGrey, charted), quickSettings(), stop)) << "never stopped: a whole bake";
}

/// What the renderer met, level after level, and what the cache folder and the light on show must hold after.
struct Visits {
    const char* what;
    std::vector<void (*)(Scene&)> levels;  // each loaded right after the one before, its bake under way
    int stopped;                            // bakes told to stop
    bool lastKept;                          // the last level's light on show and in the cache
};

TEST(LightBakeStop, a_load_while_a_level_bakes_never_waits_for_it_and_the_level_on_show_gets_its_light) {
    const Visits cases[] = {
        {"another level", {buildYard, buildBox}, 1, true},
        {"a retry of the same level", {buildYard, buildYard}, 0, true},
        {"away and back again", {buildYard, buildYardAtDusk, buildYard}, 2, true},
        {"the game closed", {buildYard}, 1, false},
    };
    for (const Visits& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        BakeLines lines;
        std::vector<std::unique_ptr<Level>> levels;
        std::vector<std::uint64_t> keys;
        for (const auto build : c.levels) {
            levels.push_back(std::make_unique<Level>(build));
            keys.push_back(levels.back()->key(slowSettings()));
        }
        {
            BakedLighting baked(folder.path, slowSettings());
            // One load right after the other: each bake is still under way when the next level comes.
            for (const auto& level : levels) {
                baked.update(level->engine.scene(), kGrey);
                EXPECT_EQ(baked.light(), nullptr) << "nothing kept yet: baking";
            }
            if (c.lastKept) {
                baked.finish();
                ASSERT_NE(baked.light(), nullptr);
                const Scene& shown = levels.back()->engine.scene();
                const SceneObject* first = shown.find(c.levels.back() == buildYard ? "Ground" : "Box");
                EXPECT_EQ(baked.chartOf(*first->component<MeshRenderer>(), first->transform.worldMatrix()), 0)
                    << "the light is this scene's, its things charted";
            }
        }
        EXPECT_EQ(lines.stopped(), c.stopped);
        EXPECT_EQ(lines.baked(), c.lastKept ? 1 : 0) << "one whole bake at most, of the level on show";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool kept = c.lastKept && keys[i] == keys.back();
            EXPECT_EQ(fs::exists(bakeCache::fileOf(folder.path, keys[i])), kept) << "level " << i << ": a stopped bake keeps nothing";
        }
    }
}

TEST(LightBakeStop, the_light_of_a_level_left_is_let_go) {
    TempFolder folder;
    BakedLighting baked(folder.path, quickSettings());
    Level first(buildBox), next(buildYard);
    baked.update(first.engine.scene(), kGrey);
    baked.finish();
    const std::weak_ptr<const BakedLight> left = baked.light();
    ASSERT_FALSE(left.expired());
    baked.update(next.engine.scene(), kGrey);
    EXPECT_TRUE(left.expired()) << "held on after its level went";
    baked.finish();
    EXPECT_NE(baked.light(), nullptr);
}

}  // namespace
}  // namespace hb::test
