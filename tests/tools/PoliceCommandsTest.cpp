/*
 * Runs scenario scripts against a small yard scene to check the place-ahead command, which moves
 * an object in front of another one. The fixture loads the yard with the headless systems, each
 * test passes a script to run(), and the asserts read the exit code and the printed summary. One
 * test follows the command through to the police man's detection of the player; the other feeds it
 * targets and arguments it has to refuse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "tools/ScriptFixture.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioRunner.h"

namespace hb {
namespace {

// A yard as a level file lays the police man out: fields bound by name, the ray a child looking ahead.
constexpr const char* kYard = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Police Sound", "components": [{"type": "AudioSource", "clip": "siren", "loop": true}]},
  {"name": "FailedPanel", "active": false},
  {"name": "CompletePanel", "active": false},
  {"name": "Player", "tag": "Player", "position": [10, 0, -10],
   "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
                  {"type": "FirstPersonWalker"}]},
  {"name": "PolicePath", "children": [{"name": "PathPoint1", "position": [-6, 0, 6]},
                                      {"name": "PathPoint2", "position": [6, 0, 6]}]},
  {"name": "PoliceMan", "rotation": [0, 90, 0],
   "components": [{"type": "NavMeshAgent", "speed": 0.8},
                  {"type": "Animator", "controller": "character"},
                  {"type": "pathFollower", "player": "Player", "path": ["PolicePath/PathPoint1", "PolicePath/PathPoint2"],
                   "levelFailed": "FailedPanel", "CompletePanel": "CompletePanel", "enabled": false}],
   "children": [{"name": "PoliceRay1", "position": [0, 1.55, 0.25],
                 "components": [{"type": "RaycastGroup", "distance": 8, "mpth": "PoliceMan"}]}]},
  {"name": "Lamp", "rotation": [90, 0, 0]}
]})";

class PoliceCommands : public test::ScriptFixture {
protected:
    // useScene defaults to installing the headless system set, so a frames line also steps those
    // systems, not just the components.
    void SetUp() override { useScene("Yard", kYard); }
};

TEST_F(PoliceCommands, place_ahead_stands_the_player_in_the_rays_sight_whichever_way_he_faces) {
    EXPECT_EQ(run(R"(expect log "Name : PoliceRay1"
place-ahead "Player" "PoliceRay1" 5
expect position "Player" 5.25 0 0 0.01
frames 1
expect field "PoliceMan" is_player_detected == true
expect log "Player Detected"
set-field "PoliceMan" is_player_detected false
turn "PoliceMan" 180 0
frames 1
expect field "PoliceMan" is_player_detected == false
place-ahead "Player" "PoliceRay1" 3
frames 1
expect field "PoliceMan" is_player_detected == true
)"), 0) << output;
    // Only expect lines add to the passed count; the place-ahead, turn, set-field and frames lines
    // succeed silently.
    EXPECT_NE(output.find("6 passed, 0 failed"), std::string::npos) << output;
}

// A refused command counts as a failure although it is no expect line, and the script carries on,
// so three bad lines give three failures but one exit code of 1. The lamp is pitched 90 degrees,
// which leaves no level direction to place along.
TEST_F(PoliceCommands, place_ahead_refuses_what_it_cannot_do) {
    EXPECT_EQ(run(R"(place-ahead "Player" "Lamp" 2
place-ahead "Player" "Nobody" 2
place-ahead "Player" "PoliceRay1" far
)"), 1);
    EXPECT_NE(output.find("'Lamp' looks straight up or down"), std::string::npos) << output;
    EXPECT_NE(output.find("Nobody"), std::string::npos) << output;
    EXPECT_NE(output.find("usage: place-ahead"), std::string::npos) << output;
    EXPECT_NE(output.find("0 passed, 3 failed"), std::string::npos) << output;
}

}  // namespace
}  // namespace hb
