/*
 * Registers the ordinary levels' manager, whose behaviour comes from LevelManager.
 */
#include "level/GameManager.h"

namespace hb {
HB_REGISTER(GameManager);
}
