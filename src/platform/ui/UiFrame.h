#pragma once
#include "platform/ui/UiDrawList.h"

namespace hb {

/// The UI draw list of the current frame: the UI system sets it, the renderer draws it. Game thread only.
struct UiFrame {
    /// The list most recently set (empty before the first set).
    static const UiDrawList& current();
    /// Replaces the list for this frame.
    static void set(UiDrawList list);
};

}  // namespace hb
