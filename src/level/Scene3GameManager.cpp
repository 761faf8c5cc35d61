/*
 * Registers the level 3 manager's component type, whose behaviour is in its header.
 */
#include "level/Scene3GameManager.h"

namespace hb {
HB_REGISTER(Scene3GameManager);
}
