#pragma once
#include <memory>

#include "ads/AdsManager.h"
#include "ads/adInitialize.h"
#include "platform/ads/AdBook.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/SimulatedLumen.h"
#include "platform/ads/SimulatedPrism.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/SceneObject.h"

namespace hb::test {

/// An engine with the built-in networks installed and fresh, a run that has not started its ads yet, and scenes made
/// in code: "WithService" (the service with its notice, and a start-up object), "Plain" and "Dormant" (an inactive
/// service object).
class AdsFixture {
public:
    AdsFixture() {
        adInitialize::initializeOnce = true;
        lumen = std::make_shared<SimulatedLumen>(engine->context().share<AdScreen>(), engine->context().share<AdBook>());
        prism = std::make_shared<SimulatedPrism>(engine->context().share<AdScreen>(), engine->context().share<AdBook>());
        AdNetworks::use(lumen, prism);
        engine->addSystem(std::make_unique<AdsSystem>());
        scenes.add("WithService", [](Scene& s) {
            auto& service = s.createObject("AdsManager");
            auto& notice = s.createObject("msg", &service);
            notice.setActive(false);
            service.addComponent<AdsManager>().msg = &notice;
            auto& startUp = s.createObject("adInitialize").addComponent<adInitialize>();
            startUp.BannerId = "banner-unit";
            startUp.BigBannerId = "big-banner-unit";
            startUp.InterstitialId = "interstitial-unit";
            startUp.prismid = "1234567";
            startUp.lumenRewardedVideo = "rewarded-unit";
        });
        scenes.add("Plain", [](Scene& s) { s.createObject("Nothing"); });
        scenes.add("Dormant", [](Scene& s) {
            auto& o = s.createObject("Sleeper");
            o.setActive(false);
            o.addComponent<AdsManager>();
        });
    }
    ~AdsFixture() {
        engine.reset();
        lumen->stop();
        AdNetworks::use(nullptr, nullptr);
    }

    /// Frames of 1/60 s until `seconds` of real time have passed, then every first-network event due is handled.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60) engine->frame(1.0f / 60);
        lumen->settle();
    }
    int services() const {
        int n = 0;
        for (const auto& o : engine->scene().objects())
            if (!o->destroyed() && o->component<AdsManager>()) ++n;
        return n;
    }
    static bool up(AdUnit unit) { return AdScreen::get().bannerUp(unit); }

    std::shared_ptr<SimulatedLumen> lumen;
    std::shared_ptr<SimulatedPrism> prism;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    CodeScenes scenes{*engine};
};

}  // namespace hb::test
