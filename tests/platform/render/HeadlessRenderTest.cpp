/*
 * Runs the engine where nothing can be drawn and checks that each setup copes: the headless host
 * counts frames in a NullRenderer without starting SDL video, a RenderSystem without a window
 * stays idle and refuses a screenshot, and the window loop exits with code 1 when there is no
 * display. The first two build the same test scene in an engine of their own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/app/SystemSet.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tools/RenderTestScene.h"

namespace hb {
namespace {

TEST(HeadlessRender, the_null_renderer_runs_frames_without_sdl_or_gl) {
    Engine engine;
    installSystems(engine, HostMode{true});
    EXPECT_EQ(engine.system<RenderSystem>(), nullptr);
    auto* null = engine.system<NullRenderer>();
    ASSERT_NE(null, nullptr);
    buildRenderTestScene(engine.scene());
    for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(null->framesRendered(), 5);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

TEST(HeadlessRender, a_render_system_without_a_window_draws_nothing_and_stays_quiet) {
    Engine engine;
    installSystems(engine, HostMode{false});
    auto* renderer = engine.system<RenderSystem>();
    ASSERT_NE(renderer, nullptr);
    buildRenderTestScene(engine.scene());
    engine.frame(1.0f / 60);
    EXPECT_FALSE(renderer->drawing());
    std::string error;
    // The process id in the name keeps test runs going on at the same time from seeing each
    // other's file.
    const std::string shot = (std::filesystem::temp_directory_path() / ("hb-headless-shot-" + std::to_string(::getpid()) + ".png")).string();
    EXPECT_FALSE(renderer->writeScreenshot(shot, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(HeadlessRender, without_a_display_the_window_says_so_in_one_line_and_fails) {
    // The threadsafe style runs the statement in a freshly started child process, so the
    // environment changes below never reach the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            Engine engine;
            std::exit(runWindowLoop(engine, WindowOptions{}));
        },
        ::testing::ExitedWithCode(1), "^housebreak: no display available \\(set DISPLAY or use --headless\\)\n$");
}

}  // namespace
}  // namespace hb
