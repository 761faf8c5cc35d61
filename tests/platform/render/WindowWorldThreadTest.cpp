// Drawn a frame ahead on a world thread while the window shows the frame before, or at once on the window's thread:
// either way what the window shows must be a whole frame of the right scene, from the first frame on and when the
// world goes away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/app/UnderDisplay.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "tools/RenderTestScene.h"

namespace hb {
namespace {

constexpr int kWidth = 640, kHeight = 360;

std::string shotPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

glm::vec3 average(const Bitmap& img, int x0, int y0, int x1, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.at(x, y);
            sum += glm::vec3(p[0], p[1], p[2]);
        }
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

/// The test scene in a window for `frames` frames, the world thread as asked; `afterFrame` may change it. The last
/// frame's picture.
Bitmap run(const char* shot, long frames, WorldThreadMode mode, std::function<void(Engine&, long)> afterFrame = {}) {
    Engine engine;
    installSystems(engine, HostMode{false});
    buildRenderTestScene(engine.scene());
    RenderSystem* renderer = engine.system<RenderSystem>();
    renderer->setWorldThread(mode);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.screenshot = shotPath(shot);
    options.frames = frames;
    options.afterFrame = [&](long frame) {
        EXPECT_EQ(renderer->worldThreaded(), mode == WorldThreadMode::On) << "frame " << frame;
        if (afterFrame) afterFrame(engine, frame);
    };
    std::filesystem::remove(options.screenshot);
    EXPECT_EQ(runWindowLoop(engine, options), 0);
    auto picture = readPng(options.screenshot);
    EXPECT_TRUE(picture.has_value());
    return picture ? *picture : Bitmap();
}

void firstFrameShowsItsWorld(WorldThreadMode mode, const char* shotName) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    const Bitmap shot = run(shotName, 1, mode);
    ASSERT_EQ(shot.width, kWidth);
    const glm::vec3 sky = average(shot, 260, 20, 380, 40);
    EXPECT_GT(sky.z, 150.0f) << "no sky on the first frame: " << sky.x << "," << sky.y << "," << sky.z;
    EXPECT_GT(sky.z, sky.x + 20.0f);
}

void aFrameWithoutAWorldShowsNone(WorldThreadMode mode, const char* shotName) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    // The main camera goes off after frame 10: frame 11, the last, has no world and must not show the old one.
    const Bitmap shot = run(shotName, 11, mode, [](Engine& engine, long frame) {
        if (frame != 10) return;
        for (const auto& o : engine.scene().objects())
            if (auto* cam = o->component<Camera>(); cam && cam->targetTexture.empty()) cam->enabled = false;
    });
    ASSERT_EQ(shot.width, kWidth);
    const glm::vec3 top = average(shot, 260, 20, 380, 40);
    EXPECT_LT(top.z, 60.0f) << "the world of an earlier frame is still shown: " << top.x << "," << top.y << "," << top.z;
    // The frame's own UI is on it: the swatch at the top right.
    const glm::vec3 swatch = average(shot, kWidth - 60, 16, kWidth - 30, 30);
    EXPECT_NEAR(swatch.x, kSwatchColor.x * 255.0f, 6.0f);
    EXPECT_NEAR(swatch.z, kSwatchColor.z * 255.0f, 6.0f);
}

TEST(WindowWorldThread, DISABLED_in_window_first_frame_shows_its_world_on_a_world_thread) {
    firstFrameShowsItsWorld(WorldThreadMode::On, "housebreak-world-first-frame-threaded.png");
}

TEST(WindowWorldThread, DISABLED_in_window_first_frame_shows_its_world_on_the_window_thread) {
    firstFrameShowsItsWorld(WorldThreadMode::Off, "housebreak-world-first-frame-unthreaded.png");
}

TEST(WindowWorldThread, DISABLED_in_window_a_frame_without_a_world_shows_none_on_a_world_thread) {
    aFrameWithoutAWorldShowsNone(WorldThreadMode::On, "housebreak-world-gone-threaded.png");
}

TEST(WindowWorldThread, DISABLED_in_window_a_frame_without_a_world_shows_none_on_the_window_thread) {
    aFrameWithoutAWorldShowsNone(WorldThreadMode::Off, "housebreak-world-gone-unthreaded.png");
}

TEST(WindowWorldThread, the_window_shows_whole_frames_on_a_world_thread) {
    test::runUnderDisplay("WindowWorldThread.DISABLED_in_window_*_on_a_world_thread");
}

TEST(WindowWorldThread, the_window_shows_whole_frames_on_the_window_thread) {
    test::runUnderDisplay("WindowWorldThread.DISABLED_in_window_*_on_the_window_thread");
}

}  // namespace
}  // namespace hb
