/*
 * Tests the UI layer that is collected from a scene, both for finding the object under a point and
 * for producing the draw list. The two must agree on order: a higher canvas sort order, then a
 * later place in the tree, lies on top. Hit tests therefore want the topmost match, while the list
 * runs from back to front.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UiLayer.h"

namespace hb {
namespace {

class HitTest : public test::UiFixture {
protected:
    // The layer is collected anew for each query, so changes a test makes between two calls take
    // effect.
    SceneObject* hitAt(glm::vec2 p) { return UiLayer::collect(scene()).hitTest(p); }
};

TEST_F(HitTest, the_topmost_raycast_image_under_the_point_wins) {
    auto& root = canvas("Canvas");
    auto& back = image("Back", root, {0, 0}, {1, 1});
    // In the 1920 px wide window Left covers x 0 to 960 and Over 480 to 960. So x 100 meets only
    // Left and Back, 600 meets all three, and 1500 only Back.
    auto& left = image("Left", back, {0, 0}, {0.5f, 1});
    auto& over = image("Over", root, {0.25f, 0}, {0.5f, 1});  // a later sibling of Back: drawn above Left
    EXPECT_EQ(hitAt({100, 500}), &left);
    EXPECT_EQ(hitAt({600, 500}), &over);
    EXPECT_EQ(hitAt({1500, 500}), &back);
    EXPECT_EQ(hitAt({-1, 500}), nullptr);
}

TEST_F(HitTest, higher_sort_order_canvas_is_above_one_created_later) {
    // Top is created first, so creation order alone would put Below over it; sort order 5 has to
    // win.
    auto& top = canvas("Top", 5);
    auto& below = canvas("Below", 0);
    auto& a = image("A", top, {0, 0}, {1, 1});
    image("B", below, {0, 0}, {1, 1});
    EXPECT_EQ(hitAt({10, 10}), &a);
}

TEST_F(HitTest, disabled_canvas_inactive_object_and_non_raycast_image_let_the_point_through) {
    auto& base = canvas("Base");
    auto& floor = image("Floor", base, {0, 0}, {1, 1});
    auto& overlay = canvas("Overlay", 1);
    auto& cover = image("Cover", overlay, {0, 0}, {1, 1});
    // Stops here if Cover is not on top to begin with, since the checks below would then prove
    // nothing.
    ASSERT_EQ(hitAt({10, 10}), &cover);

    overlay.component<Canvas>()->enabled = false;
    EXPECT_EQ(hitAt({10, 10}), &floor) << "a disabled canvas hides its subtree from hits";
    overlay.component<Canvas>()->enabled = true;

    cover.component<Image>()->raycastTarget = false;
    EXPECT_EQ(hitAt({10, 10}), &floor) << "a non-raycast image is not hit";
    cover.component<Image>()->raycastTarget = true;

    cover.setActive(false);
    EXPECT_EQ(hitAt({10, 10}), &floor) << "an inactive object is not hit";
    cover.setActive(true);

    cover.component<Image>()->enabled = false;
    EXPECT_EQ(hitAt({10, 10}), &floor) << "a disabled image is not hit";
}

TEST_F(HitTest, draw_list_is_back_to_front_in_top_left_pixels_with_button_looks) {
    Screen::width = 1280;
    Screen::height = 720;
    // HUD is created before Menu but has the higher order, so its items must come after Menu's
    // plate.
    auto& hud = canvas("HUD", 2);
    auto& menu = canvas("Menu", 1);
    auto& bar = image("Bar", hud, {0, 1}, {1, 1}, {0, 90});  // top bar: 60 px high after scaling
    bar.component<UiRect>()->pivot = {0.5f, 1.0f, 0.0f};
    bar.component<Image>()->sprite = "BarSprite";
    auto& plate = image("Plate", menu, {0, 0}, {1, 1});
    auto& b = plate.addComponent<Button>();
    b.interactable = false;
    b.disabledSprite = "Greyed";
    // The label has no UiRect and so takes the bar's area. Its font scales like the layout: 48 *
    // 2/3 = 32 px.
    auto& label = scene().createObject("Label", &bar);
    auto& text = label.addComponent<Text>();
    text.text = "59";
    text.fontSize = 48.0f;
    text.alignment = "right";

    UiDrawList list;
    UiLayer::collect(scene()).draw(list);
    // Must stop on a wrong size, because the lines below index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].sprite, "Greyed") << "the menu canvas (order 1) draws first";
    // A button that is not interactable is drawn with its disabled sprite at half opacity.
    EXPECT_FLOAT_EQ(list[0].color.w, 0.5f);
    EXPECT_EQ(list[1].sprite, "BarSprite");
    EXPECT_EQ(list[1].rect, glm::vec4(0, 0, 1280, 60)) << "top anchored: y 0 from the top";
    EXPECT_EQ(list[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(list[2].text, "59");
    EXPECT_FLOAT_EQ(list[2].fontPx, 32.0f);
    EXPECT_EQ(list[2].align, 2);
}

}  // namespace
}  // namespace hb
