/*
 * Restores normal game speed whenever one of these objects is created and, once per run, starts
 * the ads through AdsManager::Instance(). Start-up covers both banners, the interstitial and the
 * second network. The rewarded video is left out and is requested only through
 * requestLumenRewarded. Every ad step is skipped when there is no service.
 */
#include "ads/adInitialize.h"

#include "ads/AdsManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace hb {

// initializeOnce is static, so writing it through one object changes it for all of them.
void adInitialize::describe(TypeBuilder<adInitialize>& t) {
    t.field("BannerId", &adInitialize::BannerId)
        .field("BigBannerId", &adInitialize::BigBannerId)
        .field("InterstitialId", &adInitialize::InterstitialId)
        .field("prismid", &adInitialize::prismid)
        .field("lumenRewardedVideo", &adInitialize::lumenRewardedVideo)
        .property<bool>(
            "initializeOnce", [](const adInitialize&) { return initializeOnce; },
            [](adInitialize&, bool v) { initializeOnce = v; })
        .handler("ShowNextLevel", &adInitialize::ShowNextLevel)
        .handler("ShowInterstitial", &adInitialize::ShowInterstitial)
        .handler("hideInterstitial", &adInitialize::hideInterstitial)
        .handler("requestLumenRewarded", &adInitialize::requestLumenRewarded)
        .handler("showPrismAD", &adInitialize::showPrismAD);
}
HB_REGISTER(adInitialize);

void adInitialize::onCreate() {
    // Comes before the early return, so a scene entered after the time scale was changed still
    // starts at normal speed.
    Time::scale = 1.0f;
    if (!initializeOnce) return;
    // Cleared before the ad calls, so start-up is attempted once per run even if no service is
    // found.
    initializeOnce = false;
    if (AdsManager* ads = AdsManager::Instance()) ads->initLumenBanner(BannerId);
    if (AdsManager* ads = AdsManager::Instance()) ads->initLumenBanner1(BigBannerId);
    if (AdsManager* ads = AdsManager::Instance()) ads->initLumenInterstitial(InterstitialId);
    if (AdsManager* ads = AdsManager::Instance()) ads->InitPrismadd(prismid);
    Screen::keepAwake = true;
}

void adInitialize::ShowNextLevel() { SceneManager::loadScene(SceneManager::activeScene().buildIndex + 1); }

void adInitialize::ShowInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitail();
}

void adInitialize::hideInterstitial() {
    // Only cancels a show still waiting for a load; an interstitial already on screen stays.
    if (AdsManager* ads = AdsManager::Instance()) ads->HideLumenInterstitial();
}

void adInitialize::requestLumenRewarded() {
    if (AdsManager* ads = AdsManager::Instance()) ads->RequestRewardBasedVideo(lumenRewardedVideo);
}

void adInitialize::showPrismAD() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowPrismADS();
}

}  // namespace hb
