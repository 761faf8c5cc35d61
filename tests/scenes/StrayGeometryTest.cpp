#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace hb::test {
namespace {

using nlohmann::json;

struct StrayCase {
    const char* name;
    std::function<void(json& scene)> edit;  // on the first level's scene file
    const char* arguments;
    int exitCode;
    const char* output;  // a part of what the game prints
};

json probe(double x, double y, double z, double size) {
    json box = {{"type", "BoxCollider"}, {"size", {size, 1.0, size}}};
    return {{"name", "Probe"}, {"position", {x, y, z}}, {"components", json::array({box})}};
}

// One odd static collider in the first level: far off or huge, it is cut out of the navmesh and the level is still
// won; past any sane world it is refused by name; nothing ever crashes the game.
const StrayCase kCases[] = {
    {"ExactProbe",
     [](json& s) {
         s["objects"].push_back(json::parse(
             R"({"name":"Probe","position":[0,0,1e6],"components":[{"type":"BoxCollider","size":[1,1,1]}]})"));
     },
     "--headless --autoplay 1", 0, "autoplay: level 1 won in"},
    {"ProbeAKilometreOff", [](json& s) { s["objects"].push_back(probe(0, 0, 1e3, 1)); }, "--headless --autoplay 1", 0,
     "autoplay: level 1 won in"},
    {"ProbeAHundredKilometresOff", [](json& s) { s["objects"].push_back(probe(-1e5, 0, 0, 1)); },
     "--headless --autoplay 1", 0, "autoplay: level 1 won in"},
    {"HugeSlabFarBelow", [](json& s) { s["objects"].push_back(probe(0, -500, 0, 1e6)); }, "--headless --autoplay 1",
     0, "autoplay: level 1 won in"},
    {"ZeroScaleOnEveryRoot",
     [](json& s) {
         for (auto& o : s["objects"]) o["scale"] = 0;
     },
     "--headless --level 1 --frames 120", 0, "ran 120 headless frames"},
    {"ProbePastAnyWorld", [](json& s) { s["objects"].push_back(probe(0, 0, 1e8, 1)); },
     "--headless --level 1 --frames 2 --verbose", 1, "'Probe' lies 1e+08 m out; a level fits within"},
    {"SlabPastAnyWorld", [](json& s) { s["objects"].push_back(probe(0, -500, 0, 1e8)); },
     "--headless --level 1 --frames 2 --verbose", 1, "the BoxCollider of 'Probe' reaches"},
};

class StrayGeometry : public ::testing::TestWithParam<StrayCase> {};

TEST_P(StrayGeometry, NeverCrashesAndKeepsTheLevelWinnable) {
    ContentTestFolder copy;
    copyShippedAssets(copy);
    json scene = readScene(copy, "scene_1st.json");
    GetParam().edit(scene);
    copy.write("scenes/scene_1st.json", scene.dump());

    const GameRun run = runGame(copy.root(), GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    EXPECT_NE(run.output.find(GetParam().output), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(FirstLevel, StrayGeometry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb::test
