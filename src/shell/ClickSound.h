#pragma once

namespace hb {

/// The click every menu and level button begins with: plays the audio source of the active object "ButtonSound".
/// Throws MissingObject when there is none, so the calling handler ends at its first step.
void playClickSound();

}  // namespace hb
