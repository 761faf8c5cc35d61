#include "ads/AdsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hb {
namespace {
// Weak: the service object may be gone (a test engine torn down, a destroyed copy).
Ref<AdsManager> registered;

AdsManager* live() {
    AdsManager* service = registered.component();
    if (!service || service->object().destroyed()) return nullptr;
    return service;
}
}  // namespace

void AdsManager::describe(TypeBuilder<AdsManager>& t) {
    t.field("bannerShown", &AdsManager::bannerShown)
        .field("bigBannerShown", &AdsManager::bigBannerShown)
        .handler("showBanner", &AdsManager::showBanner)
        .handler("showBigBanner", &AdsManager::showBigBanner)
        .handler("hideBigBanner", &AdsManager::hideBigBanner)
        .handler("ShowPrismADS", &AdsManager::ShowPrismADS);
}
HB_REGISTER(AdsManager);

void AdsManager::claim(AdsManager& service) {
    registered = Ref<AdsManager>(&service.object());
    SceneObject::keepAcrossLoads(&service.object());
}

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

void AdsManager::onStart() {
    if (live() == this) showBanner();
}

void AdsManager::showBanner() { bannerShown = true; }

void AdsManager::showBigBanner() { bigBannerShown = true; }

void AdsManager::hideBigBanner() { bigBannerShown = false; }

void AdsManager::ShowPrismADS() {
    // No second network is linked into this build, so it never has an ad ready: nothing to show, by design.
}

}  // namespace hb
