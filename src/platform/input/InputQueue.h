#pragma once
#include <vector>

#include "platform/core/InputEvent.h"

namespace hb {

/// Device events waiting for the next frame's input phase. Any thread may push; the game thread drains.
struct InputQueue {
    /// Adds one event at the end.
    static void push(const InputEvent& event);
    /// Takes every waiting event, oldest first.
    static std::vector<InputEvent> drain();
};

}  // namespace hb
