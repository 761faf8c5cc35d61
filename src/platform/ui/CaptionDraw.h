#pragma once
#include "platform/ui/UiDrawList.h"

namespace hb {

/// Appends the captions up now (Captions) while the player has them on: each on a dark plate at the edge of the
/// screen the sound came from, with an arrow that way (left, right, ahead at the top, behind at the bottom); a sound
/// from all around sits at the bottom without an arrow. In the screen's own pixels, over the HUD.
void drawCaptions(UiDrawList& list);

}  // namespace hb
