/*
 * Holds rules that apply across the shipped scenes, whatever each one is for. The build list's
 * order is pinned first; the other tests walk that list and load each scene afresh. They check
 * that it loads, that its button bindings can be resolved and that it has its click sound.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/core/SceneObject.h"
#include "scenes/ShippedScenes.h"

namespace hb::test {
namespace {

TEST(ShippedBuildList, MenusThenTheEightLevelsInOrderThenTheFinale) {
    const std::vector<std::string> expected = {"Main Menu", "Level Selection", "Scene 1st", "Scene 2nd",
                                               "Scene 3rd", "Scene 4th", "Scene 5th", "Scene 6th",
                                               "Scene 7th", "Scene 8th", "The End"};
    std::vector<std::string> names;
    for (const auto& e : ShippedScenes::buildList()) names.push_back(e.name);
    // Comparing whole vectors pins count, spelling and order. Order matters because
    // ShippedScenes::load gives a scene its position in this list as its index.
    EXPECT_EQ(names, expected);
}

TEST(ShippedScenes, EverySceneInTheBuildListLoadsWithoutALoaderError) {
    for (const auto& e : ShippedScenes::buildList()) {
        std::string error;
        // The overload with an error text is used so that a loader failure is reported by scene
        // name and the loop goes on to the next one.
        auto scene = ShippedScenes::load(e.name, error);
        EXPECT_EQ(error, "") << e.name;
        EXPECT_FALSE(scene->objects().empty()) << e.name;
    }
}

// A binding is resolved when the button is pressed, so a typo in a path would only show in play.
TEST(ShippedScenes, EveryButtonBindingNamesAnObjectOfItsSceneAndAHandler) {
    for (const auto& e : ShippedScenes::buildList()) {
        auto scene = ShippedScenes::load(e.name);
        for (const auto& o : scene->objects()) {
            const auto onClick = fieldOf(*o, "Button", "onClick");
            if (!onClick) continue;
            for (const auto& binding : std::get<std::vector<std::string>>(*onClick)) {
                // The last colon splits the binding, so a path may hold colons itself: "A:B:Go"
                // means handler "Go" on "A:B".
                const auto colon = binding.rfind(':');
                ASSERT_NE(colon, std::string::npos) << e.name << ": " << o->path() << ": " << binding;
                EXPECT_NE(scene->findPath(binding.substr(0, colon)), nullptr)
                    << e.name << ": " << o->path() << " binds to a missing object: " << binding;
                // "MainMenu:" has its colon at 8 and a size of 9, so 9 < 9 fails and the empty
                // handler is reported.
                EXPECT_LT(colon + 1, binding.size()) << e.name << ": " << o->path() << ": no handler in " << binding;
            }
        }
    }
}

TEST(ShippedScenes, EverySceneHasTheClickSound) {
    for (const auto& e : ShippedScenes::buildList()) {
        auto scene = ShippedScenes::load(e.name);
        const auto sounds = objectsNamed(*scene, "ButtonSound");
        // Fatal, because front() below needs an element.
        ASSERT_EQ(sounds.size(), 1u) << e.name;
        const auto clip = fieldOf(*sounds.front(), "AudioSource", "clip");
        ASSERT_TRUE(clip) << e.name << ": ButtonSound has no AudioSource";
        EXPECT_EQ(std::get<std::string>(*clip), "click") << e.name;
    }
}

}  // namespace
}  // namespace hb::test
