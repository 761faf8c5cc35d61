#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Marks a panel (pause, outcome, sale): while one is visible, the keyboard and gamepad move a focus ring over the
/// buttons of the topmost one, and the mouse is free for clicking.
class UiPanel : public Component {
    HB_COMPONENT(UiPanel)
public:
    static void describe(TypeBuilder<UiPanel>& t);
};

}  // namespace hb
