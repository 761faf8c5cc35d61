#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/FrameCounter.h"
#include "platform/ui/UiLayer.h"

namespace hb {
namespace {

class UiScale : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
    }
    void TearDown() override {
        Canvas::playerScale = 1.0f;
        UiFixture::TearDown();
    }
    /// Width in pixels of an object as the UI lays it out now.
    float widthOf(const SceneObject& o) { return UiLayer::collect(scene()).rectOf(o)->z; }
};

// Each canvas's own content decides how far the player's scale may go: a small badge in a corner grows the whole
// way, a panel nearly as wide as the window only as far as it still fits; shrinking always goes the whole way.
TEST_F(UiScale, small_corner_ui_grows_fully_and_a_big_panel_only_as_far_as_the_window_holds) {
    auto& hud = canvas("Hud");
    hud.component<Canvas>()->expand = true;
    auto& badge = image("Badge", hud, {0, 1}, {0, 1}, {150, 150}, {100, -100});
    auto& menu = canvas("Menu");
    menu.component<Canvas>()->expand = true;
    auto& box = image("Box", menu, {0.5f, 0.5f}, {0.5f, 0.5f}, {1500, 900});
    // At 1280x720 a 1920x1080 layout is drawn at two thirds.
    EXPECT_NEAR(widthOf(badge), 100.0f, 0.5f);
    EXPECT_NEAR(widthOf(box), 1000.0f, 0.5f);

    Canvas::playerScale = 1.5f;
    EXPECT_NEAR(widthOf(badge), 150.0f, 0.5f);
    const glm::vec4 boxRect = *UiLayer::collect(scene()).rectOf(box);
    EXPECT_LE(boxRect.w, 722.0f) << "the panel stays inside the window: its height holds it";
    EXPECT_GT(boxRect.w, 710.0f) << "yet grows as far as it fits";
    EXPECT_GT(boxRect.z, 1000.0f);

    Canvas::playerScale = 0.8f;
    EXPECT_NEAR(widthOf(badge), 80.0f, 0.5f);
    EXPECT_NEAR(widthOf(box), 800.0f, 0.5f);
}

TEST(FrameCounterTest, shows_the_last_half_seconds_rate_and_frame_time) {
    FrameCounter counter;
    for (int i = 0; i < 29; ++i) counter.add(1.0f / 60.0f);
    EXPECT_EQ(counter.text(), "") << "not half a second yet";
    counter.add(1.0f / 60.0f);
    EXPECT_EQ(counter.text(), "60 fps  16.7 ms");
    for (int i = 0; i < 10; ++i) counter.add(0.05f);
    EXPECT_EQ(counter.text(), "20 fps  50.0 ms");
    counter.add(0.0f);
    EXPECT_EQ(counter.text(), "20 fps  50.0 ms") << "a frame of no time is not counted";
}

}  // namespace
}  // namespace hb
