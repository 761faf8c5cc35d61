/*
 * Checks the menu, level selection and finale scenes as data: objects are loaded and their fields
 * read, but no button is pressed. Each test loads a scene through ShippedScenes, picks objects by
 * name or path and compares bindings, active flags or images with what the screens rely on.
 * Bindings are texts of the form object, colon, handler.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/SceneObject.h"
#include "scenes/ShippedScenes.h"

namespace hb::test {
namespace {

// An object without a Button or its onClick field gives an empty list, so it shows up as a
// mismatch against the expected binding rather than as a crash.
std::vector<std::string> bindings(const SceneObject& button) {
    const auto onClick = fieldOf(button, "Button", "onClick");
    return onClick ? std::get<std::vector<std::string>>(*onClick) : std::vector<std::string>{};
}

/// The one object of that name: the menus find their objects by name.
const SceneObject& only(const Scene& scene, const std::string& name) {
    const auto found = objectsNamed(scene, name);
    if (found.size() != 1)
        throw std::runtime_error(scene.name() + " has " + std::to_string(found.size()) + " objects named " + name);
    return *found.front();
}

struct Bound {
    const char* button;
    const char* binding;
};

TEST(MainMenuScene, EachButtonCallsItsHandlerOnTheMenuObject) {
    auto scene = ShippedScenes::load("Main Menu");
    // The result is dropped on purpose of the check alone: the bindings below name this object, so
    // there must be exactly one.
    only(*scene, "MainMenu");
    const Bound table[] = {{"playbutton", "MainMenu:playbutton"}, {"Ratebutton", "MainMenu:Ratebutton"},
                           {"Morebutton", "MainMenu:Morebutton"}, {"Crosspromo", "MainMenu:Crosspromo"},
                           {"Exitbutton", "MainMenu:Exitbutton"}, {"ExitPanel/Yessbutton", "MainMenu:Yessbutton"},
                           {"ExitPanel/Nobutton", "MainMenu:Nobutton"}};
    for (const auto& row : table) {
        // Looked up by path, since two of the buttons are given as children of ExitPanel.
        const SceneObject* b = findObject(*scene, row.button);
        ASSERT_NE(b, nullptr) << row.button;
        // The whole list is compared, so a second binding on the button fails just as a wrong one
        // does.
        EXPECT_EQ(bindings(*b), std::vector<std::string>{row.binding}) << row.button;
    }
}

TEST(MainMenuScene, TheExitConfirmationStartsHidden) {
    auto scene = ShippedScenes::load("Main Menu");
    EXPECT_FALSE(only(*scene, "ExitPanel").activeSelf());
}

TEST(LevelSelectionScene, EachLevelButtonCallsItsOwnHandler) {
    auto scene = ShippedScenes::load("Level Selection");
    // For n = 3 the object is "Button3" and its single binding "LevelSelection:Button3".
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "Button" + std::to_string(n);
        EXPECT_EQ(bindings(only(*scene, name)), std::vector<std::string>{"LevelSelection:" + name});
    }
    EXPECT_EQ(bindings(only(*scene, "Back")), std::vector<std::string>{"LevelSelection:Back"});
}

// The screen hides a lock by disabling the image on the first child of the object named after the level.
TEST(LevelSelectionScene, LevelsTwoToEightHaveALockImageOnTheirFirstChildAndLevelOneNone) {
    auto scene = ShippedScenes::load("Level Selection");
    // No object may carry the name "1" at all, whether or not it has an image.
    EXPECT_TRUE(objectsNamed(*scene, "1").empty());
    for (int n = 2; n <= 8; ++n) {
        const auto locks = objectsNamed(*scene, std::to_string(n));
        ASSERT_EQ(locks.size(), 1u) << n;
        const SceneObject* icon = locks.front()->child(0);
        ASSERT_NE(icon, nullptr) << n;
        const auto sprite = fieldOf(*icon, "Image", "sprite");
        ASSERT_TRUE(sprite) << n;
        EXPECT_EQ(std::get<std::string>(*sprite), "Lock") << n;
        // A press on a locked level still reaches its button (and clicks).
        EXPECT_FALSE(std::get<bool>(*fieldOf(*icon, "Image", "raycastTarget"))) << n;
    }
}

TEST(LevelSelectionScene, TheLoadingOverlayStartsHiddenAboveEverything) {
    auto scene = ShippedScenes::load("Level Selection");
    // Kept as a pointer because the last check compares identity, not name.
    const SceneObject* loading = &only(*scene, "Loading");
    EXPECT_FALSE(loading->activeSelf());
    ASSERT_NE(loading->parent(), nullptr);
    // Being the last child is what counts as above everything here; a sibling added after it fails
    // the test.
    EXPECT_EQ(loading->parent()->children().back(), loading);
}

TEST(FinaleScene, ShowsTheScoreAndLeadsBackToTheMenu) {
    auto scene = ShippedScenes::load("The End");
    only(*scene, "Finale");
    // Only the presence of the text field is checked, not what it says.
    EXPECT_TRUE(fieldOf(only(*scene, "ScoreText"), "Text", "text"));
    EXPECT_EQ(bindings(only(*scene, "Back")), std::vector<std::string>{"Finale:Back"});
}

}  // namespace
}  // namespace hb::test
