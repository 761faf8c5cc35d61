/*
 * Times the per-frame update of the ads system while two simulated networks hold two shown banners
 * and an interstitial. Both networks share the AdScreen and AdBook of the engine's context, and
 * are installed in AdNetworks before the ad handles are made. Teardown takes the handles first and
 * the networks last.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/ads/AdBook.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/LumenAds.h"
#include "platform/ads/SimulatedLumen.h"
#include "platform/ads/SimulatedPrism.h"
#include "platform/core/Engine.h"

namespace hb {
namespace {

// What the ad networks add to every frame of the game: their clocks, with both banners up and every ad loaded.
void BM_AdsFrameWithEveryAdLoaded(benchmark::State& state) {
    Engine engine;
    auto lumen = std::make_shared<SimulatedLumen>(engine.context().share<AdScreen>(), engine.context().share<AdBook>());
    auto prism = std::make_shared<SimulatedPrism>(engine.context().share<AdScreen>(), engine.context().share<AdBook>());
    AdNetworks::use(lumen, prism);
    {
        // The inner scope ends these handles before the networks are stopped and uninstalled
        // below.
        LumenBannerView small("b", AdSize::banner(), AdCorner::TopRight), big("B", {150, 150}, AdCorner::BottomRight);
        LumenInterstitial interstitial("i");
        for (const LumenBannerView* b : {&small, &big}) {
            b->loadAd({});
            b->show();
        }
        interstitial.loadAd({});
        prism->initialize("1234567", false);
        auto& system = engine.addSystem(std::make_unique<AdsSystem>());
        // A whole second and settle() pass before timing, so the loop sees steady 1/60 s frames.
        system.input(1.0f);
        lumen->settle();
        for (auto _ : state) system.input(1.0f / 60);
        small.destroy();
        big.destroy();
        interstitial.destroy();
    }
    lumen->stop();
    AdNetworks::use(nullptr, nullptr);
}
BENCHMARK(BM_AdsFrameWithEveryAdLoaded);

}  // namespace
}  // namespace hb
