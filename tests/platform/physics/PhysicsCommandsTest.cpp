/*
 * Runs short command scripts against a small level and checks both the exit code and the printed
 * report. SetUp loads the level anew for every test, and a script's commands then act on it in
 * order, each one seeing the state the earlier ones left. In the tallies each `expect` counts as a
 * pass or a failure, while an `approach` adds to them only when it fails. A script with a failure
 * returns 1, so two of the tests expect 1 and look for the reason in the output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "tools/ScriptFixture.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioRunner.h"

namespace hb {
namespace {

/// Opens the door the way the game's door button does.
class TestDoorSwitch : public Behaviour {
    HB_COMPONENT(TestDoorSwitch)
public:
    Ref<Animator> door;
    static void describe(TypeBuilder<TestDoorSwitch>& t) {
        // These names are the link to the text side: the level's JSON fills "door" with the object
        // main_door, and the script line `call "GameManager" Open` runs the handler.
        t.field("door", &TestDoorSwitch::door).handler("Open", &TestDoorSwitch::Open);
    }
    void Open() {
        door->setBool("is_door_open", true);
        door->setBool("is_door_close", false);
    }
};
// Registration lets the level name this type in its JSON.
HB_REGISTER(TestDoorSwitch);

// The Vault is walled in on purpose: the inner faces stand 1.1 m from its centre, so a player of
// radius 0.3 m has no room 1.5 m from that centre, not even in a corner, about 1.06 m along each
// axis. Carry1 has its collider on its child Mesh, and main_door its Animator above Knob, for the
// tests that look through the hierarchy.
constexpr const char* kRange = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "WallL", "position": [-5.6, 1.5, 3], "components": [{"type": "BoxCollider", "size": [10, 3, 0.2]}]},
  {"name": "WallR", "position": [5.6, 1.5, 3], "components": [{"type": "BoxCollider", "size": [10, 3, 0.2]}]},
  {"name": "main_door", "position": [-0.6, 0, 3],
   "components": [{"type": "BoxCollider", "center": [0.6, 1, 0], "size": [1.2, 2, 0.1]},
                  {"type": "Animator", "controller": "door"}],
   "children": [{"name": "Knob", "position": [1.0, 1.0, -0.1]}]},
  {"name": "GameManager", "components": [{"type": "TestDoorSwitch", "door": "main_door"}]},
  {"name": "Player", "tag": "Player", "position": [0, 0, -3],
   "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
                  {"type": "FirstPersonWalker"}],
   "children": [{"name": "MainCamera", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]}]},
  {"name": "Carry1", "position": [4, 0.5, -4], "children": [{"name": "Mesh", "components": [{"type": "BoxCollider"}]}]},
  {"name": "Vault", "position": [12, 0.5, 12], "components": [{"type": "BoxCollider"}]},
  {"name": "VaultN", "position": [12, 1.5, 13.2], "components": [{"type": "BoxCollider", "size": [3, 3, 0.2]}]},
  {"name": "VaultS", "position": [12, 1.5, 10.8], "components": [{"type": "BoxCollider", "size": [3, 3, 0.2]}]},
  {"name": "VaultE", "position": [13.2, 1.5, 12], "components": [{"type": "BoxCollider", "size": [0.2, 3, 3]}]},
  {"name": "VaultW", "position": [10.8, 1.5, 12], "components": [{"type": "BoxCollider", "size": [0.2, 3, 3]}]}
]})";

class PhysicsCommands : public test::ScriptFixture {
protected:
    void SetUp() override { useScene("Range", kRange); }
};

// The ray hits the collider on Mesh, yet both "Carry1" and "Carry1/Mesh" are accepted as the thing
// aimed at.
TEST_F(PhysicsCommands, aim_turns_the_players_centre_ray_onto_a_thing) {
    EXPECT_EQ(run(R"(aim "main_door"
expect aim "main_door"
aim-sky
expect aim none
aim-at 4 0.5 -4
expect aim "Carry1"
aim "Carry1"
expect aim "Carry1/Mesh"
)"), 0) << output;
    EXPECT_NE(output.find("4 passed, 0 failed"), std::string::npos) << output;
}

TEST_F(PhysicsCommands, approach_stands_the_player_in_sight_of_a_thing_or_says_why_not) {
    // An approach without a number uses 1.5 m, as the message for the Vault shows; the second one
    // asks for 1 m.
    EXPECT_EQ(run(R"(approach "Carry1"
expect aim "Carry1"
expect near "Player" "Carry1" 2.3
approach "main_door" 1
expect aim "main_door"
approach "Vault"
)"), 1);
    EXPECT_NE(output.find("no free spot 1.5 m from 'Vault' with a clear line of sight"), std::string::npos) << output;
    EXPECT_NE(output.find("3 passed, 1 failed"), std::string::npos) << output;
}

// Knob has no Animator and is answered by the one on main_door. The last line fails on purpose,
// since neither Carry1 nor anything above it has one.
TEST_F(PhysicsCommands, expect_animator_reads_the_objects_or_its_parents_animator) {
    EXPECT_EQ(run(R"(expect animator "main_door" is_door_open false
expect animator-state "main_door" == "Closed"
call "GameManager" Open
seconds 0.7
expect animator "main_door/Knob" is_door_open true
expect animator "main_door" is_door_close false
expect animator-state "main_door" == "Open"
expect animator "Carry1" is_door_open false
)"), 1);
    EXPECT_NE(output.find("'Carry1' has no Animator, nor has any object above it"), std::string::npos) << output;
    EXPECT_NE(output.find("5 passed, 1 failed"), std::string::npos) << output;
}

}  // namespace
}  // namespace hb
