#pragma once
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

/// Something the player does with a key or a pad button: pressing on-screen buttons (the door, pause) or holding it
/// (walking, driving). Each has a keyboard key, a second keyboard key and a pad button, any of them "" for none.
struct PlayerAction {
    std::string_view name;   // its name in settings.json: "door", "forward"
    std::string_view label;  // the settings screen's words
    std::array<std::string_view, 3> defaults;  // key, second key, pad button ("pad:a")
    /// The on-screen buttons a press tries, in order (the first the player can see is pressed); none: a held key.
    std::array<std::string_view, 2> buttons;
};

/// A slot of an action's binding.
enum class BindSlot { Key = 0, SecondKey = 1, Pad = 2 };

/// On foot the walking keys walk and the look keys look; in the car both steer. The pad's left-stick click is both
/// run (on foot) and the car's reset (the reset button goes with the driving UI), the one doubling the game comes with.
inline constexpr std::array<PlayerAction, 24> kPlayerActions{{
    {"forward", "Forward / throttle", {"W", "", ""}, {}},
    {"back", "Back / reverse", {"S", "", ""}, {}},
    {"left", "Left / steer left", {"A", "", ""}, {}},
    {"right", "Right / steer right", {"D", "", ""}, {}},
    {"lookUp", "Look up / throttle", {"Up", "", ""}, {}},
    {"lookDown", "Look down / reverse", {"Down", "", ""}, {}},
    {"lookLeft", "Look left / steer left", {"Left", "", ""}, {}},
    {"lookRight", "Look right / steer right", {"Right", "", ""}, {}},
    {"brake", "Brake", {"Space", "", ""}, {}},
    {"handbrake", "Handbrake", {"X", "", "pad:rightshoulder"}, {}},
    {"run", "Run", {"Left Shift", "Right Shift", "pad:leftstick"}, {}},
    {"reset", "Car back on the road", {"T", "", "pad:leftstick"}, {"ResetButton", ""}},
    {"door", "Open / close door", {"E", "", "pad:a"}, {"DoorButton", ""}},
    {"loot", "Collect loot", {"F", "", "pad:x"}, {"PickItemsButton", ""}},
    {"pick", "Pick up", {"Q", "", "pad:y"}, {"PickHandButton", ""}},
    {"drop", "Drop", {"G", "", "pad:b"}, {"DropHandButton", ""}},
    {"pause", "Pause", {"Escape", "", "pad:start"}, {"Resume", "PauseButton"}},
    {"restart", "Restart the level", {"R", "", "pad:back"}, {"RestartButton", ""}},
    {"toggleFullscreen", "Full screen on / off", {"F11", "", ""}, {}},
    // A pad's share button, where it has one: the one a pad has for keeping what is on screen.
    {"bugReport", "Report a bug", {"F8", "", "pad:misc1"}, {}},
    // The sale buttons, in the order of the loot bar.
    {"sellFruit", "Sell fruit", {"1", "", ""}, {"FruitPanelButton", ""}},
    {"sellBooks", "Sell books", {"2", "", ""}, {"BooksPanelButton", ""}},
    {"sellStatue", "Sell statue", {"3", "", ""}, {"StatuePanelButton", ""}},
    {"sellPhone", "Sell phone", {"4", "", ""}, {"PhonePanelButton", ""}},
}};

/// The keys and pad buttons of every action in kPlayerActions order; one key or button never does two things.
struct Bindings {
    std::array<std::array<std::string, 3>, kPlayerActions.size()> slots;

    /// The defaults of every action.
    Bindings();
    bool operator==(const Bindings&) const = default;

    /// The index of an action in kPlayerActions, or -1.
    static int indexOf(std::string_view action);
    const std::string& of(std::string_view action, BindSlot slot) const;

    struct Outcome {
        bool bound = false;
        /// For the player: why it was refused, or which action gave the key up ("" when nothing else changed).
        std::string message;
    };
    /// Binds `key` ("" clears the slot) to `action`'s slot. A key another slot has is swapped: that slot takes this
    /// slot's old key. Refused: an unknown action, a pad button in a key slot or a key in the pad slot, the keys the
    /// menus keep (Return, Tab), the window's "focus-lost".
    Outcome bind(std::string_view action, BindSlot slot, std::string key);
    /// Whether a name is a pad button ("pad:a").
    static bool isPadButton(std::string_view key);
};

/// Which on-screen button each action key presses, so a key obeys the same interactable rules as a touch. Keys are
/// SDL key names ("E", "Escape"; letters in any case) and gamepad buttons as "pad:" + SDL's name ("pad:a",
/// "pad:start"); "focus-lost" is the window losing focus. Each key lists button names tried in order: the first
/// one the player can see is pressed. The bindings in effect are the current engine's. Game thread.
struct ActionKeys {
    /// The button names for a key, or nullptr when it is not an action key.
    static const std::vector<std::string>* buttonsFor(std::string_view key);
    /// The keyboard key that presses `button` first, as the player would name it ("E", "Escape"); "" when none.
    static std::string keyFor(std::string_view button);
    /// Binds a key (replacing its old binding); an empty list unbinds it.
    static void bind(std::string key, std::vector<std::string> buttons);
    /// Puts the player's bindings in effect.
    static void use(const Bindings& bindings);
    /// The bindings in effect.
    static const Bindings& current();
    /// Whether any key or button of `action` is among `down` (lower-case names, pad buttons as "pad:a").
    static bool held(const std::set<std::string>& down, std::string_view action);
};

}  // namespace hb
