/*
 * Checks two behaviours in scenes made in code: a camera that keeps its distance from the player,
 * and a pointer that turns toward a target. Both do their work during frames, so each case moves
 * or changes objects by hand, runs frames() and then compares world positions and axes with values
 * worked out in the test.
 */
#include <glm/gtc/quaternion.hpp>

#include "NavigationFixture.h"
#include "approach/CameraFollow.h"
#include "approach/DirectionPointerScript.h"
#include "platform/core/SceneObject.h"

namespace hb {
namespace {

constexpr float kEps = 1e-4f;

void expectNear(const glm::vec3& found, const glm::vec3& expected) {
    EXPECT_NEAR(found.x, expected.x, kEps);
    EXPECT_NEAR(found.y, expected.y, kEps);
    EXPECT_NEAR(found.z, expected.z, kEps);
}

// The player starts at (1, 0, 2) and the camera at (1, 30, 2), so the offset measured at start is
// (0, 30, 0), far from the (100, 100, 100) written into the component.
class FollowTest : public test::NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        load([](Scene& s) {
            auto& player = s.createObject("Player");
            player.transform.setLocalPosition({1, 0, 2});
            auto& cam = s.createObject("MiniMapCamera");
            cam.transform.setLocalPosition({1, 30, 2});
            cam.transform.setLocalEulerDegrees({90, 0, 0});
            auto& follow = cam.addComponent<CameraFollow>();
            follow.player = &player;
            follow.offset = {100, 100, 100};  // a scene value: replaced before the first frame
        });
    }
    glm::vec3 camera() { return obj("MiniMapCamera").transform.position(); }
};

TEST_F(FollowTest, keeps_the_offset_measured_at_start_whatever_the_scene_wrote) {
    frames(1);
    EXPECT_EQ(obj("MiniMapCamera").component<CameraFollow>()->offset, glm::vec3(0, 30, 0));
    obj("Player").transform.setLocalPosition({-7, 1, 40});
    frames(1);
    expectNear(camera(), {-7, 31, 40});
}

TEST_F(FollowTest, moves_after_the_updates_of_the_same_frame) {
    // A behaviour that moves the player in its onFrame: the camera must catch up in that same frame.
    class Mover : public Behaviour {
        HB_COMPONENT(Mover)
    public:
        static void describe(TypeBuilder<Mover>&) {}
        void onFrame() override { transform().setLocalPosition(transform().localPosition() + glm::vec3(1.0f, 0.0f, 0.0f)); }
    };
    obj("Player").addComponent<Mover>();
    // A camera that moved before the Mover would trail by one step, a gap of 1 along x and far
    // beyond kEps.
    frames(3);
    expectNear(camera(), obj("Player").transform.position() + glm::vec3(0, 30, 0));
}

TEST_F(FollowTest, never_turns_with_the_player) {
    const glm::quat before = obj("MiniMapCamera").transform.rotation();
    obj("Player").transform.setLocalEulerDegrees({0, 135, 0});
    frames(2);
    const glm::quat after = obj("MiniMapCamera").transform.rotation();
    // The dot product of two unit quaternions is 1 when they hold the same rotation, so one number
    // compares the whole orientation.
    EXPECT_NEAR(glm::dot(before, after), 1.0f, kEps);
}

TEST_F(FollowTest, a_player_that_stops_or_goes_inactive_keeps_the_camera_at_its_last_offset) {
    frames(1);
    obj("Player").transform.setLocalPosition({5, 0, 5});
    frames(1);
    // The player is put away at (5, 0, 5). The camera must stay at (5, 30, 5) and not jump or
    // fail.
    obj("Player").setActive(false);
    frames(5);
    expectNear(camera(), {5, 30, 5});
}

class PointerTest : public test::NavigationTest {
protected:
    SceneObject* pointer = nullptr;
    SceneObject* target = nullptr;
    // The target is found but not given to the script here: each case assigns it itself, because
    // one of them first needs frames without a target.
    void SetUp() override {
        NavigationTest::SetUp();
        load([](Scene& s) {
            s.createObject("End Point").transform.setLocalPosition({10, 0, 10});
            auto& p = s.createObject("Pointer");
            p.transform.setLocalPosition({0, 2, 0});
            p.addComponent<DirectionPointerScript>();
        });
        pointer = &obj("Pointer");
        target = &obj("End Point");
    }
    DirectionPointerScript& script() { return *pointer->component<DirectionPointerScript>(); }
};

TEST_F(PointerTest, points_its_forward_axis_at_the_target_with_its_up_axis_toward_world_left) {
    script().target = target;
    // Table: target places, including straight up, where "left" is the only sane up.
    for (const glm::vec3 place : {glm::vec3(10, 0, 10), glm::vec3(-3, 2, 0), glm::vec3(0, 9, 0), glm::vec3(0, 2, -4)}) {
        target->transform.setLocalPosition(place);
        frames(1);
        // From the pointer at (0, 2, 0) the first place gives (10, -2, 10) divided by its length
        // 14.28, about (0.70, -0.14, 0.70).
        const glm::vec3 toTarget = glm::normalize(place - pointer->transform.position());
        expectNear(pointer->transform.forward(), toTarget);
        // Up is world left with its component along forward taken out.
        const glm::vec3 left(-1, 0, 0);
        // Subtracting the part along forward leaves a vector at right angles to it. For the first
        // place the dot product is about -0.70 and the result about (-0.51, -0.10, 0.49), before
        // it is normalized.
        const glm::vec3 leftAcross = left - glm::dot(left, toTarget) * toTarget;
        // The place (-3, 2, 0) lies exactly to the left, so nothing remains across forward.
        // Normalizing a zero vector would divide by zero, and only the forward axis is checked
        // there.
        if (glm::length(leftAcross) > 1e-3f) expectNear(pointer->transform.up(), glm::normalize(leftAcross));
    }
}

TEST_F(PointerTest, with_no_target_or_a_destroyed_one_it_keeps_its_last_orientation) {
    // A turn of 40 degrees differs from the default orientation, so a script that reset the
    // rotation would be noticed.
    pointer->transform.setLocalEulerDegrees({0, 40, 0});
    const glm::quat set = pointer->transform.rotation();
    frames(2);
    EXPECT_NEAR(glm::dot(pointer->transform.rotation(), set), 1.0f, kEps);

    script().target = target;
    frames(1);
    const glm::quat aimed = pointer->transform.rotation();
    // The script's target field still refers to this object when it is destroyed, and the frames
    // that follow must leave the pointer as it was aimed.
    SceneObject::destroy(target);
    frames(3);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(pointer->transform.rotation(), aimed)), 1.0f, kEps);
}

}  // namespace
}  // namespace hb
