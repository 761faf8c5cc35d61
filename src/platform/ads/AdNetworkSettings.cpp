#include "platform/ads/AdNetworkSettings.h"

#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/core/Log.h"
#include "platform/core/UrlOpener.h"

namespace hb {

void AdNetworkSettings::describe(TypeBuilder<AdNetworkSettings>& t) {
    t.field("storePage", &AdNetworkSettings::storePage)
        .field("fullScreenQuietStart", &AdNetworkSettings::fullScreenQuietStart)
        .field("fullScreenGap", &AdNetworkSettings::fullScreenGap)
        .field("fullScreenNotTwiceInARow", &AdNetworkSettings::fullScreenNotTwiceInARow);
}
HB_REGISTER(AdNetworkSettings);

void AdNetworkSettings::onAttach() {
    FullScreenCap::get().setRules({fullScreenQuietStart, fullScreenGap, fullScreenNotTwiceInARow});
    if (!UrlOpener::acceptable(storePage)) {
        Log::warning("Ads: not a store page address, taps on ads open nothing: '" + storePage + "'");
        AdScreen::get().setClickAddress("");
        return;
    }
    AdScreen::get().setClickAddress(storePage);
}

}  // namespace hb
