#pragma once
#include <optional>
#include <string>

namespace hb {

/// Hands the next key the player presses to whoever asked for it (the settings panel binding an action) instead of
/// the game. Game thread.
struct KeyCapture {
    /// The next key pressed is captured.
    static void begin();
    /// Stops waiting; nothing is captured.
    static void cancel();
    static bool waiting();
    /// The captured key (an SDL key name, "R", "Space"), handed out once; nothing while still waiting.
    static std::optional<std::string> take();
    /// The input system offers each key press; true when it was captured and the game must not see it.
    static bool offer(const std::string& key);
};

}  // namespace hb
