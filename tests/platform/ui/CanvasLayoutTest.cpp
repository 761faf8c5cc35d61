/*
 * Tests how UI rectangles become window pixels. One table crosses four anchorings with four window
 * sizes, a second checks the canvas scale factor alone, and the remaining tests cover nesting,
 * slider fills, markers that follow their transform, and objects outside a canvas. Sizes and
 * offsets are given in reference pixels and multiplied by the canvas scale; expected rectangles
 * are x, y, width, height from the bottom left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace hb {
namespace {

// The rectangle's size is the span between the anchors plus size, and position moves the pivot
// away from the anchors. For stretch in a 1920 wide window that is 1920 - 40 = 1880 wide. For
// corner the top right lands at (1900, 1060), so the rectangle starts at (1700, 960).
struct Anchoring {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
};

const Anchoring corner{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}};
const Anchoring stretch{"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};
const Anchoring centre{"centre, raised", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 150}};
const Anchoring bottomBar{"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}};

// Expected values come from rounding the edges, not the size. At 1280x720 the corner case runs
// from x 1133.33 to 1266.67, which round to 1133 and 1267, so it is 134 wide although 200 * 2/3 is
// 133.33.
struct LayoutCase {
    int width, height;
    const Anchoring* anchoring;
    glm::vec4 expected;  // pixels, origin bottom left
};

// Reference 1920x1080, match 0.5: scale 1, 2/3, 0.4811 (800x600 blends 0.4167 and 0.5556), 1.1547 (ultra-wide).
const LayoutCase layoutCases[] = {
    {1920, 1080, &corner, {1700, 960, 200, 100}},   {1920, 1080, &stretch, {20, 20, 1880, 1040}},
    {1920, 1080, &centre, {810, 565, 300, 150}},    {1920, 1080, &bottomBar, {0, 0, 1920, 80}},
    {1280, 720, &corner, {1133, 640, 134, 67}},     {1280, 720, &stretch, {13, 13, 1254, 694}},
    {1280, 720, &centre, {540, 377, 200, 100}},     {1280, 720, &bottomBar, {0, 0, 1280, 53}},
    {800, 600, &corner, {694, 542, 96, 48}},        {800, 600, &stretch, {10, 10, 780, 580}},
    {800, 600, &centre, {328, 312, 144, 72}},       {800, 600, &bottomBar, {0, 0, 800, 38}},
    {2560, 1080, &corner, {2306, 941, 231, 116}},   {2560, 1080, &stretch, {23, 23, 2514, 1034}},
    {2560, 1080, &centre, {1107, 569, 346, 173}},   {2560, 1080, &bottomBar, {0, 0, 2560, 92}},
};

class CanvasLayout : public test::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CanvasLayout, pixel_rect_follows_anchors_and_canvas_scale) {
    const LayoutCase& c = GetParam();
    // The window size has to be set before pixelRect() is read, as the canvas scale depends on it;
    // the fixture's TearDown puts its own size back.
    Screen::width = c.width;
    Screen::height = c.height;
    auto& root = canvas("Canvas");
    auto& o = image("Thing", root, c.anchoring->anchorMin, c.anchoring->anchorMax, c.anchoring->size, c.anchoring->position);
    // image() does not set a pivot, so it is set here before the rectangle is read.
    o.component<UiRect>()->pivot = {c.anchoring->pivot, 0.0f};
    EXPECT_EQ(o.component<Image>()->pixelRect(), c.expected) << c.width << "x" << c.height << " " << c.anchoring->name;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CanvasLayout, ::testing::ValuesIn(layoutCases));

struct ScaleCase {
    int width, height;
    float match, expected;
    bool expand = false;
};

const ScaleCase scaleCases[] = {
    {800, 600, 0.0f, 800.0f / 1920.0f},  // width only
    {800, 600, 1.0f, 600.0f / 1080.0f},  // height only
    {3840, 1080, 0.5f, std::sqrt(2.0f)}, // log-space blend: geometric mean of 2 and 1
    {960, 1080, 0.25f, std::pow(0.5f, 0.75f)},
    // Expand: the reference area fits whole, whatever the window's shape.
    {1024, 768, 0.5f, 1024.0f / 1920.0f, true},   // 4:3: the width decides
    {1280, 1024, 0.5f, 1280.0f / 1920.0f, true},  // 5:4
    {2560, 1080, 0.5f, 1.0f, true},               // 21:9: the height decides
    {2560, 1440, 0.5f, 2560.0f / 1920.0f, true},  // 16:9: both agree
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, scales_reference_pixels_by_the_blend_or_to_fit_the_whole_area) {
    const ScaleCase& c = GetParam();
    // scaleFactor() takes the window size as arguments, so this canvas needs no engine, scene or
    // Screen.
    Canvas canvas;
    canvas.matchWidthOrHeight = c.match;
    canvas.expand = c.expand;
    EXPECT_NEAR(canvas.scaleFactor(static_cast<float>(c.width), static_cast<float>(c.height)), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Matches, CanvasScale, ::testing::ValuesIn(scaleCases));

using Layout = test::UiFixture;

TEST_F(Layout, children_lay_out_inside_their_parents_rectangle) {
    Screen::width = 1280;
    Screen::height = 720;
    auto& root = canvas("Canvas");
    auto& panel = image("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 300});
    // Right half of the panel, 10 reference px in from its edges.
    auto& half = image("Half", panel, {0.5f, 0}, {1, 1}, {-20, -20});
    // A plain grouping object without a UiRect spans its parent.
    auto& group = scene().createObject("Group", &half);
    // Only an Image is added, so the group has no anchors of its own to lay out by.
    group.addComponent<Image>();
    // Panel: 400x200 px about the centre (440, 260); its right half less 10 ref px (6.67 px) each side.
    EXPECT_EQ(half.component<Image>()->pixelRect(), glm::vec4(647, 267, 186, 186));
    EXPECT_EQ(group.component<Image>()->pixelRect(), half.component<Image>()->pixelRect());
}

TEST_F(Layout, slider_fill_spans_the_filled_fraction_of_its_anchors) {
    auto& root = canvas("Canvas");
    // The window is 1920x1080, so the scale is 1. The bar is centred on (300, 100) and starts at
    // (100, 80).
    auto& bar = image("Slider", root, {0, 0}, {0, 0}, {400, 40}, {300, 100});
    auto& fill = image("Fill", bar, {0, 0}, {1, 1});
    auto& slider = bar.addComponent<Slider>();
    slider.maxValue = 5.0f;
    slider.fillRect = &fill;
    // 1.25 of 5 is a quarter, so the fill covers 100 of the bar's 400 px. The later 99 is clamped
    // to 5 and fills it all.
    slider.setValue(1.25f);
    EXPECT_EQ(fill.component<Image>()->pixelRect(), glm::vec4(100, 80, 100, 40));
    slider.setValue(99.0f);
    EXPECT_EQ(fill.component<Image>()->pixelRect(), glm::vec4(100, 80, 400, 40));
}

TEST_F(Layout, a_marker_that_follows_its_transform_centres_on_its_screen_position) {
    Screen::width = 1280;
    Screen::height = 720;
    auto& root = canvas("Canvas");
    auto& marker = image("Marker", root, {0, 0}, {0, 0}, {90, 60});
    marker.component<UiRect>()->followTransform = true;
    // The position counts as window pixels and is not scaled, while the size is: 90x60 becomes
    // 60x40, so the left edge is 1000 - 30 = 970 and the bottom 100 - 20 = 80.
    marker.transform.setPosition({1000.0f, 100.0f, 0.0f});
    EXPECT_EQ(marker.component<Image>()->pixelRect(), glm::vec4(970, 80, 60, 40));
}

TEST_F(Layout, objects_under_no_canvas_have_no_rectangle_and_are_not_visible) {
    auto& loose = scene().createObject("Loose");
    // Even with a UiRect and an Image the object has no canvas above it to give a scale or a
    // parent area.
    loose.addComponent<UiRect>();
    auto& img = loose.addComponent<Image>();
    EXPECT_EQ(img.pixelRect(), glm::vec4(0.0f));
    EXPECT_FALSE(UiLayout::visible(loose));
}

}  // namespace
}  // namespace hb
