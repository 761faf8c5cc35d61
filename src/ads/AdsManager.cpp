/*
 * Keeps one ad service alive through scene loads and drives its banners and the second network's
 * full-screen ad. The first service to be created, or the one Instance() finds in the scene, is
 * claimed: it is recorded in a file-wide reference, taken out of its parent and kept across loads.
 * A copy created while that one is live destroys its own object. The banner views are made and
 * loaded hidden by the init calls; until then, showing or hiding them does nothing.
 */
#include "ads/AdsManager.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace hb {
namespace {
// Weak: the service object may be gone (a test engine torn down, a destroyed copy).
Ref<AdsManager> registered;

// A reference can still lead to a component whose object is already marked destroyed. Counting
// that as no service lets the next copy take over.
AdsManager* live() {
    AdsManager* service = registered.component();
    if (!service || service->object().destroyed()) return nullptr;
    return service;
}
}  // namespace

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
    t.field("msg", &AdsManager::msg)
        .property<bool>(
            "showLumenInsterstitial", [](const AdsManager& a) { return a.showLumenInsterstitial.load(); },
            [](AdsManager& a, bool v) { a.showLumenInsterstitial = v; })
        .field("zoneId", &AdsManager::zoneId)
        .property<std::string>(
            "rewardedVideoID", [](const AdsManager& a) { return a.rewardedVideoID(); },
            [](AdsManager& a, const std::string& v) {
                // Pairs with the lock in rewardedVideoID(), which the closed handler calls on the
                // network's thread; without it that thread could read the string while it is being
                // assigned.
                std::lock_guard lock(a.rewardedLock_);
                a.rewardedVideoID_ = v;
            })
        // What the player sees of the two banners; setting one shows or hides its view.
        .property<bool>(
            "bannerShown", [](const AdsManager&) { return AdScreen::get().bannerUp(AdUnit::Banner); },
            [](AdsManager& a, bool v) { v ? a.showBanner() : a.hideBanner(); })
        .property<bool>(
            "bigBannerShown", [](const AdsManager&) { return AdScreen::get().bannerUp(AdUnit::BigBanner); },
            [](AdsManager& a, bool v) { v ? a.showBigBanner() : a.hideBigBanner(); })
        .handler("showBanner", &AdsManager::showBanner)
        .handler("hideBanner", &AdsManager::hideBanner)
        .handler("showBigBanner", &AdsManager::showBigBanner)
        .handler("hideBigBanner", &AdsManager::hideBigBanner)
        .handler("ShowPrismADS", &AdsManager::ShowPrismADS)
        .handler("showPrism", &AdsManager::showPrism)
        .handler("showPrismLumen", &AdsManager::showPrismLumen)
        .handler("ShowInterstitail", &AdsManager::ShowInterstitail)
        .handler("HideLumenInterstitial", &AdsManager::HideLumenInterstitial)
        .handler("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo)
        .handler("Rewardedvideo", &AdsManager::Rewardedvideo)
        .handler("showRewardedPrism", &AdsManager::showRewardedPrism)
        .handler("ShowRewardedPrismADS", &AdsManager::ShowRewardedPrismADS);
}
HB_REGISTER(AdsManager);

AdsManager::~AdsManager() {
    // The network keeps no handler of ours past this point, and none of them is running.
    if (interstitial) interstitial->destroy();
    if (bannerView) bannerView->destroy();
    if (bannerView1) bannerView1->destroy();
    // The rewarded video is the network's shared object, so it is not destroyed like the service's
    // own ads; only the handlers attached by this service come off.
    if (rewardBasedVideo)
        for (auto id : rewardedHandlers_) rewardBasedVideo->detach(id);
}

// Both callers first make sure that live() yields nothing, so a claim never displaces a working
// service.
void AdsManager::claim(AdsManager& service) {
    registered = Ref<AdsManager>(&service.object());
    // The service travels alone: whatever group it came in stays with its scene.
    service.object().setParent(nullptr);
    SceneObject::keepAcrossLoads(&service.object());
}

// A call that comes before the service's own onCreate claims it here; onCreate then finds itself
// registered and neither claims again nor destroys itself.
AdsManager* AdsManager::Instance() {
    if (AdsManager* service = live()) return service;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    AdsManager* found = engine->scene().findFirst<AdsManager>();
    if (found) claim(*found);
    return found;
}

void AdsManager::onCreate() {
    AdsManager* service = live();
    if (!service) {
        claim(*this);
        return;
    }
    // A scene loaded again brings its own copy; the registered service keeps its banners.
    if (service != this) SceneObject::destroy(&object());
}

// Only the registered service shows the banner, so a copy on its way out leaves it alone.
void AdsManager::onStart() {
    if (live() == this) showBanner();
}

AdRequest AdsManager::createAdRequest() { return AdRequest{}; }

void AdsManager::initLumenBanner(const std::string& lumenID) {
    // Hidden straight after the request, so the banner stays off the screen until showBanner() is
    // called, however soon the ad arrives.
    bannerView.emplace(lumenID, AdSize::banner(), AdCorner::TopRight);
    bannerView->loadAd(createAdRequest());
    bannerView->hide();
}

void AdsManager::initLumenBanner1(const std::string& lumenID) {
    bannerView1.emplace(lumenID, AdSize{150, 150}, AdCorner::BottomRight);
    bannerView1->loadAd(createAdRequest());
    bannerView1->hide();
}

void AdsManager::InitPrismadd(const std::string& _prismid) {
    auto prism = AdNetworks::prism();
    // A repeated call changes nothing: the identifier that initialized the network stays in use.
    if (!prism->isInitialized()) prism->initialize(_prismid, false);
}

void AdsManager::showBanner() {
    if (bannerView) bannerView->show();
}

void AdsManager::hideBanner() {
    if (bannerView) bannerView->hide();
}

void AdsManager::showBigBanner() {
    if (bannerView1) bannerView1->show();
}

void AdsManager::hideBigBanner() {
    if (bannerView1) bannerView1->hide();
}

void AdsManager::ShowPrismADS() {
    auto prism = AdNetworks::prism();
    if (!prism->isReady()) return;
    // The log says when a video covers the pause menu and when it went.
    Log::debug("PrismAD shown");
    // The callback captures nothing of the service, so it may run after the service is gone.
    prism->show("", [](ShowResult result) { Log::debug(std::string("PrismAD closed: ") + showResultName(result)); });
}

void AdsManager::showPrism() { ShowPrismADS(); }

// Falls back on the first network. If neither has an ad ready, ShowInterstitail() sets the pending
// flag and requests a load, so the interstitial appears later, when that load completes, unless
// the flag is cleared first.
void AdsManager::showPrismLumen() {
    auto prism = AdNetworks::prism();
    if (prism->isReady()) prism->show("", nullptr);
    else ShowInterstitail();
}

}  // namespace hb
