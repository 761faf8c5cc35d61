#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/UnderDisplay.h"
#include "platform/app/DriverMemory.h"
#include "platform/render/GlProgram.h"
#include "platform/render/OffscreenPicture.h"
#include "platform/render/ShaderSources.h"

namespace hb {
namespace {

/// Resident kB of this process's executable mappings of the LLVM library; -1 when none is mapped.
long compilerCodeResidentKb() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool code = false, mapped = false;
    long kb = 0;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string span, perms;
        if (fields >> span >> perms && span.find('-') != std::string::npos && perms.size() == 4) {
            code = perms[2] == 'x' && line.find("/libLLVM") != std::string::npos;
            mapped = mapped || code;
        } else if (code && line.rfind("Rss:", 0) == 0) {
            kb += std::stol(line.substr(4));
        }
    }
    return mapped ? kb : -1;
}

/// A small hidden window with a GL 3.3 core context, closed with the test.
class GlWindow {
public:
    GlWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("driver memory", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        glGenVertexArrays(1, &vao_);
        // A hidden window's own pixels may not be kept: draw into a picture of our own.
        picture_ = OffscreenPicture::make(64, 64, false);
    }
    ~GlWindow() {
        picture_.release();
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ready() const { return context_ != nullptr; }

    /// Fills the window with `program` and reads back the middle pixel.
    std::array<int, 3> draw(const GlProgram& program) const {
        glBindFramebuffer(GL_FRAMEBUFFER, picture_.fbo);
        glViewport(0, 0, 64, 64);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        program.use();
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        std::array<unsigned char, 4> p{};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint vao_ = 0;
    OffscreenPicture picture_;
};

std::string solid(const char* rgb) {
    return std::string("#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(") + rgb + ", 1.0); }\n";
}

// Letting the compiler's code go must leave the driver whole: programs built before still draw, and a program
// compiled afterwards (which runs the compiler again) builds and draws too; later releases let go again.
TEST(WindowDriverMemory, DISABLED_in_window_release_unmaps_the_compiler_and_drawing_goes_on) {
    GlWindow gl;
    ASSERT_TRUE(gl.ready()) << SDL_GetError();
    GlProgram red;
    std::string error;
    ASSERT_TRUE(red.build(shaders::kScreenVertex, solid("1.0, 0.0, 0.0").c_str(), error)) << error;
    EXPECT_EQ(gl.draw(red), (std::array<int, 3>{255, 0, 0}));
    if (compilerCodeResidentKb() < 0) GTEST_SKIP() << "this GL driver does not compile through LLVM";
    ASSERT_GT(compilerCodeResidentKb(), 1024) << "the compiler ran, its code should be in";

    {
        DriverMemory memory;  // gone, it has waited for its release
        for (long i = 0; i < DriverMemory::kWarmUpFrames; ++i) memory.frameDrawn();
    }
    EXPECT_EQ(compilerCodeResidentKb(), 0) << "the warm-up's release left compiler code resident";
    EXPECT_EQ(gl.draw(red), (std::array<int, 3>{255, 0, 0}));

    GlProgram green;
    ASSERT_TRUE(green.build(shaders::kScreenVertex, solid("0.0, 1.0, 0.0").c_str(), error)) << error;
    EXPECT_EQ(gl.draw(green), (std::array<int, 3>{0, 255, 0}));
    EXPECT_GT(compilerCodeResidentKb(), 0) << "a compile after the release maps the code again";

    EXPECT_GT(DriverMemory::release(), 0u);
    EXPECT_EQ(compilerCodeResidentKb(), 0);
    EXPECT_EQ(gl.draw(green), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(gl.draw(red), (std::array<int, 3>{255, 0, 0}));
}

// A compile after the warm-up (the baked light taken up once its bake is done) brings the compiler's code back:
// the next look lets it go again, without waiting for a fixed late release; a look with nothing compiled since
// lets nothing go.
TEST(WindowDriverMemory, DISABLED_in_window_code_a_later_compile_brought_back_goes_at_the_next_look) {
    GlWindow gl;
    ASSERT_TRUE(gl.ready()) << SDL_GetError();
    GlProgram red;
    std::string error;
    ASSERT_TRUE(red.build(shaders::kScreenVertex, solid("1.0, 0.0, 0.0").c_str(), error)) << error;
    EXPECT_EQ(gl.draw(red), (std::array<int, 3>{255, 0, 0}));
    if (compilerCodeResidentKb() < 0) GTEST_SKIP() << "this GL driver does not compile through LLVM";
    EXPECT_NEAR(static_cast<double>(DriverMemory::compilerResident() / 1024), static_cast<double>(compilerCodeResidentKb()), 64.0)
        << "the page table's count and smaps' differ";

    DriverMemory memory;
    for (long i = 0; i < DriverMemory::kWarmUpFrames; ++i) memory.frameDrawn();
    memory.finish();
    ASSERT_EQ(compilerCodeResidentKb(), 0);
    EXPECT_EQ(DriverMemory::compilerResident(), 0u);
    EXPECT_EQ(DriverMemory::releaseIfCompiled(), 0u) << "nothing compiled since: nothing to let go";

    GlProgram green;
    ASSERT_TRUE(green.build(shaders::kScreenVertex, solid("0.0, 1.0, 0.0").c_str(), error)) << error;
    EXPECT_EQ(gl.draw(green), (std::array<int, 3>{0, 255, 0}));
    ASSERT_GT(compilerCodeResidentKb(), 1024);
    for (long i = 0; i < DriverMemory::kCheckInterval; ++i) memory.frameDrawn();
    memory.finish();
    EXPECT_EQ(compilerCodeResidentKb(), 0) << "a later compile's code stayed in";
    EXPECT_EQ(gl.draw(green), (std::array<int, 3>{0, 255, 0}));
}

TEST(WindowDriverMemory, release_under_a_display) {
    test::runUnderDisplay("WindowDriverMemory.DISABLED_in_window_release_unmaps_the_compiler_and_drawing_goes_on");
}

TEST(WindowDriverMemory, later_compiles_under_a_display) {
    test::runUnderDisplay("WindowDriverMemory.DISABLED_in_window_code_a_later_compile_brought_back_goes_at_the_next_look");
}

}  // namespace
}  // namespace hb
