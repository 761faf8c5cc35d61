#pragma once
#include "platform/ui/UiDrawList.h"

namespace hb {

/// The current engine's UI of its latest frame, handed from its UI system to its renderer. Game thread.
struct UiFrame {
    /// The list last set (empty before the first frame).
    static const UiDrawList& current();
    /// Replaces the list; the renderer draws it on top of the world.
    static void set(UiDrawList list);
};

}  // namespace hb
