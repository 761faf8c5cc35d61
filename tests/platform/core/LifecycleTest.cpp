#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace hb {
namespace {

using test::journal;

class Recorder : public Behaviour {
    HB_COMPONENT(Recorder)
public:
    std::string label;
    static void describe(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
    void Awake() override { journal().push_back(label + ".Awake"); }
    void Start() override { journal().push_back(label + ".Start"); }
    void Update() override { journal().push_back(label + ".Update"); }
    void LateUpdate() override { journal().push_back(label + ".LateUpdate"); }
};

Recorder& addRecorder(Scene& s, const std::string& name, SceneObject* parent = nullptr) {
    auto& o = s.createObject(name, parent);
    auto& r = o.AddComponent<Recorder>();
    r.label = name;
    return r;
}

/// Asks for a load from its Update, as a button handler would, and notes that it ran to its end.
class Loader : public Behaviour {
    HB_COMPONENT(Loader)
public:
    std::string target;
    static void describe(TypeBuilder<Loader>& t) { t.field("target", &Loader::target); }
    void Update() override {
        SceneManager::LoadScene(target);
        journal().push_back("Loader.after-request in " + SceneManager::GetActiveScene().name);
    }
};

/// Follows a name that is not there: its hook must end at that step.
class Strict : public Behaviour {
    HB_COMPONENT(Strict)
public:
    static void describe(TypeBuilder<Strict>&) {}
    void Update() override {
        journal().push_back("before");
        SceneObject::Require("Nobody").SetActive(false);
        journal().push_back("after");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetClock();
        journal().clear();
    }
    Engine engine;
    test::CodeScenes scenes{engine};
};

TEST_F(LifecycleTest, awake_at_load_then_start_update_late_update_in_creation_order) {
    scenes.add("One", [](Scene& s) {
        addRecorder(s, "a");
        addRecorder(s, "b");
    });
    ASSERT_TRUE(engine.loadNow("One"));
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "b.Start", "a.Update", "b.Update",
                                                   "a.LateUpdate", "b.LateUpdate", "a.Update", "b.Update",
                                                   "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, inactive_or_disabled_behaviours_get_no_hooks_until_activated) {
    scenes.add("One", [](Scene& s) {
        auto& parent = s.createObject("parent");
        addRecorder(s, "child", &parent);
        parent.SetActive(false);
        addRecorder(s, "off").enabled = false;
    });
    ASSERT_TRUE(engine.loadNow("One"));
    engine.frame(0.016f);
    EXPECT_EQ(journal(), std::vector<std::string>{"off.Awake"});  // Awake runs for a disabled one, Start does not

    journal().clear();
    engine.scene().findIncludingInactive("parent")->SetActive(true);
    EXPECT_EQ(journal(), std::vector<std::string>{"child.Awake"});
    engine.frame(0.016f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"child.Awake", "child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, a_load_asked_for_by_a_handler_happens_after_it_at_the_end_of_the_frame) {
    scenes.add("One", [](Scene& s) {
        s.createObject("loader").AddComponent<Loader>().target = "Two";
        addRecorder(s, "late");
    });
    scenes.add("Two", [](Scene& s) { addRecorder(s, "two"); });
    ASSERT_TRUE(engine.loadNow("One"));
    journal().clear();
    engine.frame(0.016f);
    // The requesting handler finished and the rest of the frame ran in the old scene.
    EXPECT_EQ(journal(), (std::vector<std::string>{"late.Start", "Loader.after-request in One", "late.Update",
                                                   "late.LateUpdate", "two.Awake"}));
    EXPECT_EQ(engine.scene().name(), "Two");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(SceneObject::Find("loader"), nullptr);
}

TEST_F(LifecycleTest, an_unknown_scene_or_index_keeps_the_current_scene) {
    scenes.add("One", [](Scene& s) { addRecorder(s, "a"); });
    ASSERT_TRUE(engine.loadNow("One"));
    for (auto request : {std::function<void()>([] { SceneManager::LoadScene(""); }),
                         std::function<void()>([] { SceneManager::LoadScene("Nowhere"); }),
                         std::function<void()>([] { SceneManager::LoadScene(7); }),
                         std::function<void()>([] { SceneManager::LoadScene(-1); })}) {
        request();
        engine.frame(0.016f);
        EXPECT_EQ(engine.scene().name(), "One");
        EXPECT_NE(SceneObject::Find("a"), nullptr);
    }
}

TEST_F(LifecycleTest, survivors_keep_their_state_and_are_not_woken_again) {
    scenes.add("One", [](Scene& s) {
        auto& r = addRecorder(s, "keeper");
        addRecorder(s, "keeperChild", &r.gameObject());
        SceneObject::DontDestroyOnLoad(&r.gameObject());
        addRecorder(s, "plain");
    });
    scenes.add("Two", [](Scene& s) { addRecorder(s, "two"); });
    ASSERT_TRUE(engine.loadNow("One"));
    engine.frame(0.016f);
    ObjectRef keeper = SceneObject::Find("keeper");
    ObjectRef plain = SceneObject::Find("plain");
    journal().clear();

    ASSERT_TRUE(engine.loadNow("Two"));
    engine.frame(0.016f);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(plain);  // weak references empty once the object is gone
    EXPECT_NE(SceneObject::Find("keeperChild"), nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"two.Awake", "two.Start", "keeper.Update", "keeperChild.Update",
                                                   "two.Update", "keeper.LateUpdate", "keeperChild.LateUpdate",
                                                   "two.LateUpdate"}));
}

TEST_F(LifecycleTest, find_sees_active_objects_only_first_in_creation_order) {
    scenes.add("One", [](Scene& s) {
        auto& hidden = s.createObject("Door");
        hidden.SetActive(false);
        auto& parent = s.createObject("Panel");
        s.createObject("Door", &parent).tag = "second";
        s.createObject("Door").tag = "third";
        auto& off = s.createObject("Off");
        s.createObject("UnderOff", &off);
        off.SetActive(false);
    });
    ASSERT_TRUE(engine.loadNow("One"));
    ASSERT_NE(SceneObject::Find("Door"), nullptr);
    EXPECT_EQ(SceneObject::Find("Door")->tag, "second");
    EXPECT_EQ(SceneObject::Find("UnderOff"), nullptr);  // inactive through its parent
    EXPECT_EQ(SceneObject::Find("door"), nullptr);      // exact case
    EXPECT_NE(engine.scene().findIncludingInactive("UnderOff"), nullptr);
    EXPECT_THROW(SceneObject::Require("Off"), MissingObject);
    EXPECT_EQ(engine.scene().findPath("Panel/#0")->tag, "second");
    EXPECT_EQ(engine.scene().findPath("Panel/#1"), nullptr);
}

TEST_F(LifecycleTest, destroyed_objects_leave_at_the_end_of_the_frame_with_their_children) {
    scenes.add("One", [](Scene& s) {
        auto& a = addRecorder(s, "a");
        addRecorder(s, "achild", &a.gameObject());
    });
    ASSERT_TRUE(engine.loadNow("One"));
    ObjectRef child = SceneObject::Find("achild");
    SceneObject::Destroy(SceneObject::Find("a"));
    EXPECT_EQ(SceneObject::Find("achild"), nullptr);
    engine.frame(0.016f);
    EXPECT_FALSE(child);
    EXPECT_TRUE(engine.scene().objects().empty());
}

TEST_F(LifecycleTest, a_missing_object_ends_only_that_hook) {
    scenes.add("One", [](Scene& s) {
        s.createObject("strict").AddComponent<Strict>();
        addRecorder(s, "next");
    });
    ASSERT_TRUE(engine.loadNow("One"));
    journal().clear();
    engine.frame(0.016f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"next.Start", "before", "next.Update", "next.LateUpdate"}));
}

}  // namespace
}  // namespace hb
