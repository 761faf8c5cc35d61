#pragma once
#include <memory>

#include "platform/ads/LumenNetwork.h"
#include "platform/ads/PrismNetwork.h"

namespace hb {

/// The two ad networks this run uses. Until a host installs others, both are null networks.
struct AdNetworks {
    static std::shared_ptr<LumenNetwork> lumen();
    static std::shared_ptr<PrismNetwork> prism();
    /// Installs the networks; null pointers put the null networks back.
    static void use(std::shared_ptr<LumenNetwork> lumen, std::shared_ptr<PrismNetwork> prism);
};

}  // namespace hb
