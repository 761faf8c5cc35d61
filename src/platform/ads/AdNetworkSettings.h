#pragma once
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// The scene's settings for the built-in ad networks: the store page a tap on an ad opens (https only), and how
/// often a plain full-screen ad may show (FullScreenCap). Applied when the scene carrying it loads.
class AdNetworkSettings : public Component {
    HB_COMPONENT(AdNetworkSettings)
public:
    std::string storePage;
    float fullScreenQuietStart = 120.0f;  // seconds of play before the first one
    float fullScreenGap = 180.0f;         // seconds between two
    bool fullScreenNotTwiceInARow = true;  // an ask right after one that showed is turned down

    static void describe(TypeBuilder<AdNetworkSettings>& t);
    void onAttach() override;
};

}  // namespace hb
