// Lookups by name go through the scene's name index: whatever happens to an object (renamed, deactivated, created,
// destroyed, carried over a load), find must answer as a walk over the scene in creation order would.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CoreFixture.h"

namespace hb {
namespace {

/// Which object find answers with, by tag; "" for none.
using Expectation = std::pair<const char*, const char*>;

// One row of the table: change runs once on the freshly loaded house, then the name in each expect
// pair is looked up and the tag of the answer compared.
struct FindCase {
    const char* what;
    std::function<void(Engine&)> change;
    std::vector<Expectation> expect;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the struct's raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.what; }

// Dereferences the result unchecked, so the name must exist in the scene. Inactive objects count,
// which lets a case reach the closed "Cupboard".
SceneObject& named(const char* name) { return *Engine::current().scene().findIncludingInactive(name); }
// Tags tell the two Doors apart where names can't. It walks the object list itself rather than use
// the lookup under test, so it still finds an object that a case has just renamed or deactivated.
SceneObject& tagged(const char* tag) {
    for (const auto& o : Engine::current().scene().objects())
        if (o->tag == tag) return *o;
    throw std::logic_error(std::string("no object tagged ") + tag);
}

class FindByName : public ::testing::TestWithParam<FindCase> {
protected:
    FindByName() {
        // "Door" twice, then a gate, and a door inside a closed cupboard.
        scenes.add("House", [](Scene& s) {
            s.createObject("Door").tag = "first";
            s.createObject("Door").tag = "second";
            s.createObject("Gate").tag = "gate";
            auto& cupboard = s.createObject("Cupboard");
            cupboard.tag = "cupboard";
            s.createObject("Hatch", &cupboard).tag = "hatch";
            // Hatch is not switched off itself; closing its parent is what makes it inactive, so
            // find must look beyond an object's own flag.
            cupboard.setActive(false);
        });
        engine.loadNow("House");
    }
    Engine engine;
    test::CodeScenes scenes{engine};
};

TEST_P(FindByName, answers_the_first_active_object_of_that_name_in_creation_order) {
    GetParam().change(engine);
    for (const auto& [name, tag] : GetParam().expect) {
        SceneObject* found = SceneObject::find(name);
        // An empty tag asks for no answer at all. Otherwise a null result is compared as the text
        // "nothing", so a miss fails with a readable message instead of a null dereference.
        if (*tag == '\0') EXPECT_EQ(found, nullptr) << "find(\"" << name << "\")";
        else EXPECT_EQ(found ? found->tag : "nothing", tag) << "find(\"" << name << "\")";
    }
}

// Each row runs with a fixture of its own, so no change leaks into the next. The first row changes
// nothing and sets the baseline, including that lower-case "door" doesn't match "Door".
const FindCase kCases[] = {
    {"as_loaded", [](Engine&) {}, {{"Door", "first"}, {"Gate", "gate"}, {"Hatch", ""}, {"door", ""}}},
    {"renamed_away", [](Engine&) { tagged("first").setName("Back Door"); },
     {{"Door", "second"}, {"Back Door", "first"}}},
    {"renamed_onto_a_later_objects_name_comes_first", [](Engine&) { tagged("first").setName("Gate"); },
     {{"Gate", "first"}, {"Door", "second"}}},
    {"renamed_away_and_back_keeps_its_place",
     [](Engine&) {
         // While "first" is called "Spare", "second" is the only Door. Taking the name back must
         // put "first" ahead again, because order follows creation and not the time a name was
         // given.
         tagged("first").setName("Spare");
         tagged("first").setName("Door");
     },
     {{"Door", "first"}, {"Spare", ""}}},
    {"the_last_of_a_name_renamed", [](Engine&) { named("Gate").setName("MainGate"); },
     {{"Gate", ""}, {"MainGate", "gate"}}},
    {"deactivated", [](Engine&) { tagged("first").setActive(false); }, {{"Door", "second"}}},
    {"every_one_of_a_name_deactivated",
     [](Engine&) {
         tagged("first").setActive(false);
         tagged("second").setActive(false);
     },
     {{"Door", ""}}},
    {"activated_through_its_parent", [](Engine&) { named("Cupboard").setActive(true); }, {{"Hatch", "hatch"}}},
    {"created_after_the_load_comes_last",
     [](Engine& e) {
         // The new Door stays hidden behind "first", while Shed shows that an object made after
         // the load can be found without a frame in between.
         e.scene().createObject("Door").tag = "late";
         e.scene().createObject("Shed").tag = "shed";
     },
     {{"Door", "first"}, {"Shed", "shed"}}},
    {"created_after_the_others_went_dark",
     [](Engine& e) {
         // With both older Doors inactive, the one created last becomes the first active match.
         tagged("first").setActive(false);
         tagged("second").setActive(false);
         e.scene().createObject("Door").tag = "late";
     },
     {{"Door", "late"}}},
    {"destroyed_is_gone_at_once", [](Engine&) { SceneObject::destroy(&tagged("first")); }, {{"Door", "second"}}},
    {"destroyed_and_swept_away",
     [](Engine& e) {
         SceneObject::destroy(&tagged("first"));
         SceneObject::destroy(&named("Gate"));
         // Running a frame sweeps the destroyed objects out of the scene, so the lookups
         // afterwards must work from what remains: one Door and no Gate.
         e.frame(0.016f);
     },
     {{"Door", "second"}, {"Gate", ""}}},
    {"destroyed_with_its_parent",
     [](Engine& e) {
         // Opened first so that Hatch is active; otherwise find would miss it anyway and its
         // absence would say nothing about the destroy.
         named("Cupboard").setActive(true);
         SceneObject::destroy(&named("Cupboard"));
         e.frame(0.016f);
     },
     {{"Hatch", ""}, {"Cupboard", ""}}},
};

// The text in what becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, FindByName, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.what); });

TEST(FindByNameAcrossLoads, a_survivor_comes_before_the_new_scenes_own_and_leaves_the_old_index) {
    Engine engine;
    test::CodeScenes scenes{engine};
    scenes.add("One", [](Scene& s) {
        auto& keeper = s.createObject("Sound");
        keeper.tag = "kept";
        // Only "Sound" is marked to survive, so "Lamp" goes with scene One and must not answer for
        // Two's own Lamp.
        SceneObject::keepAcrossLoads(&keeper);
        s.createObject("Lamp").tag = "old lamp";
    });
    scenes.add("Two", [](Scene& s) {
        s.createObject("Sound").tag = "new";
        s.createObject("Lamp").tag = "new lamp";
    });
    ASSERT_TRUE(engine.loadNow("One"));
    ASSERT_TRUE(engine.loadNow("Two"));
    ASSERT_NE(SceneObject::find("Sound"), nullptr);
    EXPECT_EQ(SceneObject::find("Sound")->tag, "kept");
    EXPECT_EQ(SceneObject::find("Lamp")->tag, "new lamp");
    // Renamed in its new scene, the survivor is found there under its new name only.
    SceneObject::find("Sound")->setName("Jingle");
    // With the survivor renamed, Two's own Sound, until now second in line, becomes the answer.
    EXPECT_EQ(SceneObject::find("Sound")->tag, "new");
    EXPECT_EQ(SceneObject::find("Jingle")->tag, "kept");
}

}  // namespace
}  // namespace hb
