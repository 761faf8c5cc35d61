#pragma once
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// The scene's settings for the built-in ad networks: the store page a tap on an ad opens (https only).
/// Applied when the scene carrying it loads.
class AdNetworkSettings : public Component {
    HB_COMPONENT(AdNetworkSettings)
public:
    std::string storePage;

    static void describe(TypeBuilder<AdNetworkSettings>& t);
    void onAttach() override;
};

}  // namespace hb
