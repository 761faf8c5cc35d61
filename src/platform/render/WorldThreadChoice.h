#pragma once
#include <string>

namespace hb {

/// Whether the world is drawn on a thread of its own: by the driver (Automatic), or as asked.
enum class WorldThreadMode { Automatic, On, Off };

/// The world thread pays only where the driver rasterises on the CPU: it sets up one frame's draws while the
/// rasteriser's threads work through the other's, and a software rasteriser keeps every core busy. On a GPU the
/// draws are queued and drawn elsewhere anyway, so a second thread only shows each frame one frame later.
struct WorldThreadChoice {
    bool threaded = false;
    std::string reason;  // for the log: why

    /// The choice for the driver named `driver` (GL_RENDERER).
    static WorldThreadChoice make(const std::string& driver, WorldThreadMode mode);
    /// True for the drivers that rasterise on the CPU (llvmpipe, softpipe, swrast and the like).
    static bool rasterisesOnCpu(const std::string& driver);
    /// The log line that says which way it went.
    std::string logLine() const;
};

}  // namespace hb
