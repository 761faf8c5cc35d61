#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace hb::test {
namespace {

// A level whose scene file the loader refuses, started from the level selection as a player does: the overlay
// goes, the screen says so and its buttons still work.
const char* const kScript = R"(load "Level Selection"
press "Button1"
expect active "Loading" true
# The load is tried as the next frame ends; the frame after takes the overlay down.
frames 2
expect scene == "Level Selection"
expect active "Loading" false
expect active "LoadFailed" true
expect text "LoadFailed" == "Level 1 could not be loaded: its files are damaged or missing."
# A second try fails the same way and nothing piles up.
press "Button1"
expect active "LoadFailed" false
frames 2
expect active "Loading" false
expect active "LoadFailed" true
press "Back"
frames 1
expect scene == "Main Menu"
)";

struct Damage {
    const char* name;
    const char* sceneText;  // what scene_1st.json holds; nullptr removes it
    const char* where;      // how the loader's message places the fault
};

const Damage kDamages[] = {
    {"Truncated", "{\"objects\": [{\"name\": \"Sun\"", "line 1, column 28"},
    {"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})", "/objects/0/components/0/type"},
    {"NumberPastADouble", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", "line 1, column"},
    {"Missing", nullptr, "cannot be read"},
};

class BrokenLevel : public ::testing::TestWithParam<Damage> {};

TEST_P(BrokenLevel, LeavesTheLevelSelectionWorkingAndSaysSo) {
    ContentTestFolder copy;
    copyShippedAssets(copy);
    if (GetParam().sceneText) copy.write("scenes/scene_1st.json", GetParam().sceneText);
    else std::filesystem::remove(copy.root() / "scenes" / "scene_1st.json");
    copy.write("broken.hbs", kScript);

    const GameRun run = runGame(copy.root(), "--headless --script '" + (copy.root() / "broken.hbs").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" passed, 0 failed"), std::string::npos) << run.output;
}

// Started with --level, the player reads the loader's own words on the terminal, not only "see the log".
TEST_P(BrokenLevel, StartedByLevelNamesTheFileAndThePlaceOnStderr) {
    ContentTestFolder copy;
    copyShippedAssets(copy);
    if (GetParam().sceneText) copy.write("scenes/scene_1st.json", GetParam().sceneText);
    else std::filesystem::remove(copy.root() / "scenes" / "scene_1st.json");

    const GameRun run = runGame(copy.root(), "--headless --level 1 --frames 1");
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the first scene could not be loaded: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene_1st.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(GetParam().where), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(LevelSelection, BrokenLevel, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb::test
