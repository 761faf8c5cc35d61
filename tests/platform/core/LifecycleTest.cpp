/*
 * Checks when the engine calls a behaviour's hooks and when objects and scenes come and go. Small
 * behaviours write a line to the shared journal from their hooks; a test registers scenes as build
 * functions, loads one, runs frames and compares the whole journal, so a missing, extra or
 * misplaced call fails. Loading runs onCreate, while onStart, onFrame and onLateFrame belong to
 * frames. Loads requested through SceneManager and the removal of destroyed objects take effect at
 * a frame's end.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace hb {
namespace {

using test::journal;

// Writes "label.hook" for each hook it gets, so one journal shows the order across objects as well
// as across hooks.
class Recorder : public Behaviour {
    HB_COMPONENT(Recorder)
public:
    std::string label;
    static void describe(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
    void onCreate() override { journal().push_back(label + ".onCreate"); }
    void onStart() override { journal().push_back(label + ".onStart"); }
    void onFrame() override { journal().push_back(label + ".onFrame"); }
    void onLateFrame() override { journal().push_back(label + ".onLateFrame"); }
};

// The label is set only after addComponent returns, yet the journal shows "a.onCreate" with its
// label: onCreate waits until the scene's build function has finished.
Recorder& addRecorder(Scene& s, const std::string& name, SceneObject* parent = nullptr) {
    auto& o = s.createObject(name, parent);
    auto& r = o.addComponent<Recorder>();
    r.label = name;
    return r;
}

/// Asks for a load from its onFrame, as a button handler would, and notes that it ran to its end.
class Loader : public Behaviour {
    HB_COMPONENT(Loader)
public:
    std::string target;
    static void describe(TypeBuilder<Loader>& t) { t.field("target", &Loader::target); }
    void onFrame() override {
        // This only files the request. The next line still runs, and still sees the old scene as
        // the active one.
        SceneManager::loadScene(target);
        journal().push_back("Loader.after-request in " + SceneManager::activeScene().name);
    }
};

/// Follows a name that is not there: its hook must end at that step.
class Strict : public Behaviour {
    HB_COMPONENT(Strict)
public:
    static void describe(TypeBuilder<Strict>&) {}
    void onFrame() override {
        journal().push_back("before");
        // No object has this name, so require throws MissingObject and "after" is not written.
        SceneObject::require("Nobody").setActive(false);
        journal().push_back("after");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by the tests, so entries from an earlier one would break the exact
        // comparisons.
        journal().clear();
    }
    Engine engine;
    // Declared after engine because it is built from it, and so also destroyed before it.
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
    // Each phase finishes for both objects before the next begins. The two onCreate entries come
    // from the load, and the second frame adds no onStart, since that runs once.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.onCreate", "b.onCreate", "a.onStart", "b.onStart", "a.onFrame", "b.onFrame",
                                                   "a.onLateFrame", "b.onLateFrame", "a.onFrame", "b.onFrame",
                                                   "a.onLateFrame", "b.onLateFrame"}));
}

TEST_F(LifecycleTest, inactive_or_disabled_behaviours_get_no_hooks_until_activated) {
    scenes.add("One", [](Scene& s) {
        auto& parent = s.createObject("parent");
        addRecorder(s, "child", &parent);
        // Deactivating the parent after the child was added is still in time, because hooks are
        // not run during the build; the child gets no onCreate at load.
        parent.setActive(false);
        addRecorder(s, "off").enabled = false;
    });
    ASSERT_TRUE(engine.loadNow("One"));
    engine.frame(0.016f);
    EXPECT_EQ(journal(), std::vector<std::string>{"off.onCreate"});  // onCreate runs for a disabled one, onStart does not

    journal().clear();
    // Activation runs the held-back onCreate at once, before any frame; onStart waits for the next
    // frame. "off" stays disabled and adds nothing to either journal.
    engine.scene().findIncludingInactive("parent")->setActive(true);
    EXPECT_EQ(journal(), std::vector<std::string>{"child.onCreate"});
    engine.frame(0.016f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"child.onCreate", "child.onStart", "child.onFrame", "child.onLateFrame"}));
}

TEST_F(LifecycleTest, a_load_asked_for_by_a_handler_happens_after_it_at_the_end_of_the_frame) {
    scenes.add("One", [](Scene& s) {
        // Created before "late", so the request is made while another object still has its onFrame
        // and onLateFrame to come in the same frame.
        s.createObject("loader").addComponent<Loader>().target = "Two";
        addRecorder(s, "late");
    });
    scenes.add("Two", [](Scene& s) { addRecorder(s, "two"); });
    ASSERT_TRUE(engine.loadNow("One"));
    journal().clear();
    engine.frame(0.016f);
    // The requesting handler finished and the rest of the frame ran in the old scene.
    EXPECT_EQ(journal(), (std::vector<std::string>{"late.onStart", "Loader.after-request in One", "late.onFrame",
                                                   "late.onLateFrame", "two.onCreate"}));
    EXPECT_EQ(engine.scene().name(), "Two");
    // Indexes count from 0 in the order the scenes were added, so "Two" has 1.
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
    EXPECT_EQ(SceneObject::find("loader"), nullptr);
}

TEST_F(LifecycleTest, an_unknown_scene_or_index_keeps_the_current_scene) {
    scenes.add("One", [](Scene& s) { addRecorder(s, "a"); });
    ASSERT_TRUE(engine.loadNow("One"));
    // Only index 0 exists here, so 7 and -1 both fall outside the range. A frame follows each
    // request because that is when a load would take place.
    for (auto request : {std::function<void()>([] { SceneManager::loadScene(""); }),
                         std::function<void()>([] { SceneManager::loadScene("Nowhere"); }),
                         std::function<void()>([] { SceneManager::loadScene(7); }),
                         std::function<void()>([] { SceneManager::loadScene(-1); })}) {
        request();
        engine.frame(0.016f);
        EXPECT_EQ(engine.scene().name(), "One");
        EXPECT_NE(SceneObject::find("a"), nullptr);
    }
}

TEST_F(LifecycleTest, survivors_keep_their_state_and_are_not_woken_again) {
    scenes.add("One", [](Scene& s) {
        auto& r = addRecorder(s, "keeper");
        addRecorder(s, "keeperChild", &r.object());
        // Only the parent is marked; its child must come along with it.
        SceneObject::keepAcrossLoads(&r.object());
        addRecorder(s, "plain");
    });
    scenes.add("Two", [](Scene& s) { addRecorder(s, "two"); });
    ASSERT_TRUE(engine.loadNow("One"));
    engine.frame(0.016f);
    ObjectRef keeper = SceneObject::find("keeper");
    ObjectRef plain = SceneObject::find("plain");
    journal().clear();

    ASSERT_TRUE(engine.loadNow("Two"));
    engine.frame(0.016f);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(plain);  // weak references empty once the object is gone
    EXPECT_NE(SceneObject::find("keeperChild"), nullptr);
    // The survivors get neither onCreate nor onStart a second time, and their hooks run ahead of
    // the new scene's own object.
    EXPECT_EQ(journal(), (std::vector<std::string>{"two.onCreate", "two.onStart", "keeper.onFrame", "keeperChild.onFrame",
                                                   "two.onFrame", "keeper.onLateFrame", "keeperChild.onLateFrame",
                                                   "two.onLateFrame"}));
}

TEST_F(LifecycleTest, find_sees_active_objects_only_first_in_creation_order) {
    scenes.add("One", [](Scene& s) {
        // The earliest Door is inactive and must be skipped. Of the two active ones, the one under
        // Panel was created before the one without a parent, so nesting doesn't change the order.
        auto& hidden = s.createObject("Door");
        hidden.setActive(false);
        auto& parent = s.createObject("Panel");
        s.createObject("Door", &parent).tag = "second";
        s.createObject("Door").tag = "third";
        auto& off = s.createObject("Off");
        s.createObject("UnderOff", &off);
        off.setActive(false);
    });
    ASSERT_TRUE(engine.loadNow("One"));
    ASSERT_NE(SceneObject::find("Door"), nullptr);
    EXPECT_EQ(SceneObject::find("Door")->tag, "second");
    EXPECT_EQ(SceneObject::find("UnderOff"), nullptr);  // inactive through its parent
    EXPECT_EQ(SceneObject::find("door"), nullptr);      // exact case
    EXPECT_NE(engine.scene().findIncludingInactive("UnderOff"), nullptr);
    // "Off" exists but is inactive, and require treats that like a missing object.
    EXPECT_THROW(SceneObject::require("Off"), MissingObject);
    // "#0" picks a child by its position, counted from 0. Panel has one child, so "#1" gives null.
    EXPECT_EQ(engine.scene().findPath("Panel/#0")->tag, "second");
    EXPECT_EQ(engine.scene().findPath("Panel/#1"), nullptr);
}

TEST_F(LifecycleTest, destroyed_objects_leave_at_the_end_of_the_frame_with_their_children) {
    scenes.add("One", [](Scene& s) {
        auto& a = addRecorder(s, "a");
        addRecorder(s, "achild", &a.object());
    });
    ASSERT_TRUE(engine.loadNow("One"));
    ObjectRef child = SceneObject::find("achild");
    SceneObject::destroy(SceneObject::find("a"));
    // The child drops out of find as soon as its parent is destroyed, before any frame has run.
    EXPECT_EQ(SceneObject::find("achild"), nullptr);
    engine.frame(0.016f);
    EXPECT_FALSE(child);
    EXPECT_TRUE(engine.scene().objects().empty());
}

TEST_F(LifecycleTest, a_missing_object_ends_only_that_hook) {
    scenes.add("One", [](Scene& s) {
        // Created first, so an exception that escaped its hook would cost "next" its onFrame and
        // onLateFrame.
        s.createObject("strict").addComponent<Strict>();
        addRecorder(s, "next");
    });
    ASSERT_TRUE(engine.loadNow("One"));
    journal().clear();
    engine.frame(0.016f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"next.onStart", "before", "next.onFrame", "next.onLateFrame"}));
}

}  // namespace
}  // namespace hb
