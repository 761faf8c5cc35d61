/*
 * Settles the frame rate, testing off first because -1 would otherwise fall through to the game's
 * target.
 */
#include "platform/app/FramePace.h"

#include "platform/app/GameSettings.h"

namespace hb {

int framePace(int playerCap, int gameTarget) {
    if (playerCap == GameSettings::kFrameRateOff) return 0;
    if (playerCap > 0) return playerCap;
    return gameTarget > 0 ? gameTarget : 60;
}

}  // namespace hb
