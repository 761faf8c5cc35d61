#pragma once
#include "platform/ui/UiDrawList.h"

namespace hb {

/// The UI of the latest frame, handed from the UI system to the renderer. Game thread.
struct UiFrame {
    /// The list last set (empty before the first frame).
    static const UiDrawList& current();
    /// Replaces the list; the renderer draws it on top of the world.
    static void set(UiDrawList list);
};

}  // namespace hb
