/*
 * Registers the theme component and exposes its one field by name.
 */
#include "platform/audio/MusicTheme.h"

namespace hb {

void MusicTheme::describe(TypeBuilder<MusicTheme>& t) { t.field("theme", &MusicTheme::theme); }

HB_REGISTER(MusicTheme);

}  // namespace hb
