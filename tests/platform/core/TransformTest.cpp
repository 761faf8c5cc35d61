/*
 * Checks the transform tree through world-space results: values composed from the parents, angles
 * read back, and directions as a camera projects them. Objects are built in an engine's scene
 * without running a frame, so world values have to be right as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"

namespace hb {
namespace {

TEST(Transform, world_values_follow_the_parents) {
    Engine engine;
    auto& parent = engine.scene().createObject("Parent");
    parent.transform.setLocalPosition({10.0f, 0.0f, 0.0f});
    parent.transform.setLocalEulerDegrees({0.0f, 90.0f, 0.0f});
    parent.transform.setLocalScale(glm::vec3(2.0f));
    auto& child = engine.scene().createObject("Child", &parent);
    child.transform.setLocalPosition({0.0f, 0.0f, 1.0f});
    // Yaw 90 turns +Z onto +X; the parent's scale doubles the offset.
    const glm::vec3 p = child.transform.position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Sets a world position, so the local one must be solved back through the parent. The world
    // offset (0, 0, -4) becomes local (2, 0, 0) once the yaw of 90 and the scale of 2 are undone.
    child.transform.setPosition({10.0f, 0.0f, -4.0f});
    EXPECT_NEAR(child.transform.position().z, -4.0f, 1e-4f);
    EXPECT_NEAR(child.transform.lossyScale().x, 2.0f, 1e-6f);
}

TEST(Transform, world_values_follow_every_later_change_up_the_tree) {
    Engine engine;
    auto& room = engine.scene().createObject("Room");
    auto& shelf = engine.scene().createObject("Shelf", &room);
    auto& cup = engine.scene().createObject("Cup", &shelf);
    cup.transform.setLocalPosition({1.0f, 0.0f, 0.0f});
    // Reads the world position after every change, so a value kept from the previous read would
    // show up as a mismatch.
    const auto expectAt = [&](glm::vec3 p, const char* after) {
        const glm::vec3 at = cup.transform.position();
        EXPECT_NEAR(glm::distance(at, p), 0.0f, 1e-4f) << after << ": at " << at.x << " " << at.y << " " << at.z;
    };
    expectAt({1, 0, 0}, "built");
    room.transform.setLocalPosition({0.0f, 0.0f, 5.0f});
    expectAt({1, 0, 5}, "the grandparent moved");
    shelf.transform.setLocalEulerDegrees({0.0f, 90.0f, 0.0f});
    // The shelf's yaw takes the cup's local (1, 0, 0) to (0, 0, -1), and the room adds 5 on z,
    // which gives 4.
    expectAt({0, 0, 4}, "the parent turned");
    EXPECT_NEAR(glm::dot(cup.transform.forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    room.transform.setLocalScale(glm::vec3(2.0f));
    // The room's scale doubles that offset to -2 but leaves the room's own position alone: 5 - 2 =
    // 3.
    expectAt({0, 0, 3}, "the grandparent grew");
    // The cup keeps its local values when it changes parent. Without the shelf's turn, (1, 0, 0)
    // doubled plus the room's (0, 0, 5) is (2, 0, 5).
    cup.setParent(&room);
    expectAt({2, 0, 5}, "moved to the room");
    EXPECT_NEAR(glm::dot(cup.transform.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
}

TEST(Transform, euler_degrees_read_back) {
    Engine engine;
    auto& o = engine.scene().createObject("O");
    // Yaw goes past 90 both ways, so the angles must come back as they were set, not as another
    // triple that gives the same turn.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 0}, {-20, -135, 10}, {80, 170, -5}};
    for (const auto& e : cases) {
        o.transform.setLocalEulerDegrees(e);
        const glm::vec3 back = o.transform.localEulerDegrees();
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
}

TEST(Transform, right_is_what_a_camera_shows_on_the_right_and_look_at_aims_forward) {
    Engine engine;
    auto& eye = engine.scene().createObject("Eye");
    Camera& cam = eye.addComponent<Camera>();
    eye.transform.setLocalPosition({1.0f, 2.0f, 3.0f});
    for (const glm::vec3 target : {glm::vec3(1, 2, 10), glm::vec3(-5, 0, 3), glm::vec3(4, 6, -2)}) {
        eye.transform.lookAt(target);
        const glm::vec3 ahead = glm::normalize(target - eye.transform.position());
        EXPECT_NEAR(glm::dot(eye.transform.forward(), ahead), 1.0f, 1e-4f);
        // A point five units ahead and one to the right must land in the right half, in front of
        // the camera. Staying within a pixel of mid-height shows that lookAt adds no roll, even
        // for targets above, below or behind the starting view.
        const glm::vec3 onScreen = cam.worldToScreen(eye.transform.position() + eye.transform.forward() * 5.0f +
                                                          eye.transform.right());
        EXPECT_GT(onScreen.x, Screen::width / 2.0f);
        EXPECT_NEAR(onScreen.y, Screen::height / 2.0f, 1.0f);
        EXPECT_GT(onScreen.z, 0.0f);
    }
}

}  // namespace
}  // namespace hb
