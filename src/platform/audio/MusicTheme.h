#pragma once
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// Which music a scene has: "calm" (the menus' theme) or "tense" (a level's bed, rising with the alarm and a chase).
/// A scene without one is quiet.
class MusicTheme : public Component {
    HB_COMPONENT(MusicTheme)
public:
    std::string theme = "calm";

    static void describe(TypeBuilder<MusicTheme>& t);
};

}  // namespace hb
