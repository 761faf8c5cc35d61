#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Marks an on-screen control made for fingers (joystick, look pad, pedals, action buttons). It shows while touch is
/// the input in use, that is while the last input came from a finger; after a key, the mouse or the gamepad it is
/// hidden, or with `compact` drawn small in its corner with the key that does its job, so a greyed or lit button
/// still tells what the aim allows. Only the look changes: the object's active flag, its canvas and its components
/// stay as the game sets them, and keys press its button as before. Game thread.
class TouchControl : public Component {
    HB_COMPONENT(TouchControl)
public:
    /// Drawn at `compactScale` of its size (towards its anchor) instead of hidden.
    bool compact = false;
    float compactScale = 0.7f;

    /// Whether the player is on touch now (the input system sets it; a touch-screen start may set it first).
    static inline bool inUse = false;

    static void describe(TypeBuilder<TouchControl>& t);
};

/// Marks a button that shows for every input (pause, restart) yet, like a compact touch control, carries the key that
/// presses it in a small badge at its corner while the player is not on touch, so the keys can be learnt off the HUD.
class KeyBadge : public Component {
    HB_COMPONENT(KeyBadge)
public:
    /// The badge's size against a full-size button's: a compact control's, so every badge on the HUD matches.
    float scale = 0.7f;

    static void describe(TypeBuilder<KeyBadge>& t);
};

/// A badge (a level's lock icon) whose tile looks dimmed while the badge's image shows, so a locked level looks
/// locked at a glance.
class DimsTile : public Component {
    HB_COMPONENT(DimsTile)
public:
    ObjectRef Tile;
    /// Colour factor of the tile and everything on it but the badge.
    float dim = 0.45f;

    static void describe(TypeBuilder<DimsTile>& t);
};

}  // namespace hb
