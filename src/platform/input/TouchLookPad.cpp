/*
 * Registers the pad and its field; PointerRouter::move does the turning.
 */
#include "platform/input/TouchLookPad.h"

namespace hb {

void TouchLookPad::describe(TypeBuilder<TouchLookPad>& t) { t.field("sensitivity", &TouchLookPad::sensitivity); }

HB_REGISTER(TouchLookPad);

}  // namespace hb
