#pragma once

namespace hb {

/// Frames per second the window holds: the player's cap (GameSettings::frameRateCap: above 0 a rate, -1 none), else
/// with the cap on auto the game's own target, else 60, so a level started directly paces like the menus. 0: no cap.
int framePace(int playerCap, int gameTarget);

}  // namespace hb
