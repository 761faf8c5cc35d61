#include <cmath>
#include <string>

#include "NavigationFixture.h"
#include "approach/WAYYYPOINT.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace hb {
namespace {

/// A camera at the origin looking along +z, a 100 x 60 px marker on an overlay canvas at 1:1 scale, the marker's
/// behaviour on "Car" and its target "End Point".
class WaypointTest : public test::NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        load([](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.addComponent<Camera>();
            auto& overlay = s.createObject("Overlay");
            auto& canvas = overlay.addComponent<Canvas>();
            canvas.referenceWidth = 1280.0f;
            canvas.referenceHeight = 720.0f;
            canvas.matchWidthOrHeight = 1.0f;  // scale with height only: 1:1 at any width of a 720 px screen
            auto& marker = s.createObject("Marker", &overlay);
            auto& rect = marker.addComponent<UiRect>();
            rect.followTransform = true;
            rect.sizeDelta = {100.0f, 60.0f, 0.0f};
            marker.addComponent<Image>();
            s.createObject("Meter", &marker).addComponent<Text>();
            s.createObject("End Point");
            auto& car = s.createObject("Car");
            auto& way = car.addComponent<WAYYYPOINT>();
            way.img = &marker;
            way.meter = s.findIncludingInactive("Meter");
            way.target = s.findIncludingInactive("End Point");
        });
    }
    Camera& camera() { return *obj("Main Camera").component<Camera>(); }
    WAYYYPOINT& way() { return *obj("Car").component<WAYYYPOINT>(); }
    /// A world point `depth` m in front of the camera that projects to the pixel `px`.
    glm::vec3 atPixel(glm::vec2 px, float depth = 20.0f) {
        const Ray r = camera().rayThroughViewport(px / glm::vec2(engine.screen().width, engine.screen().height));
        const glm::vec3 p = r.origin + r.direction * (depth / r.direction.z);
        return p;
    }
    glm::vec2 marker() { return glm::vec2(obj("Marker").transform.position()); }
    std::string meter() { return obj("Meter").component<Text>()->text; }
};

struct PlaceCase {
    const char* name;
    int screenWidth;
    glm::vec2 projected;  // where the target shows
    bool behind;          // the marker's carrier faces away from it
    glm::vec2 expected;
};

class WaypointPlacement : public WaypointTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(WaypointPlacement, pins_the_marker_to_the_target_on_screen_within_the_borders) {
    const PlaceCase& c = GetParam();
    Screen::width = c.screenWidth;
    obj("End Point").transform.setPosition(atPixel(c.projected));
    // The carrier stands at the camera; turned round, everything the camera sees lies behind it.
    obj("Car").transform.setLocalEulerDegrees({0.0f, c.behind ? 180.0f : 0.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(marker().x, c.expected.x, 0.01f);
    EXPECT_NEAR(marker().y, c.expected.y, 0.01f);
    EXPECT_EQ(obj("Marker").transform.position().z, 0.0f);
}

// 1280 x 720 (or 1281 wide), marker 100 x 60: x limits 50 and W - 50, y limits 30 and 690.
INSTANTIATE_TEST_SUITE_P(
    Table, WaypointPlacement,
    ::testing::Values(PlaceCase{"in_front_where_it_shows", 1280, {400, 300}, false, {400, 300}},
                      PlaceCase{"behind_left_half_goes_right", 1280, {300, 300}, true, {1230, 300}},
                      PlaceCase{"behind_just_left_of_half_goes_right", 1280, {639.5f, 300}, true, {1230, 300}},
                      PlaceCase{"behind_at_half_goes_left", 1280, {640, 300}, true, {50, 300}},
                      PlaceCase{"behind_right_half_goes_left", 1280, {900, 300}, true, {50, 300}},
                      PlaceCase{"behind_odd_width_half_rounds_down", 1281, {640.3f, 300}, true, {50, 300}},
                      PlaceCase{"behind_keeps_its_height_within_limits", 1280, {300, 712}, true, {1230, 690}},
                      PlaceCase{"clamp_left", 1280, {-200, 300}, false, {50, 300}},
                      PlaceCase{"clamp_right", 1280, {1275, 300}, false, {1230, 300}},
                      PlaceCase{"clamp_bottom", 1280, {400, 4}, false, {400, 30}},
                      PlaceCase{"clamp_top", 1280, {400, 900}, false, {400, 690}},
                      PlaceCase{"clamp_corner", 1280, {1500, -50}, false, {1230, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaypointTest, a_target_exactly_abeam_counts_as_in_front) {
    // The carrier at the origin faces +z; the camera stands back so it sees the target off to the side.
    obj("Main Camera").transform.setPosition({0, 0, -10});
    obj("End Point").transform.setPosition({5, 0, 0});
    frames(1);
    const float shown = camera().worldToScreen({5, 0, 0}).x;
    ASSERT_GT(std::abs(shown - 640.0f), 100.0f);
    EXPECT_NEAR(marker().x, shown, 0.01f);
    // A hair behind, it goes to the limit across from where it shows.
    obj("End Point").transform.setPosition({5, 0, -0.01f});
    frames(1);
    EXPECT_NEAR(marker().x, shown < 640.0f ? 1230.0f : 50.0f, 0.01f);
}

TEST_F(WaypointTest, the_offset_moves_only_the_marker) {
    obj("Main Camera").transform.setPosition({0, 0, -10});
    obj("End Point").transform.setPosition({0, 0, 12.9f});
    frames(1);
    const glm::vec2 plain = marker();
    EXPECT_EQ(meter(), "12m");

    // Lifted 5 m: higher on screen, the same distance (it would read 13m with the lift counted).
    way().offset = {0, 5, 0};
    frames(1);
    EXPECT_GT(marker().y, plain.y + 10.0f);
    EXPECT_EQ(meter(), "12m");

    // Pulled behind the carrier: the target itself is in front, so the marker stays where the lifted point shows.
    obj("End Point").transform.setPosition({0, 0, 1});
    way().offset = {0, 0, -3};
    frames(1);
    EXPECT_NEAR(marker().x, 640.0f, 0.01f);
}

TEST_F(WaypointTest, the_distance_counts_whole_metres_dropping_the_fraction) {
    struct Row {
        glm::vec3 at;
        const char* text;
    };
    for (const Row& r : {Row{{0, 0, 0.5f}, "0m"}, Row{{0, 0, 0}, "0m"}, Row{{0, 0, 0.999f}, "0m"}, Row{{0, 0, 1}, "1m"},
                         Row{{3, 4, 0}, "5m"}, Row{{0, 0, -12.9f}, "12m"}, Row{{0, 0, 250.2f}, "250m"}}) {
        obj("End Point").transform.setPosition(r.at);
        frames(1);
        EXPECT_EQ(meter(), r.text) << "target at " << r.at.x << "," << r.at.y << "," << r.at.z;
    }
}

// The scene hangs the metres (80 x 40 px, 10 px under the image) and the behind caption (160 x 30 px, under the
// metres) below the 100 x 60 px image.
TEST_F(WaypointTest, the_texts_under_the_marker_stay_on_screen_and_the_caption_shows_only_behind) {
    auto hang = [&](const char* name, float below, float width, float height) {
        auto& r = obj(name).addComponent<UiRect>();
        r.anchorMin = r.anchorMax = {0.5f, 0.0f, 0.0f};
        r.anchoredPosition = {0.0f, -below - height / 2.0f, 0.0f};
        r.sizeDelta = {width, height, 0.0f};
    };
    hang("Meter", 10.0f, 80.0f, 40.0f);
    engine.scene().createObject("Behind", &obj("Marker")).addComponent<Text>().text = "behind you";
    hang("Behind", 50.0f, 160.0f, 30.0f);
    way().behindText = &obj("Behind");
    Text& caption = *obj("Behind").component<Text>();

    obj("End Point").transform.setPosition(atPixel({400, 4}));
    frames(1);
    EXPECT_FALSE(caption.enabled) << "in front: no caption";
    EXPECT_NEAR(marker().y, 30.0f + 50.0f, 0.01f) << "the metres' bottom on the screen's edge";

    obj("Car").transform.setLocalEulerDegrees({0.0f, 180.0f, 0.0f});
    frames(1);
    EXPECT_TRUE(caption.enabled);
    EXPECT_NEAR(marker().x, 1280.0f - 80.0f, 0.01f) << "behind, at the side edge as far as the caption lets it";
    EXPECT_NEAR(marker().y, 30.0f + 80.0f, 0.01f) << "the caption's bottom on the screen's edge";

    obj("Car").transform.setLocalEulerDegrees({0.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_FALSE(caption.enabled) << "in front again";

    // Standing on it, a hair past: at the side edge, but no "behind you" to send the player off it.
    obj("End Point").transform.setPosition({0.0f, 0.0f, -(way().behindTextFrom - 0.1f)});
    frames(1);
    EXPECT_FALSE(caption.enabled);
    obj("End Point").transform.setPosition({0.0f, 0.0f, -(way().behindTextFrom + 0.1f)});
    frames(1);
    EXPECT_TRUE(caption.enabled);
}

TEST_F(WaypointTest, without_a_main_camera_it_writes_nothing) {
    obj("Main Camera").setActive(false);
    obj("End Point").transform.setPosition({0, 0, 7});
    frames(1);
    EXPECT_EQ(meter(), "");
}

}  // namespace
}  // namespace hb
