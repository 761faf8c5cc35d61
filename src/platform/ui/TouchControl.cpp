/*
 * Exposes the fields of three small UI components by name and registers each type; the functions
 * here hold no other behaviour.
 */
#include "platform/ui/TouchControl.h"

namespace hb {

void TouchControl::describe(TypeBuilder<TouchControl>& t) {
    t.field("compact", &TouchControl::compact).field("compactScale", &TouchControl::compactScale);
}

HB_REGISTER(TouchControl);

void KeyBadge::describe(TypeBuilder<KeyBadge>& t) { t.field("scale", &KeyBadge::scale); }

HB_REGISTER(KeyBadge);

void DimsTile::describe(TypeBuilder<DimsTile>& t) { t.field("Tile", &DimsTile::Tile).field("dim", &DimsTile::dim); }

HB_REGISTER(DimsTile);

}  // namespace hb
