/*
 * Loads each shipped level and checks its data without running a frame: that the objects, tags,
 * colliders, button handlers and starting states are in place. The tables at the top list what is
 * expected, and the parameterised tests walk them over a scene that SetUp loads afresh for each
 * test. Lookups go through helpers that throw on a missing object or field, so a gap fails the
 * test with its name instead of passing unnoticed. A last, unparameterised test loads the levels
 * in turn and compares them with one another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/SceneObject.h"
#include "scenes/ShippedScenes.h"

namespace hb::test {
namespace {

struct LevelCase {
    std::string scene;
    int number;
    // Decides whether a level must have the "SellPoint" door or must have nothing with that tag.
    bool ordinary;  // run by GameManager: the sell-point door, the door hint and Next1Button
};

// Keep these in playing order: the countdown test compares each level with the row before it.
const LevelCase kLevels[] = {{"Scene 1st", 1, true}, {"Scene 2nd", 2, true}, {"Scene 3rd", 3, false},
                             {"Scene 4th", 4, true}, {"Scene 5th", 5, true}, {"Scene 6th", 6, true},
                             {"Scene 7th", 7, false}, {"Scene 8th", 8, true}};

// Objects the game finds by name or a field refers to, with the tag each must carry.
struct Named {
    // A bare name or a path such as "Player/MainCamera"; the uniqueness check uses only the
    // object's own name, the last part.
    const char* path;
    const char* tag;
};

const Named kNamed[] = {
    {"GameManager", "Untagged"}, {"Player", "Player"}, {"Player/MainCamera", "MainCamera"}, {"Car", "Player"},
    {"Car/RCCCamera", "MainCamera"}, {"End Point", "Untagged"}, {"Slider", "Untagged"}, {"Parking", "Untagged"},
    {"MiniMapCircle", "Untagged"}, {"Canvas", "Untagged"}, {"CF2-Canvas", "Untagged"}, {"RCCCanvas", "Untagged"},
    {"PoliceMan", "Untagged"}, {"PoliceRay1", "Untagged"}, {"PathPoint1", "Untagged"},
    {"ButtonSound", "Untagged"}, {"Police Sound", "Untagged"}, {"Sound", "Untagged"},
    {"DoorOpenSound", "Untagged"}, {"DoorCloseSound", "Untagged"}, {"PickSound", "Untagged"}, {"Laugh", "Untagged"},
    {"Cry", "Untagged"}, {"Hooter", "Untagged"}, {"Thumb", "Untagged"}, {"Thumb1", "Untagged"},
    {"PanelImage", "Untagged"}, {"counttext1", "Untagged"}, {"counttext2", "Untagged"}, {"CrossHair", "Untagged"},
    {"DoorButton", "Untagged"}, {"PickItemsButton", "Untagged"}, {"PickHandButton", "Untagged"},
    {"DropHandButton", "Untagged"}, {"ItemSlot", "Untagged"}, {"FruitText", "Untagged"}, {"BookText", "Untagged"},
    {"StatueText", "Untagged"}, {"PhoneText", "Untagged"}, {"Image1", "Untagged"}, {"Image2", "Untagged"},
    {"Image3", "Untagged"}, {"Image4", "Untagged"}, {"ScoreText", "Untagged"}, {"CountText", "Untagged"},
    {"DisplayTime", "Untagged"}, {"ScoreText1", "Untagged"}, {"ScoreImage", "Untagged"}, {"SellPanel", "Untagged"},
    {"Image222", "Untagged"}, {"FruitPanel", "Untagged"}, {"BookPanel", "Untagged"}, {"StatuePanel", "Untagged"},
    {"PhonePanel", "Untagged"}, {"Button1", "Untagged"}, {"Button2", "Untagged"}, {"Button3", "Untagged"},
    {"CompletePanel", "Untagged"}, {"FailedPanel", "Untagged"}, {"PausePanel", "Untagged"},
    {"CaughtPanel", "Untagged"}, {"PanelCamera", "Untagged"}, {"CashParticle", "Untagged"},
    {"Our 1st Item", "Our 1st Item"}, {"Our 2nd Item", "Our 2nd Item"}, {"Our 3rd Item", "Our 3rd Item"},
    {"Our 4th Item", "Our 4th Item"}, {"End Point1", "End Point1"}, {"MainGate", "MainGate"},
    {"main_door", "main_door"},
};

// Each key is both the name of the door object and the tag that the door and its collider must
// carry.
const char* const kDoorKeys[] = {"MainGate",  "main_door", "door2",     "door3",     "door4",     "door5",
                                 "door6",     "door7",     "door8",     "door9",     "top_door1", "top_door2",
                                 "top_door3", "top_door4", "top_door5", "top_door6"};

struct Bound {
    // A path is needed where several parents have a button of the same name: "Retry" stands under
    // PausePanel, CompletePanel, FailedPanel and CaughtPanel.
    const char* button;
    const char* handler;  // on "GameManager"
};

const Bound kBindings[] = {
    {"DoorButton", "DoorOpenClose"},        {"PickItemsButton", "PickItems"},
    {"PickHandButton", "PickButton"},       {"DropHandButton", "DropButton"},
    {"Canvas/PauseButton", "PauseButton"},  {"RCCCanvas/PauseButton", "PauseButton"},
    {"PausePanel/Resume", "Resume"},        {"PausePanel/Retry", "Retry"},
    {"PausePanel/MainButton", "MainButton"}, {"CompletePanel/NextButton", "NextButton"},
    {"CompletePanel/Next1Button", "Next1Button"}, {"CompletePanel/Retry", "Retry"},
    {"CompletePanel/MainButton", "MainButton"}, {"FailedPanel/Retry", "Retry"},
    {"FailedPanel/Retry1", "Retry1"},       {"FailedPanel/MainButton", "MainButton"},
    {"CaughtPanel/Retry", "Retry"},         {"CaughtPanel/MainButton", "MainButton"},
    {"FruitPanelButton", "FruitPanelButton"}, {"BooksPanelButton", "BooksPanelButton"},
    {"StatuePanelButton", "StatuePanelButton"}, {"PhonePanelButton", "PhonePanelButton"},
};

// Reads a component field as T. A missing field throws with the object's path, and std::get throws
// if the stored type is not T, so T must match exactly: a float field can't be read as int.
template <class T>
T field(const SceneObject& o, const std::string& type, const std::string& name) {
    const auto v = fieldOf(o, type, name);
    if (!v) throw std::runtime_error(o.path() + " has no " + type + "." + name);
    return std::get<T>(*v);
}

/// The object carrying the collider a ray would hit: the object's own, else its first descendant's.
const SceneObject* colliderObject(const SceneObject& o) {
    // The object's own collider wins over those below it; otherwise the children are searched
    // depth first, in order, and null means there is none in the whole subtree.
    if (componentOf(o, "BoxCollider")) return &o;
    for (const SceneObject* c : o.children())
        if (const SceneObject* hit = colliderObject(*c)) return hit;
    return nullptr;
}

// Searches at any depth but does not test the name of the object it starts from.
bool hasDescendant(const SceneObject& o, const std::string& name) {
    for (const SceneObject* c : o.children())
        if (c->name() == name || hasDescendant(*c, name)) return true;
    return false;
}

class LevelObjects : public testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override { scene_ = ShippedScenes::load(GetParam().scene); }
    const SceneObject& need(const std::string& path) const {
        const SceneObject* o = findObject(*scene_, path);
        // ASSERT macros can't be used in a function that returns a value, so a missing object is
        // reported by an exception, which ends the test as a failure.
        if (!o) throw std::runtime_error(GetParam().scene + " has no '" + path + "'");
        return *o;
    }
    std::unique_ptr<Scene> scene_;
};

TEST_P(LevelObjects, NamedObjectsExistOnceWithTheirTags) {
    for (const auto& row : kNamed) {
        const SceneObject* o = findObject(*scene_, row.path);
        ASSERT_NE(o, nullptr) << row.path;
        EXPECT_EQ(o->tag, row.tag) << row.path;
        // A lookup by name takes the first match; a second object of that name would shadow or be shadowed.
        EXPECT_EQ(objectsNamed(*scene_, o->name()).size(), 1u) << row.path;
    }
}

TEST_P(LevelObjects, EveryDoorKeyHasAnAnimatedDoorWhoseColliderCarriesTheKey) {
    std::vector<std::string> keys(std::begin(kDoorKeys), std::end(kDoorKeys));
    // The three tests that follow this key apart: here the ordinary levels must have the door,
    // while the other levels are not asked for it.
    if (GetParam().ordinary) keys.push_back("SellPoint");
    for (const auto& key : keys) {
        const auto doors = objectsNamed(*scene_, key);
        ASSERT_EQ(doors.size(), 1u) << key;
        const SceneObject& door = *doors.front();
        EXPECT_EQ(door.tag, key);
        EXPECT_EQ(field<std::string>(door, "Animator", "controller"), "door") << key;
        // The collider may sit on the door itself or on a descendant such as its leaf. The key is
        // checked on that object too, because it is the one a ray would hit.
        const SceneObject* leaf = colliderObject(door);
        ASSERT_NE(leaf, nullptr) << key;
        EXPECT_EQ(leaf->tag, key);
        EXPECT_FALSE(field<bool>(*leaf, "BoxCollider", "isTrigger")) << key;
    }
}

TEST_P(LevelObjects, TheSellPointDoorStandsOnlyInTheOrdinaryLevels) {
    bool tagged = false;
    // Goes through all objects by tag rather than by name, so a differently named object tagged
    // "SellPoint" counts as well.
    for (const auto& o : scene_->objects()) tagged = tagged || o->tag == "SellPoint";
    EXPECT_EQ(tagged, GetParam().ordinary);
}

TEST_P(LevelObjects, LootAndTheHandOverPointCarryTheirCollidersOnTheTaggedObject) {
    for (const char* key : {"Our 1st Item", "Our 2nd Item", "Our 3rd Item", "Our 4th Item", "End Point1"}) {
        const SceneObject& o = need(key);
        // Comparing addresses demands the collider on the object itself; one on a child, which is
        // fine for doors, fails here.
        EXPECT_EQ(colliderObject(o), &o) << key;
        EXPECT_TRUE(o.activeSelf()) << key;
    }
}

TEST_P(LevelObjects, TwoToFourCarryablesTaggedMyBoxEachWithItsPicture) {
    // Counts up from 1 and stops at the first gap: with Carry1, Carry2 and Carry4 the count is 2,
    // and Carry4 is not looked at.
    int count = 0;
    while (findObject(*scene_, "Carry" + std::to_string(count + 1))) ++count;
    EXPECT_GE(count, 2);
    EXPECT_LE(count, 4);
    for (int i = 1; i <= count; ++i) {
        const SceneObject& c = need("Carry" + std::to_string(i));
        EXPECT_EQ(c.tag, "MyBox");
        EXPECT_EQ(colliderObject(c), &c);
        EXPECT_FALSE(field<std::string>(c, "Image", "sprite").empty()) << c.name();
    }
}

TEST_P(LevelObjects, TheParkingZoneIsATriggerWithABarFromZeroToFive) {
    const SceneObject& zone = need("End Point");
    EXPECT_TRUE(field<bool>(zone, "BoxCollider", "isTrigger"));
    const SceneObject& bar = need("Slider");
    EXPECT_EQ(field<float>(bar, "Slider", "minValue"), 0.0f);
    EXPECT_EQ(field<float>(bar, "Slider", "maxValue"), 5.0f);
    // The bar has to start empty, at the low end of its range.
    EXPECT_EQ(field<float>(bar, "Slider", "value"), 0.0f);
    EXPECT_FALSE(componentOf(need("Parking"), "Text")->enabled);
    EXPECT_TRUE(componentOf(need("MiniMapCircle"), "SpriteRenderer"));
}

// The walker stands ready, its camera behind the car's: the first active "MainCamera" is the view.
TEST_P(LevelObjects, TheLevelOpensInTheDrivingPhase) {
    EXPECT_TRUE(componentOf(need("RCCCanvas"), "Canvas")->enabled);
    for (const char* hidden : {"Canvas", "CF2-Canvas"}) {
        const SceneObject& o = need(hidden);
        // The object stays active and only its Canvas component is off, so the two are checked
        // separately.
        EXPECT_TRUE(o.activeSelf()) << hidden;
        EXPECT_FALSE(componentOf(o, "Canvas")->enabled) << hidden;
    }
    const SceneObject& carCamera = need("Car/RCCCamera");
    const SceneObject& walkerCamera = need("Player/MainCamera");
    // The smaller id stands for the earlier object, which puts the car's camera ahead of the
    // walker's in the search for the view.
    EXPECT_LT(carCamera.id(), walkerCamera.id());
    EXPECT_TRUE(componentOf(need("Player"), "FirstPersonWalker"));
    EXPECT_TRUE(componentOf(need("Car"), "CarController"));
}

TEST_P(LevelObjects, ButtonsCallTheLevelManagersHandlers) {
    for (const auto& row : kBindings) {
        const SceneObject* b = findObject(*scene_, row.button);
        ASSERT_NE(b, nullptr) << row.button;
        // The whole list is compared, so order and length count: the manager's handler comes
        // first, and an extra or repeated call fails.
        std::vector<std::string> expected{std::string("GameManager:") + row.handler};
        // Leaving a level for the menu also shows a loaded interstitial.
        if (std::string_view(row.handler) == "MainButton") expected.push_back("Ads/adInitialize:ShowInterstitial");
        EXPECT_EQ(field<std::vector<std::string>>(*b, "Button", "onClick"), expected) << row.button;
    }
    // These buttons must start out not interactable, whatever handler they carry.
    for (const char* idle : {"DoorButton", "PickItemsButton", "PickHandButton", "DropHandButton", "Button1",
                             "Button2", "Button3"})
        EXPECT_FALSE(field<bool>(need(idle), "Button", "interactable")) << idle;
}

TEST_P(LevelObjects, OnlyTheirOwnLevelManagerButtonsCanBePressed) {
    const int n = GetParam().number;
    // Only level 3 shows this button. The ordinary flag would not do here, since level 7 is not
    // ordinary either and must keep it hidden.
    EXPECT_EQ(need("FailedPanel/Retry1").activeSelf(), n == 3);
    // Next1Button does what NextButton does: the panel shows one way on, so it stays hidden in every level.
    EXPECT_FALSE(need("CompletePanel/Next1Button").activeSelf());
}

TEST_P(LevelObjects, ThePoliceManWalksAPathAndLooksAlongOneToThreeRays) {
    const SceneObject& police = need("PoliceMan");
    EXPECT_TRUE(componentOf(police, "NavMeshAgent"));
    EXPECT_EQ(field<std::string>(police, "Animator", "controller"), "character");
    // The limbs may hang at any depth under the police man, so the search is not limited to his
    // direct children.
    for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"}) EXPECT_TRUE(hasDescendant(police, limb)) << limb;
    // Rays and path points are both counted from 1 up to the first missing number, so their
    // numbering must have no gaps.
    int rays = 0;
    while (findObject(*scene_, "PoliceRay" + std::to_string(rays + 1))) ++rays;
    EXPECT_GE(rays, 1);
    EXPECT_LE(rays, 3);
    int points = 0;
    while (findObject(*scene_, "PathPoint" + std::to_string(points + 1))) ++points;
    EXPECT_GE(points, 3);
}

TEST_P(LevelObjects, FootprintsStartDark) {
    const SceneObject& prints = need("Footprints");
    // Without this check an empty parent would let the loop below pass without testing anything.
    ASSERT_FALSE(prints.children().empty());
    for (const SceneObject* f : prints.children()) {
        const Component* sprite = componentOf(*f, "SpriteRenderer");
        ASSERT_NE(sprite, nullptr) << f->name();
        EXPECT_FALSE(sprite->enabled) << f->name();
    }
}

// Names the cases Level1 to Level8; the numbers must differ, as gtest refuses duplicate test
// names.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelObjects, testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.number); });

// Each level is its own house: its doors stand elsewhere, and its countdown starts lower than the level before.
TEST(LevelScenes, EveryLevelHasItsOwnDoorPlanAndATighterCountdown) {
    // A plan is the x, y and z of the 16 doors in key order, 48 floats. They are compared exactly,
    // so two levels clash only if every door stands at the same place.
    std::set<std::vector<float>> plans;
    // 1 << 30 is about 1.07 billion, a start value high enough for the first level to pass the
    // comparison.
    int previousStart = 1 << 30;
    for (const auto& level : kLevels) {
        auto scene = ShippedScenes::load(level.scene);
        std::vector<float> plan;
        for (const char* key : kDoorKeys) {
            const SceneObject* door = findObject(*scene, key);
            ASSERT_NE(door, nullptr) << level.scene << ": " << key;
            const auto p = door->transform.position();
            plan.insert(plan.end(), {p.x, p.y, p.z});
        }
        // insert returns false in second when an equal plan is already in the set.
        EXPECT_TRUE(plans.insert(plan).second) << level.scene << " repeats another level's doors";
        const SceneObject* display = findObject(*scene, "DisplayTime");
        ASSERT_NE(display, nullptr);
        // Takes the number at the start of the text and throws if the text doesn't begin with one.
        const int start = std::stoi(field<std::string>(*display, "Text", "text"));
        // Strictly lower: a level with the same start as the one before fails.
        EXPECT_LT(start, previousStart) << level.scene;
        previousStart = start;
    }
}

}  // namespace
}  // namespace hb::test
