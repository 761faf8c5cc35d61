/*
 * Registers the component type that manages level 7, whatever its name says.
 */
#include "level/Scene4GameManager.h"

namespace hb {
HB_REGISTER(Scene4GameManager);
}
