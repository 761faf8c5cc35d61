/*
 * Casts rays into small levels of box, capsule and mesh colliders and checks which one is
 * reported, how far off it is and what the record holds after a miss. The query is reached in two
 * ways: PhysicsWorld::raycast returns the hit, while Physics::raycast fills a caller's record and
 * returns whether anything was hit. GoogleTest builds a new fixture for each test, so the engine
 * and its colliders start afresh, but the trigger switch in Physics outlives a test and must be
 * put back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/core/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace hb::test {
namespace {

using Raycasts = PhysicsFixture;

// Starts at z = 0 and runs along +z at a height of 1 m, so the distance to a box's near face
// equals that face's z: a box centred at z = 4 and 2 m deep is hit at 4 - 1 = 3.
const Ray kForward{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

TEST_F(Raycasts, nearest_collider_wins_whatever_the_creation_order) {
    // The farther box is made first, so a cast that took colliders in creation order would report
    // 7 m instead of 3.
    box("Far", {0.0f, 1.0f, 8.0f}, {2.0f, 2.0f, 2.0f}).tag = "Wall";
    box("Near", {0.0f, 1.0f, 4.0f}, {2.0f, 2.0f, 2.0f}).tag = "Door";
    const RaycastHit hit = world->raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.name, "Near");
    EXPECT_EQ(hit.tag, "Door");
    EXPECT_EQ(hit.object->name(), "Near");
    EXPECT_EQ(&hit.collider->object(), hit.object);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

struct LengthCase {
    float maxDistance;
    bool hits;
};
class RayLength : public PhysicsFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(RayLength, reaches_exactly_its_maximum_length) {
    // The face of the box is exactly 5 m from the origin.
    box("Target", {0.0f, 1.0f, 5.5f}, {2.0f, 2.0f, 1.0f});
    RaycastHit hit;
    EXPECT_EQ(Physics::raycast(kForward.origin, kForward.direction, hit, GetParam().maxDistance), GetParam().hits);
    // The record must agree with the return value: a ray that falls short leaves the collider
    // null.
    EXPECT_EQ(hit.collider != nullptr, GetParam().hits);
    if (GetParam().hits) {
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    }
}

// A length equal to the distance still hits, and zero or a negative length finds nothing rather
// than meaning no limit.
INSTANTIATE_TEST_SUITE_P(Cases, RayLength,
                         ::testing::Values(LengthCase{5.0f, true}, LengthCase{5.01f, true}, LengthCase{4.99f, false},
                                           LengthCase{0.0f, false}, LengthCase{-1.0f, false},
                                           LengthCase{PhysicsWorld::kUnlimited, true}));

class UnlimitedRay : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

// An unlimited ray is cast in legs of growing length: a face at any distance, either side of a leg's end, is found at
// its distance, and one the ray starts inside is passed by in every leg.
TEST_P(UnlimitedRay, finds_a_face_at_any_distance) {
    const float face = GetParam();
    box("Start", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});  // the ray starts inside it
    // With a depth of 1 m the centre goes half a metre past the wanted face. When the face is 0.2
    // m before a leg's end, the box therefore straddles that end.
    box("Target", {0.0f, 1.0f, face + 0.5f}, {4.0f, 4.0f, 1.0f});
    // Its near face is 2.5 m beyond Target's, so the nearer hit has to win even when both boxes
    // fall in one leg.
    box("Behind", {0.0f, 1.0f, face + 3.0f}, {4.0f, 4.0f, 1.0f});
    const RaycastHit hit = world->raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.name, "Target");
    // The allowance is 1 mm up to 100 m and then grows with the distance, as the spacing of floats
    // does: 4000 m allows 0.04 m.
    EXPECT_NEAR(hit.distance, face, 1e-3f * std::max(1.0f, face / 100.0f));
}

INSTANTIATE_TEST_SUITE_P(Distances, UnlimitedRay,
                         ::testing::Values(3.0f, PhysicsWorld::kLegRanges[0] - 0.2f, PhysicsWorld::kLegRanges[0] + 0.2f,
                                           PhysicsWorld::kLegRanges[1] - 0.2f, PhysicsWorld::kLegRanges[1] + 0.2f,
                                           PhysicsWorld::kNearRange - 0.2f, PhysicsWorld::kNearRange + 0.2f, 4000.0f));

TEST_F(Raycasts, a_miss_leaves_the_empty_record) {
    box("Target", {0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    RaycastHit hit;
    // This cast must succeed, or the record would be empty already and the checks below would
    // prove nothing.
    ASSERT_TRUE(Physics::raycast(kForward, hit));
    // Now away from it: whatever was there before is gone.
    EXPECT_FALSE(Physics::raycast(Ray{kForward.origin, {0.0f, 0.0f, -1.0f}}, hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.object, nullptr);
    EXPECT_EQ(hit.name, "");
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, glm::vec3(0.0f));
}

TEST_F(Raycasts, hit_triggers_unless_told_not_to) {
    box("Zone", {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, true);
    box("Wall", {0.0f, 1.0f, 8.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(world->raycast(kForward).name, "Zone");
    EXPECT_EQ(world->raycast(kForward, PhysicsWorld::kUnlimited, false).name, "Wall");
    // The switch is global to the process, so it goes back to true right after the cast. With
    // triggers ignored the ray passes Zone's face at 2 m and goes on to Wall's at 7 m.
    Physics::queriesHitTriggers = false;
    RaycastHit hit;
    Physics::raycast(kForward, hit);
    Physics::queriesHitTriggers = true;
    EXPECT_EQ(hit.name, "Wall");
}

TEST_F(Raycasts, pass_by_the_collider_they_start_in) {
    SceneObject& player = engine.scene().createObject("Player");
    auto& capsule = player.addComponent<CapsuleCollider>();
    capsule.setCenter({0.0f, 0.9f, 0.0f});
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    box("Door", {0.0f, 1.0f, 2.0f}, {2.0f, 2.0f, 0.1f});
    // The ray starts at eye height within the capsule, so the player's own collider must not hide
    // the door in front of him.
    EXPECT_EQ(world->raycast(Ray{{0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f}}).name, "Door");
    // From outside, the capsule is hit like anything else.
    EXPECT_EQ(world->raycast(Ray{{0.0f, 1.0f, -3.0f}, {0.0f, 0.0f, 1.0f}}).name, "Player");
}

// No physics step runs in this test, so queries have to reflect moves, activation and the
// collider's enabled flag straight away.
TEST_F(Raycasts, see_colliders_where_their_objects_are_now) {
    SceneObject& b = box("Crate", {0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(world->raycast(kForward));
    b.transform.setLocalPosition({3.0f, 1.0f, 5.0f});  // no physics step in between
    EXPECT_FALSE(world->raycast(kForward));
    b.transform.setLocalPosition({0.0f, 1.0f, 5.0f});
    b.setActive(false);
    EXPECT_FALSE(world->raycast(kForward));
    b.setActive(true);
    // The object is active again here, which tests the collider's own flag apart from setActive.
    b.component<BoxCollider>()->enabled = false;
    EXPECT_FALSE(world->raycast(kForward));
    b.component<BoxCollider>()->enabled = true;
    EXPECT_TRUE(world->raycast(kForward));
}

TEST_F(Raycasts, a_door_collider_swings_with_its_hinge) {
    SceneObject& door = wallWithDoor(3.0f);
    const Ray throughDoorway{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_EQ(world->raycast(throughDoorway).name, "Door");
    // Closed, the panel covers x from -0.6 to 0.6. Turned 90 degrees about its hinge it lies along
    // z at x = -0.6, so the ray at x = 0 passes between the posts.
    door.transform.setLocalEulerDegrees({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(world->raycast(throughDoorway));
}

TEST_F(Raycasts, parent_scale_and_rotation_shape_the_collider) {
    SceneObject& parent = engine.scene().createObject("Shelf");
    parent.transform.setLocalPosition({0.0f, 1.0f, 6.0f});
    parent.transform.setLocalScale({1.0f, 1.0f, 4.0f});
    box("Plank", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false, &parent);
    // 1 m scaled to 4 m deep: the near face is at z = 4.
    EXPECT_NEAR(world->raycast(kForward).distance, 4.0f, 1e-3f);
    // The turn carries the 4 m side onto x and leaves 1 m along the ray, so the near face moves to
    // 6 - 0.5 = 5.5.
    parent.transform.setLocalEulerDegrees({0.0f, 90.0f, 0.0f});
    EXPECT_NEAR(world->raycast(kForward).distance, 5.5f, 1e-3f);
}

TEST_F(Raycasts, from_the_camera_through_the_centre_of_the_screen) {
    box("Safe", {0.0f, 1.0f, 50.0f}, {2.0f, 2.0f, 2.0f});
    SceneObject& eye = engine.scene().createObject("Camera");
    eye.transform.setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& cam = eye.addComponent<Camera>();
    RaycastHit hit;
    // An unturned camera looks along +z and (0.5, 0.5) is the middle of its view, so the ray meets
    // the box's face 49 m away.
    ASSERT_TRUE(Physics::raycast(cam, {0.5f, 0.5f}, hit));
    EXPECT_EQ(hit.name, "Safe");
    eye.transform.setLocalEulerDegrees({-90.0f, 0.0f, 0.0f});  // straight up
    EXPECT_FALSE(Physics::raycast(cam, {0.5f, 0.5f}, hit));
}

TEST_F(Raycasts, stock_mesh_colliders_have_their_stock_sizes) {
    SceneObject& ground = engine.scene().createObject("Ground");
    ground.addComponent<MeshCollider>().setMesh("Plane");
    SceneObject& pillar = engine.scene().createObject("Pillar");
    pillar.transform.setLocalPosition({3.0f, 0.0f, 0.0f});
    pillar.addComponent<MeshCollider>().setMesh("cylinder");
    // Aimed close to a corner, so a hit shows that the plane reaches at least 4.9 m from its
    // centre along both axes.
    const RaycastHit down = world->raycast(Ray{{4.9f, 5.0f, 4.9f}, {0.0f, -1.0f, 0.0f}});
    EXPECT_EQ(down.name, "Ground");
    EXPECT_NEAR(down.distance, 5.0f, 1e-3f);
    const RaycastHit across = world->raycast(Ray{{0.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    EXPECT_EQ(across.name, "Pillar");
    // The pillar stands at x = 3 with a radius of 0.5, which puts its side at 2.5.
    EXPECT_NEAR(across.distance, 2.5f, 1e-2f);
    // The stock cylinder is 2 m high, centred on its object.
    EXPECT_FALSE(world->raycast(Ray{{0.0f, 1.1f, 0.0f}, {1.0f, 0.0f, 0.0f}}));
}

}  // namespace
}  // namespace hb::test
