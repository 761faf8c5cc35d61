#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hb {

/// Which on-screen button each action key presses, so a key obeys the same interactable rules as a touch. Keys are
/// SDL key names ("E", "Escape"; letters in any case) and gamepad buttons as "pad:" + SDL's name ("pad:a",
/// "pad:start"); "focus-lost" is the window losing focus. Each key lists button names tried in order: the first
/// one the player can see is pressed. Game thread.
struct ActionKeys {
    /// The button names for a key, or nullptr when it is not an action key.
    static const std::vector<std::string>* buttonsFor(std::string_view key);
    /// The keyboard key that presses `button` first, as the player would name it ("E", "Escape"); "" when none.
    static std::string keyFor(std::string_view button);
    /// Binds a key (replacing its old binding); an empty list unbinds it.
    static void bind(std::string key, std::vector<std::string> buttons);
    /// Back to the game's defaults: E door, F loot, Q pick, G drop, Esc pause (resume while paused), T and the pad's left
    /// stick click the car's reset, pad A/X/Y/B and start likewise, losing focus pauses, 1 to 4 the four sale buttons.
    static void reset();
};

}  // namespace hb
