/*
 * Checks what reaches the renderer from a scene, without a window: sphere culling against a camera
 * frustum, the draw lists and lights gathered from components, and the life of a particle burst.
 * Gathering is tested on one scene that mixes enabled, disabled, inactive and parented objects.
 * The burst is first stepped by hand for exact timing, then started by the engine's own frame
 * loop.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/FrameScene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace hb {
namespace {

TEST(Frustum, keeps_what_the_camera_sees_and_drops_the_rest) {
    const glm::mat4 view = glm::lookAtRH(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const Frustum f = Frustum::fromMatrix(glm::perspectiveRH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * view);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool visible;
    };
    // At depth 10 the view reaches 10 * tan 30 = 5.8 up and, times 16/9, 10.3 sideways, so x = 40
    // and y = 30 are outside with radius 1. Radius 40 reaches back into view, and the sphere at
    // 100.5 still pokes through the far plane at 100, its near side being at 99.5.
    for (const Case& c : {Case{{0, 0, 10}, 1, true}, Case{{0, 0, -10}, 1, false}, Case{{40, 0, 10}, 1, false},
                          Case{{40, 0, 10}, 40, true}, Case{{0, 0, 150}, 1, false}, Case{{0, 0, 100.5f}, 1, true},
                          Case{{0, 30, 10}, 1, false}})
        EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.visible) << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r" << c.radius;
}

TEST(FrameScene, gathers_enabled_renderers_on_active_objects_only) {
    Engine engine;
    Scene& s = engine.scene();
    auto& wall = s.createObject("Wall");
    wall.transform.setLocalPosition({1, 2, 3});
    wall.transform.setLocalScale({4, 2, 0.2f});
    auto& r = wall.addComponent<MeshRenderer>();
    r.material = "glass";
    r.mesh = "sphere";
    s.createObject("Off").addComponent<MeshRenderer>().enabled = false;
    auto& hidden = s.createObject("Hidden");
    hidden.addComponent<MeshRenderer>();
    hidden.addComponent<SpriteRenderer>();
    // Both of its renderers stay enabled, so the inactive object alone has to keep them out of the
    // lists.
    hidden.setActive(false);
    auto& child = s.createObject("Child", &wall);
    child.addComponent<SpriteRenderer>().sprite = "Footprint";
    auto& sun = s.createObject("Sun");
    // Pitched by 90 degrees, the light's forward direction points straight down. Its kind is left
    // at the default, which gather takes as the sun.
    sun.transform.setLocalEulerDegrees({90, 0, 0});
    sun.addComponent<Light>().intensity = 2.0f;
    auto& lamp = s.createObject("Lamp");
    lamp.transform.setLocalPosition({5, 3, 5});
    auto& point = lamp.addComponent<Light>();
    point.kind = "point";
    point.range = 6.0f;

    const SpriteAtlas atlas = SpriteAtlas::build(16);
    const FrameScene f = FrameScene::gather(s, atlas);
    ASSERT_EQ(f.meshes.size(), 1u);
    EXPECT_EQ(f.meshes[0].mesh, MeshKind::Sphere);
    EXPECT_TRUE(f.meshes[0].transparent);
    EXPECT_FALSE(f.meshes[0].castShadows) << "glass casts no shadow";
    EXPECT_EQ(f.meshes[0].centre, glm::vec3(1, 2, 3));
    // The bounding radius follows the largest scale axis: half of 4, not of 2 or 0.2.
    EXPECT_NEAR(f.meshes[0].radius, 0.5f * 4.0f, 1e-4f);
    ASSERT_EQ(f.sprites.size(), 1u);
    EXPECT_EQ(f.sprites[0].uv, atlas.region("Footprint").uv);
    EXPECT_EQ(glm::vec3(f.sprites[0].model[3]), glm::vec3(1, 2, 3)) << "a child follows its parent";
    ASSERT_TRUE(f.sun.present);
    EXPECT_NEAR(f.sun.direction.y, -1.0f, 1e-4f);
    // Intensity is already multiplied into the gathered colour.
    EXPECT_EQ(f.sun.color, Light().color * 2.0f);
    ASSERT_EQ(f.pointLights.size(), 1u);
    EXPECT_EQ(f.pointLights[0].position, glm::vec3(5, 3, 5));
}

TEST(ParticleBurst, notes_fly_up_tumble_down_settle_and_fade) {
    Engine engine;
    auto& o = engine.scene().createObject("CashParticle");
    o.transform.setLocalPosition({0, 1, 0});
    auto& burst = o.addComponent<ParticleBurst>();
    burst.count = 30;
    burst.play();
    ASSERT_EQ(burst.particles().size(), 30u);
    burst.step(0.3f);
    for (const auto& p : burst.particles()) EXPECT_GT(p.position.y, 1.0f) << "thrown upwards";
    const auto frozen = burst.particles()[0].position;
    burst.step(0.0f);
    EXPECT_EQ(burst.particles()[0].position, frozen) << "no game time, no motion";
    // 170 steps of 0.02 s bring the age to 0.3 + 3.4 = 3.7 s: landed and fading, but still alive.
    // The last step of 1 s takes it to 4.7 s, past the lifetime.
    for (int i = 0; i < 170; ++i) burst.step(0.02f);
    for (const auto& p : burst.particles()) {
        EXPECT_TRUE(p.landed);
        EXPECT_NEAR(p.position.y, burst.groundHeight + 0.01f, 1e-4f);
        EXPECT_LT(burst.alphaOf(p), 1.0f);
    }
    burst.step(1.0f);
    EXPECT_TRUE(burst.particles().empty()) << "gone after their lifetime";
}

TEST(ParticleBurst, plays_on_start_through_the_frame_loop_on_game_time) {
    Engine engine;
    auto& burst = engine.scene().createObject("CashParticle").addComponent<ParticleBurst>();
    // Nothing calls play here; the first frame has to start the burst by itself.
    engine.frame(1.0f / 60);
    EXPECT_EQ(burst.particles().size(), static_cast<std::size_t>(burst.count));
    ASSERT_NE(burst.staticType().handler("Play"), nullptr) << "scenes and buttons can trigger it";
}

}  // namespace
}  // namespace hb
