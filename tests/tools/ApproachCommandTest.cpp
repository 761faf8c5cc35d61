#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tools/ScriptFixture.h"

namespace hb {
namespace {

// A room corner as the houses furnish it: the thing on a table, a wardrobe standing close beside the table on
// the side the player comes from.
constexpr const char* kCorner = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Table", "position": [0, 0.39, 0], "components": [{"type": "BoxCollider", "size": [1, 0.78, 0.6]}]},
  {"name": "Item", "position": [0, 0.83, 0], "components": [{"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}]},
  {"name": "Wardrobe", "position": [1.05, 1, 0], "components": [{"type": "BoxCollider", "size": [1.2, 2, 0.6]}]},
  {"name": "Player", "tag": "Player", "position": [10, 0, 0],
   "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
                  {"type": "FirstPersonWalker"}],
   "children": [{"name": "MainCamera", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]}]}
]})";

class ApproachCommand : public test::ScriptFixture {
protected:
    void SetUp() override { useScene("Corner", kCorner); }
};

TEST_F(ApproachCommand, stands_the_player_on_the_floor_not_on_the_wardrobe_beside_the_table) {
    // The script checks it is still in the corner; the stand is checked here.
    EXPECT_EQ(run("approach \"Item\" 1.0\nexpect scene == \"Corner\"\n"), 0) << output;
    const SceneObject* player = nullptr;
    for (const auto& o : engine.scene().objects())
        if (o->name() == "Player") player = o.get();
    ASSERT_NE(player, nullptr);
    EXPECT_LT(player->transform.position().y, 0.3f) << "stood at " << player->transform.position().x << " "
                                                    << player->transform.position().y << " " << player->transform.position().z;
}

}  // namespace
}  // namespace hb
