#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/app/UnderDisplay.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/render/PngFile.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "tools/RenderTestScene.h"

namespace hb {
namespace {

constexpr int kWidth = 640, kHeight = 360;

std::string shotPath() { return (std::filesystem::temp_directory_path() / "housebreak-render-640x360.png").string(); }

glm::vec3 pixel(const Bitmap& img, float x, float y) {
    const std::uint8_t* p = img.at(static_cast<int>(x), static_cast<int>(y));
    return {p[0], p[1], p[2]};
}

glm::vec3 average(const Bitmap& img, int x0, int y0, int x1, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += pixel(img, static_cast<float>(x), static_cast<float>(y));
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

// Renders the test scene in a real window and checks the picture. Needs a display; the test below provides one.
TEST(WindowRender, DISABLED_in_window_test_scene_screenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    Engine engine;
    installSystems(engine, HostMode{false});
    buildRenderTestScene(engine.scene());
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.screenshot = shotPath();
    options.frames = 30;
    std::filesystem::remove(options.screenshot);
    ASSERT_EQ(runWindowLoop(engine, options), 0);

    const auto shot = readPng(options.screenshot);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, kWidth);
    ASSERT_EQ(shot->height, kHeight);

    std::set<int> colours;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const glm::vec3 c = pixel(*shot, static_cast<float>(x), static_cast<float>(y)) / 16.0f;
            colours.insert(static_cast<int>(c.x) * 256 + static_cast<int>(c.y) * 16 + static_cast<int>(c.z));
        }
    EXPECT_GT(colours.size(), 60u) << "the picture is nearly flat";

    // Sky at the top (bright, blue over red), the ground in the lower part (darker, not sky blue).
    const glm::vec3 sky = average(*shot, 260, 20, 380, 40);
    const glm::vec3 ground = average(*shot, 40, 300, 200, 340);
    EXPECT_GT(sky.z, sky.x + 20.0f) << "sky " << sky.x << "," << sky.y << "," << sky.z;
    EXPECT_GT(sky.z, 150.0f);
    EXPECT_LT(ground.z, sky.z - 40.0f) << "ground " << ground.x << "," << ground.y << "," << ground.z;

    // Each UI part where its anchors put it at this window size: the picture is top row first, the layout bottom up.
    const auto rectOf = [&](const char* name) {
        const SceneObject* o = engine.scene().find(name);
        const Image* img = o ? o->component<Image>() : nullptr;
        EXPECT_NE(img, nullptr) << name;
        const glm::vec4 r = img ? img->pixelRect() : glm::vec4(0.0f);
        return glm::vec4(r.x, static_cast<float>(kHeight) - r.y - r.w, r.z, r.w);
    };
    // The canvas's 1920x1080 reference shrinks by a third: the swatch sits 42 px in from the right, 36 down.
    const glm::vec4 swatchRect = rectOf(kSwatchName);
    EXPECT_EQ(swatchRect, glm::vec4(kWidth - (42 + 168) / 3.0f, 36 / 3.0f, 168 / 3.0f, 84 / 3.0f));
    const glm::vec3 swatch = pixel(*shot, swatchRect.x + swatchRect.z * 0.5f, swatchRect.y + swatchRect.w * 0.5f);
    EXPECT_NEAR(swatch.x, kSwatchColor.x * 255.0f, 3.0f);
    EXPECT_NEAR(swatch.y, kSwatchColor.y * 255.0f, 3.0f);
    EXPECT_NEAR(swatch.z, kSwatchColor.z * 255.0f, 3.0f);

    // The button's face, left of its label: its tint under the sprite's gentle shading; the label is drawn on it.
    const glm::vec4 ui = rectOf(kButtonName);
    EXPECT_NEAR(ui.x + ui.z * 0.5f, kWidth * 0.5f, 1.0f) << "centred";
    EXPECT_NEAR(ui.y + ui.w, kHeight - 72 / 3.0f, 1.0f) << "72 reference px above the bottom";
    const glm::vec3 button = pixel(*shot, ui.x + ui.z * 0.12f, ui.y + ui.w * 0.5f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(button[k], kButtonColor[k] * 255.0f + 3.0f);
        EXPECT_GE(button[k], kButtonColor[k] * 255.0f * 0.8f - 3.0f);
    }
    int label = 0;
    for (int x = static_cast<int>(ui.x + ui.z * 0.3f); x < static_cast<int>(ui.x + ui.z * 0.7f); ++x)
        for (int y = static_cast<int>(ui.y + ui.w * 0.3f); y < static_cast<int>(ui.y + ui.w * 0.7f); ++y)
            if (const glm::vec3 c = pixel(*shot, static_cast<float>(x), static_cast<float>(y)); c.x > 220 && c.y > 220 && c.z > 220) ++label;
    EXPECT_GT(label, 40) << "no white PLAY label on the button";

    // The minimap shows the top-down camera's picture, not the empty dark face.
    const glm::vec4 m = rectOf(kMiniMapName);
    const glm::vec3 map = average(*shot, static_cast<int>(m.x + m.z * 0.2f), static_cast<int>(m.y + m.w * 0.45f),
                                  static_cast<int>(m.x + m.z * 0.3f), static_cast<int>(m.y + m.w * 0.55f));
    EXPECT_GT(map.x + map.y + map.z, 3.0f * 0.2f * 255.0f) << "minimap " << map.x << "," << map.y << "," << map.z;
}

TEST(WindowRender, test_scene_renders_under_a_display) {
    test::runUnderDisplay("WindowRender.DISABLED_in_window_test_scene_screenshot", "picture " + shotPath());
}

}  // namespace
}  // namespace hb
