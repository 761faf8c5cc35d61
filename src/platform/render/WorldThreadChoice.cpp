/*
 * Settles whether the world gets a drawing thread: an explicit On or Off wins whatever the driver
 * is, and just Automatic looks at the driver's name. The reason is worded along with the decision,
 * so the log line can give both.
 */
#include "platform/render/WorldThreadChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace hb {

bool WorldThreadChoice::rasterisesOnCpu(const std::string& driver) {
    std::string name = driver;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matched as substrings of the lower-cased name, so "LLVMpipe (256 bits)" is found by its
    // first word. New entries must be in lower case, or they could not match.
    constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

WorldThreadChoice WorldThreadChoice::make(const std::string& driver, WorldThreadMode mode) {
    // An empty name matches no entry in the list, so Automatic then settles on the window's
    // thread.
    const std::string who = driver.empty() ? std::string("an unnamed driver") : driver;
    switch (mode) {
    case WorldThreadMode::On: return {true, "asked for, on " + who};
    case WorldThreadMode::Off: return {false, "asked for, on " + who};
    case WorldThreadMode::Automatic: break;
    }
    if (rasterisesOnCpu(driver)) return {true, who + " rasterises on the CPU"};
    return {false, who + " draws on the GPU, where a world thread would only show each frame a frame late"};
}

std::string WorldThreadChoice::logLine() const {
    return std::string("housebreak: the world is drawn ") + (threaded ? "on a thread of its own" : "on the window's thread") +
           ": " + reason;
}

}  // namespace hb
