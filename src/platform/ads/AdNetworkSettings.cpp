#include "platform/ads/AdNetworkSettings.h"

#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/core/Engine.h"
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
    const bool acceptable = UrlOpener::acceptable(storePage);
    if (!acceptable) Log::warning("Ads: not a store page address, taps on ads open nothing: '" + storePage + "'");
    // A scene read outside any engine (a test looking at the shipped files) has no ad screen to set.
    if (!Engine::currentOrNull()) return;
    AdScreen::get().setClickAddress(acceptable ? storePage : "");
}

}  // namespace hb
