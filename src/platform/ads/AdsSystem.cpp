#include "platform/ads/AdsSystem.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"

namespace hb {

void AdsSystem::input(float realDelta) {
    AdScreen::get().advance(realDelta);
    FullScreenCap::get().advance(realDelta);
    AdNetworks::lumen()->advance(realDelta);
    AdNetworks::prism()->advance(realDelta);
}

}  // namespace hb
