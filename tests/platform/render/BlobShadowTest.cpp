#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsFixture.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/FrameScene.h"
#include "platform/render/SpriteAtlas.h"

namespace hb::test {
namespace {

class BlobShadows : public PhysicsFixture {
protected:
    /// A thing with a blob 2 m wide and 4 m long, fading out 1.5 m up, its origin at `position`.
    BlobShadow& mover(glm::vec3 position, float yaw = 0.0f) {
        SceneObject& o = engine.scene().createObject("Mover");
        o.transform.setLocalPosition(position);
        o.transform.setLocalEulerDegrees({0.0f, yaw, 0.0f});
        auto& blob = o.addComponent<BlobShadow>();
        blob.width = 2.0f;
        blob.length = 4.0f;
        blob.darkness = 0.8f;
        blob.fadeHeight = 1.5f;
        return blob;
    }
};

TEST_F(BlobShadows, lies_on_the_ground_under_the_object_turned_and_sized_with_it) {
    floor();
    const auto patch = mover({3.0f, 0.0f, -2.0f}, 90.0f).patch();
    ASSERT_TRUE(patch);
    const glm::vec3 at(patch->model[3]);
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_NEAR(at.z, -2.0f, 1e-3f);
    EXPECT_GT(at.y, 0.0f) << "above the ground, or the ground's depth hides it";
    EXPECT_LT(at.y, 0.05f);
    EXPECT_NEAR(glm::dot(glm::vec3(patch->model[1]), glm::vec3(0, 1, 0)), 1.0f, 1e-3f) << "flat on the ground";
    // Yaw 90 looks along +x: the patch's length lies along x, its width along z.
    EXPECT_NEAR(std::abs(patch->model[2].x), 4.0f, 1e-3f);
    EXPECT_NEAR(std::abs(patch->model[0].z), 2.0f, 1e-3f);
    EXPECT_NEAR(patch->darkness, 0.8f, 1e-3f);
}

TEST_F(BlobShadows, pales_and_spreads_as_the_object_rises_and_is_gone_at_its_fade_height) {
    floor();
    float lastDarkness = 1.0f, lastWidth = 0.0f;
    for (const float height : {0.0f, 0.4f, 0.8f, 1.2f}) {
        SCOPED_TRACE(height);
        const auto patch = mover({0.0f, height, 0.0f}).patch();
        ASSERT_TRUE(patch);
        EXPECT_NEAR(patch->model[3].y, 0.0f, 0.05f) << "on the ground, not under the object's feet";
        EXPECT_LT(patch->darkness, lastDarkness);
        EXPECT_GT(glm::length(glm::vec3(patch->model[0])), lastWidth);
        lastDarkness = patch->darkness;
        lastWidth = glm::length(glm::vec3(patch->model[0]));
    }
    EXPECT_FALSE(mover({0.0f, 1.6f, 0.0f}).patch()) << "too high";
}

TEST_F(BlobShadows, finds_the_ground_through_its_own_collider_but_not_through_a_trigger_or_on_a_wall) {
    floor();
    // The car's own box reaches below its origin's ray start; the parking zone's trigger lies on the road.
    SceneObject& car = mover({0.0f, 0.05f, 0.0f}).object();
    auto& body = car.addComponent<BoxCollider>();
    body.setCenter({0.0f, 0.5f, 0.0f});
    body.setSize({1.8f, 1.2f, 4.3f});
    box("Zone", {0.0f, 0.15f, 0.0f}, {6.0f, 0.3f, 6.0f}, true);
    const auto patch = car.component<BlobShadow>()->patch();
    ASSERT_TRUE(patch);
    EXPECT_NEAR(patch->model[3].y, 0.0f, 0.05f);

    // A steep face below (a slope of 70 degrees) takes none, nor does nothing at all.
    SceneObject& slope = box("Slope", {20.0f, 5.0f, 30.0f}, {10.0f, 0.2f, 10.0f});
    slope.transform.setLocalEulerDegrees({70.0f, 0.0f, 0.0f});
    EXPECT_FALSE(mover({20.0f, 5.5f, 30.0f}).patch());
    EXPECT_FALSE(mover({100.0f, 0.0f, 100.0f}).patch()) << "no ground";
}

TEST_F(BlobShadows, are_gathered_for_the_frame_while_enabled_on_an_active_object) {
    floor();
    BlobShadow& blob = mover({0.0f, 0.0f, 0.0f});
    const SpriteAtlas atlas = SpriteAtlas::build(16);
    EXPECT_EQ(FrameScene::gather(engine.scene(), atlas).blobs.size(), 1u);
    blob.enabled = false;
    EXPECT_TRUE(FrameScene::gather(engine.scene(), atlas).blobs.empty());
    blob.enabled = true;
    blob.object().setActive(false);
    EXPECT_TRUE(FrameScene::gather(engine.scene(), atlas).blobs.empty());
}

}  // namespace
}  // namespace hb::test
