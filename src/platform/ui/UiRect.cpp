/*
 * Registers the rectangle component and binds its six layout fields to names; the arithmetic on
 * them is declared in UiLayout.
 */
#include "platform/ui/UiRect.h"

namespace hb {

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("followTransform", &UiRect::followTransform);
}

HB_REGISTER(UiRect);

}  // namespace hb
