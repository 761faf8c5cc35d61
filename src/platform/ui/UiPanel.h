#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Marks a panel (pause, outcome, sale): while one is visible, the keyboard and gamepad move a focus ring over the
/// buttons of the topmost one, and the mouse is free for clicking.
class UiPanel : public Component {
    HB_COMPONENT(UiPanel)
public:
    /// A dialog: while it is the topmost panel the player neither walks, drives nor looks, and the keys reach only its
    /// buttons. A panel that doesn't block (the sale panels) leaves the walking keys, sticks and touch controls
    /// alone; Tab or the d-pad moves its focus, Return or pad A presses it, and the mouse looks while the right button
    /// is held.
    bool blocksWalking = true;

    static void describe(TypeBuilder<UiPanel>& t);
};

}  // namespace hb
