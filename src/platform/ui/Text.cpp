/*
 * Exposes the text component's fields by name and turns its alignment word into a number.
 */
#include "platform/ui/Text.h"

namespace hb {

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alpha", &Text::alpha)
        .field("alignment", &Text::alignment)
        .field("givesWayTo", &Text::givesWayTo);
}

int Text::alignIndex() const {
    // The match is exact and case-sensitive, so "Left" centres.
    if (alignment == "left") return 0;
    if (alignment == "right") return 2;
    return 1;
}

HB_REGISTER(Text);

}  // namespace hb
