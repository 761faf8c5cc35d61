#pragma once

namespace hb {

class Engine;

/// How the program runs: a window with GL, sound and devices, or headless with null backends.
struct HostMode {
    bool headless = true;
};

/// Adds every engine system (physics, navigation, animation, UI, input, audio, renderer) in frame-phase order.
void installSystems(Engine& engine, const HostMode& mode);

}  // namespace hb
