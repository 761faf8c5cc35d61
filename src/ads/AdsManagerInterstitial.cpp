// The first network's interstitial: shown when loaded, else joined to the next load by the pending flag.
#include "ads/AdsManager.h"
#include "platform/core/Log.h"

namespace hb {

void AdsManager::initLumenInterstitial(const std::string& interstitialID) {
    interstitial.emplace(interstitialID);
    interstitial->loadAd(createAdRequest());
    // Both run on the network's thread. The interstitial object is set before them and never replaced.
    interstitial->onClosed([this] { lumenClosed(); });
    interstitial->onLoaded([this] {
        if (showLumenInsterstitial.exchange(false)) interstitial->show();
    });
}

void AdsManager::ShowInterstitail() {
    if (!interstitial) return;
    if (interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    showLumenInsterstitial = true;
    interstitial->loadAd(createAdRequest());
}

void AdsManager::HideLumenInterstitial() { showLumenInsterstitial = false; }

void AdsManager::lumenClosed() {
    Log::debug("interstitial closed.");
    interstitial->loadAd(createAdRequest());
}

}  // namespace hb
