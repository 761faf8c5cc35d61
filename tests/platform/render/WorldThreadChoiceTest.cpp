// The world thread only pays where the driver rasterises on the CPU; a GPU would only show each frame a frame late.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/WorldThreadChoice.h"

namespace hb {
namespace {

struct Driver {
    const char* name;
    const char* renderer;  // GL_RENDERER as drivers report it
    bool threaded;
};
void PrintTo(const Driver& d, std::ostream* os) { *os << d.name; }

const Driver kDrivers[] = {
    {"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"softpipe", "softpipe", true},
    {"swrast", "Mesa X11 swrast", true},
    {"microsoft_basic", "Software Rasterizer", true},
    {"intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    {"amd", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
    {"nvidia", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    {"virgl", "virgl (Mesa Intel(R) Xe Graphics)", false},
    {"unnamed", "", false},
};

class WorldThreadByDriver : public ::testing::TestWithParam<Driver> {};

TEST_P(WorldThreadByDriver, is_chosen_where_the_driver_rasterises_on_the_cpu) {
    const Driver& d = GetParam();
    const WorldThreadChoice choice = WorldThreadChoice::make(d.renderer, WorldThreadMode::Automatic);
    EXPECT_EQ(choice.threaded, d.threaded);
    // The log says which way it went and on what.
    const std::string line = choice.logLine();
    EXPECT_NE(line.find(d.threaded ? "on a thread of its own" : "on the window's thread"), std::string::npos) << line;
    if (*d.renderer) {
        EXPECT_NE(line.find(d.renderer), std::string::npos) << line;
    }
}

TEST_P(WorldThreadByDriver, follows_what_was_asked_whatever_the_driver) {
    const Driver& d = GetParam();
    EXPECT_TRUE(WorldThreadChoice::make(d.renderer, WorldThreadMode::On).threaded);
    EXPECT_FALSE(WorldThreadChoice::make(d.renderer, WorldThreadMode::Off).threaded);
    EXPECT_NE(WorldThreadChoice::make(d.renderer, WorldThreadMode::Off).logLine().find("asked for"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Drivers, WorldThreadByDriver, ::testing::ValuesIn(kDrivers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb
