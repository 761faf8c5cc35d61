#pragma once
#include <vector>

#include "platform/input/InputEvent.h"

namespace hb {

/// The events the window produced since the input system last drained them. Game thread only.
struct InputQueue {
    /// Appends one event (the window loop calls it for every SDL event it translates).
    static void push(const InputEvent& event);
    /// Takes every queued event, oldest first, and leaves the queue empty.
    static std::vector<InputEvent> drain();
};

}  // namespace hb
