// Rays meet boxes through an exact segment-box test instead of Bullet's convex cast: both must agree on whether a
// segment hits, where it enters and which face it enters by.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/physics/BoxRay.h"

namespace hb::test {
namespace {

struct SegmentCase {
    const char* what;
    btVector3 from;
    btVector3 to;
};

void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.what; }

class BoxRay : public ::testing::TestWithParam<SegmentCase> {
protected:
    // A 2 x 1 x 4 m box, turned 30 degrees about y and tipped 10 about x, off the origin.
    const btVector3 half{1.0f, 0.5f, 2.0f};
    const btTransform pose{btQuaternion(btVector3(0, 1, 0), SIMD_PI / 6) * btQuaternion(btVector3(1, 0, 0), SIMD_PI / 18),
                           btVector3(3.0f, 1.0f, -2.0f)};
};

TEST_P(BoxRay, agrees_with_bullets_convex_cast) {
    const SegmentCase& c = GetParam();
    btBoxShape shape(half);
    btCollisionObject box;
    box.setCollisionShape(&shape);
    box.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback bullet(c.from, c.to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), c.from),
                                    btTransform(btQuaternion::getIdentity(), c.to), &box, &shape, pose, bullet);

    BoxRayHit exact;
    const bool hit = segmentEntersBox(c.from, c.to, pose, half, exact);
    // Bullet reports a segment that starts inside at fraction 0; the world passes those by, and so does the test.
    const bool bulletHit = bullet.hasHit() && bullet.m_closestHitFraction > 0.0f;
    ASSERT_EQ(hit, bulletHit);
    if (!hit) return;
    // The exact point is on the surface; Bullet's cast stops once within a centimetre of it (its squared-distance
    // tolerance is 1e-4), so it may come up to that much short along the surface's normal.
    const btVector3 exactPoint = c.from.lerp(c.to, exact.fraction);
    const btVector3 local = pose.invXform(exactPoint);
    const btVector3 outside = local.absolute() - half;
    EXPECT_NEAR(std::max({outside.x(), outside.y(), outside.z()}), 0.0f, 1e-4f) << "on the surface";
    const btVector3 bulletPoint = c.from.lerp(c.to, bullet.m_closestHitFraction);
    const float bulletShort = (exactPoint - bulletPoint).dot(-exact.normal);
    EXPECT_GT(bulletShort, -1e-4f);
    EXPECT_LT(bulletShort, 0.0101f);
    EXPECT_GT(exact.normal.dot(bullet.m_hitNormalWorld.normalized()), 0.999f);
    EXPECT_NEAR(exact.normal.length(), 1.0f, 1e-5f);
}

const SegmentCase kSegments[] = {
    {"head_on_from_the_origin", {0.0f, 1.0f, 0.0f}, {6.0f, 1.0f, -4.0f}},
    {"straight_down_onto_the_top", {3.0f, 6.0f, -2.0f}, {3.0f, -4.0f, -2.0f}},
    {"straight_up_into_the_bottom", {3.2f, -3.0f, -2.1f}, {3.2f, 5.0f, -2.1f}},
    {"along_the_long_axis", {-2.0f, 1.0f, -8.93f}, {8.0f, 1.0f, 8.39f}},
    {"from_far_behind", {30.0f, 2.0f, 20.0f}, {3.0f, 1.0f, -2.0f}},
    {"ending_short_of_the_box", {0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, -0.3f}},
    {"passing_above", {0.0f, 4.0f, 0.0f}, {6.0f, 4.0f, -4.0f}},
    {"passing_beside", {-5.0f, 1.0f, 6.0f}, {5.0f, 1.0f, 6.0f}},
    {"starting_inside", {3.0f, 1.0f, -2.0f}, {9.0f, 1.0f, -2.0f}},
    {"pointing_away", {0.0f, 1.0f, 0.0f}, {-6.0f, 1.0f, 4.0f}},
    {"parallel_to_the_world_axes", {3.1f, 1.1f, -10.0f}, {3.1f, 1.1f, 10.0f}},
};

INSTANTIATE_TEST_SUITE_P(Segments, BoxRay, ::testing::ValuesIn(kSegments),
                         [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.what); });

// A box that is not turned at all: a ray along one of its axes divides by nothing across the other two.
TEST(BoxRayAxisAligned, a_ray_along_an_axis_enters_the_face_it_points_at) {
    BoxRayHit hit;
    const btTransform pose(btQuaternion::getIdentity(), btVector3(0.0f, 0.0f, 5.0f));
    ASSERT_TRUE(segmentEntersBox({0.2f, -0.3f, 0.0f}, {0.2f, -0.3f, 10.0f}, pose, {1.0f, 1.0f, 1.0f}, hit));
    EXPECT_FLOAT_EQ(hit.fraction, 0.4f);
    EXPECT_EQ(hit.normal, btVector3(0.0f, 0.0f, -1.0f));
    EXPECT_FALSE(segmentEntersBox({1.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 10.0f}, pose, {1.0f, 1.0f, 1.0f}, hit));
}

// A moving body is a compound of boxes round its centre of mass (the car's is one): the whole ray test meets the
// nearest box where Bullet's own ray test does. Segments are given in the body's frame.
class CompoundRay : public ::testing::TestWithParam<SegmentCase> {
protected:
    CompoundRay() {
        compound.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0.0f, 0.5f, 1.5f)), &front);
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.0f, -1.5f)), &back);
        body.setCollisionShape(&compound);
        body.setWorldTransform(pose);
        world.addCollisionObject(&body);
    }
    const btTransform pose{btQuaternion(btVector3(0, 1, 0), SIMD_PI / 5), btVector3(2.0f, 1.0f, 0.0f)};
    btBoxShape front{btVector3(1.0f, 0.5f, 1.0f)};
    btBoxShape back{btVector3(0.8f, 0.8f, 0.8f)};
    btCompoundShape compound;
    btCollisionObject body;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
};

TEST_P(CompoundRay, meets_the_nearest_box_where_bullet_does) {
    const btVector3 from = pose * GetParam().from;
    const btVector3 to = pose * GetParam().to;
    btCollisionWorld::ClosestRayResultCallback bullet(from, to);
    world.rayTest(from, to, bullet);
    btCollisionWorld::ClosestRayResultCallback exact(from, to);
    rayTestExactBoxes(world, from, to, exact);
    ASSERT_EQ(exact.hasHit(), bullet.hasHit());
    if (!exact.hasHit()) return;
    // Bullet's cast may stop up to a centimetre short of the surface (see above).
    const float length = (to - from).length();
    const float bulletShort = (exact.m_closestHitFraction - bullet.m_closestHitFraction) * length;
    EXPECT_GT(bulletShort, -1e-4f);
    EXPECT_LT(bulletShort, 0.0101f);
    EXPECT_GT(exact.m_hitNormalWorld.dot(bullet.m_hitNormalWorld.normalized()), 0.999f);
}

const SegmentCase kCompoundSegments[] = {
    {"through_both_the_front_first", {0.0f, 0.3f, 8.0f}, {0.0f, 0.3f, -8.0f}},
    {"through_both_the_back_first", {0.0f, 0.3f, -8.0f}, {0.0f, 0.3f, 8.0f}},
    {"low_through_the_back_only", {0.0f, -0.6f, -8.0f}, {0.0f, -0.6f, 8.0f}},
    {"down_onto_the_front", {0.2f, 5.0f, 1.4f}, {0.2f, -5.0f, 1.4f}},
    {"ending_short_of_the_front", {0.0f, 0.3f, 8.0f}, {0.0f, 0.3f, 3.0f}},
    {"passing_beside", {3.0f, 0.0f, -8.0f}, {3.0f, 0.0f, 8.0f}},
};

INSTANTIATE_TEST_SUITE_P(Segments, CompoundRay, ::testing::ValuesIn(kCompoundSegments),
                         [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.what); });

// The walkers stand in capsules: the exact test agrees with Bullet's cast, whichever axis the capsule lies along.
// Segments are given for a capsule standing up (along y) in its own frame, turned onto the axis tried.
class CapsuleRay : public ::testing::TestWithParam<SegmentCase> {
protected:
    static btVector3 ontoAxis(const btVector3& v, int axis) {
        btVector3 w;
        w[axis] = v.y();
        w[(axis + 1) % 3] = v.z();
        w[(axis + 2) % 3] = v.x();
        return w;
    }
    const btTransform pose{btQuaternion(btVector3(1, 0, 0), SIMD_PI / 9) * btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4),
                           btVector3(-1.0f, 0.9f, 2.0f)};
    const float radius = 0.35f;
    const float straight = 1.1f;  // between the caps' centres
};

TEST_P(CapsuleRay, agrees_with_bullets_convex_cast) {
    btCapsuleShapeX alongX(radius, straight);
    btCapsuleShape alongY(radius, straight);
    btCapsuleShapeZ alongZ(radius, straight);
    const btCapsuleShape* shapes[] = {&alongX, &alongY, &alongZ};
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        const btCapsuleShape& shape = *shapes[axis];
        btCollisionObject capsule;
        capsule.setCollisionShape(const_cast<btCapsuleShape*>(&shape));
        capsule.setWorldTransform(pose);
        const btVector3 from = pose * ontoAxis(GetParam().from, axis);
        const btVector3 to = pose * ontoAxis(GetParam().to, axis);
        btCollisionWorld::ClosestRayResultCallback bullet(from, to);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &capsule, &shape, pose, bullet);
        BoxRayHit exact;
        const bool hit = segmentEntersCapsule(from, to, pose, shape.getUpAxis(), shape.getRadius(),
                                              shape.getHalfHeight(), exact);
        const bool bulletHit = bullet.hasHit() && bullet.m_closestHitFraction > 0.0f;
        ASSERT_EQ(hit, bulletHit);
        if (!hit) continue;
        // On the surface: the radius from the line through the capsule's middle.
        const btVector3 local = pose.invXform(from.lerp(to, exact.fraction));
        btVector3 nearest(0.0f, 0.0f, 0.0f);
        nearest[axis] = std::clamp(local[axis], -0.5f * straight, 0.5f * straight);
        EXPECT_NEAR((local - nearest).length(), radius, 1e-4f) << "on the surface";
        const float bulletShort = (exact.fraction - bullet.m_closestHitFraction) * (to - from).length();
        EXPECT_GT(bulletShort, -1e-4f);
        EXPECT_LT(bulletShort, 0.0101f);
        EXPECT_GT(exact.normal.dot(bullet.m_hitNormalWorld.normalized()), 0.999f);
        EXPECT_NEAR(exact.normal.length(), 1.0f, 1e-5f);
    }
}

const SegmentCase kCapsuleSegments[] = {
    {"into_the_side", {3.0f, 0.2f, 0.0f}, {-3.0f, 0.2f, 0.0f}},
    {"into_the_side_askew", {2.0f, -0.4f, 1.5f}, {-2.0f, 0.3f, -1.0f}},
    {"down_onto_the_top", {0.1f, 3.0f, 0.05f}, {0.1f, -3.0f, 0.05f}},
    {"up_into_the_bottom", {-0.2f, -3.0f, 0.0f}, {-0.2f, 3.0f, 0.0f}},
    {"across_the_rim_of_a_cap", {2.0f, 2.5f, 0.1f}, {-2.0f, -0.5f, 0.1f}},
    {"passing_beside", {3.0f, 0.0f, 0.45f}, {-3.0f, 0.0f, 0.45f}},
    {"passing_over_the_top", {3.0f, 1.0f, 0.0f}, {-3.0f, 1.0f, 0.0f}},
    {"ending_short_of_it", {3.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},
    {"starting_inside", {0.0f, 0.3f, 0.0f}, {3.0f, 0.3f, 0.0f}},
    {"pointing_away", {1.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
};

INSTANTIATE_TEST_SUITE_P(Segments, CapsuleRay, ::testing::ValuesIn(kCapsuleSegments),
                         [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace hb::test
