#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Marks a panel (pause, outcome, sale, exit, settings): while one is visible, the keyboard and gamepad move a focus
/// over the buttons of the topmost one, and the mouse is free for clicking.
class UiPanel : public Component {
    HB_COMPONENT(UiPanel)
public:
    /// A dialog: while it is the topmost panel the player neither walks, drives nor looks, and the keys reach only its
    /// buttons. A panel that doesn't block (the sale panels) leaves the walking keys, sticks and touch controls
    /// alone; Tab or the d-pad moves its focus, Return or pad A presses it, and the mouse looks while the right button
    /// is held.
    bool blocksWalking = true;
    /// The button focused when the panel comes up; none: its first interactable one.
    ObjectRef firstFocus;
    /// The button Esc and pad B press (the panel's way back); none: those keys keep their other uses.
    ObjectRef cancelButton;

    static void describe(TypeBuilder<UiPanel>& t);
};

/// Marks a whole screen (a menu canvas) whose buttons the keyboard and gamepad work when no panel is up: arrows,
/// Tab and the d-pad move the focus, Return, Space and pad A press, Esc and pad B press `cancelButton`.
class UiScreen : public Component {
    HB_COMPONENT(UiScreen)
public:
    ObjectRef firstFocus;
    ObjectRef cancelButton;

    static void describe(TypeBuilder<UiScreen>& t);
};

}  // namespace hb
