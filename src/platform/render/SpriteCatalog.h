#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hb {

/// The sprites the renderer draws in code, by name. A UI image or SpriteRenderer may name any of them; an unknown
/// name draws as a plain rectangle.
struct SpriteCatalog {
    /// Every sprite name, in atlas order: "Hand", "Original", "Hooter0", "Hooter1", "Lock", "Fruit", "Book", "Statue",
    /// "Phone", "Joystick", "JoystickKnob", "Footprint", "Button", "ButtonPressed", "Panel", "Circle", "ParkingMark", "Arrow",
    /// "Waypoint", "Coin", "Pause", "Door", "Hand2", "Box", "Star", "StarOutline", "Siren", "Banknote".
    static const std::vector<std::string>& names();
    /// True if the renderer draws a picture for this name.
    static bool has(std::string_view name);
    /// Sprites whose corners keep their size when stretched (rounded buttons and panels: nine-slice).
    static bool isSliced(std::string_view name);
};

}  // namespace hb
