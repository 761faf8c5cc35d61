#pragma once
#include <functional>
#include <memory>

namespace hb {

class AudioDevice;
class Engine;

/// How the program runs: a window with GL, sound and devices, or headless with null backends.
struct HostMode {
    bool headless = true;
    /// Where the sound goes; unset, the sound card in a window and nowhere headless. A bench listens through
    /// memory this way.
    std::function<std::unique_ptr<AudioDevice>()> audio = nullptr;
    /// Off: a window without the input system, whose keys, mouse, pads and touches change nothing (a replay).
    bool devices = true;
};

/// Adds every engine system (physics, navigation, animation, UI, input, audio, renderer) in frame-phase order.
void installSystems(Engine& engine, const HostMode& mode);

}  // namespace hb
