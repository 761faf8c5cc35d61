#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CoreFixture.h"

namespace hb {
namespace {

/// Counts its frames, so a behaviour that a stale walk leaves out shows.
class Ticker : public Behaviour {
    HB_COMPONENT(Ticker)
public:
    int updates = 0;
    static void describe(TypeBuilder<Ticker>&) {}
    void onFrame() override { ++updates; }
};

/// Of another size than Ticker, so the allocator does not hand a Ticker its old place.
class Bulky : public Behaviour {
    HB_COMPONENT(Bulky)
public:
    std::array<char, 512> payload{};
    static void describe(TypeBuilder<Bulky>&) {}
};

TEST(SceneReload, a_scene_loaded_right_after_a_pending_load_walks_its_own_behaviours) {
    Engine engine;
    test::CodeScenes scenes(engine);
    bool bulky = true;
    // Each build of "A" has the same shape and generation, but its second behaviour alternates.
    scenes.add("A", [&bulky](Scene& s) {
        s.createObject("a").addComponent<Ticker>();
        auto& second = s.createObject("second");
        if (bulky) second.addComponent<Bulky>();
        else second.addComponent<Ticker>();
        bulky = !bulky;
    });
    scenes.add("B", [](Scene& s) { s.createObject("b").addComponent<Ticker>(); });
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(engine.loadNow("A"));
        engine.frame(1.0f / 60);
        SceneManager::loadScene("B");
        engine.frame(1.0f / 60);  // B comes in at the end of this frame and runs no frame of its own
        ASSERT_TRUE(engine.loadNow("A"));
        engine.frame(1.0f / 60);
        for (const auto& o : engine.scene().objects()) {
            const auto* t = o->component<Ticker>();
            if (!t) continue;
            EXPECT_EQ(t->updates, 1) << o->name() << ", round " << round;
        }
    }
}

/// Notes which scene each drawn frame showed, and whether its loading screen was up.
class SceneCamera : public EngineSystem {
public:
    explicit SceneCamera(Engine& engine) : engine_(engine) {}
    void render() override {
        const SceneObject* veil = engine_.scene().find("Veil");
        drawn.push_back(engine_.scene().name() + (veil ? "+veil" : ""));
    }
    std::vector<std::string> drawn;

private:
    Engine& engine_;
};

TEST(SceneReload, the_frame_that_asks_for_a_load_is_drawn_and_shown_before_the_next_scene_is_built) {
    Engine engine;
    test::CodeScenes scenes(engine);
    scenes.add("Menu", [](Scene& s) { s.createObject("Veil").setActive(false); });
    scenes.add("Level", [](Scene& s) { s.createObject("level"); });
    auto& camera = engine.addSystem(std::make_unique<SceneCamera>(engine));
    std::vector<std::string> presented;
    engine.setPresenter([&] { presented.push_back(camera.drawn.back()); });
    ASSERT_TRUE(engine.loadNow("Menu"));

    engine.frame(1.0f / 60);
    // A handler between frames puts up its veil and asks for the level; no frame passes waiting.
    engine.scene().findIncludingInactive("Veil")->setActive(true);
    SceneManager::loadScene("Level");
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scene().name(), "Level") << "the load comes at the end of the frame it was asked in";
    engine.frame(1.0f / 60);
    EXPECT_EQ(camera.drawn, (std::vector<std::string>{"Menu", "Menu+veil", "Level"}));
    EXPECT_EQ(presented, camera.drawn) << "each frame is shown as drawn, the veil before the level is built";
}

}  // namespace
}  // namespace hb
