/*
 * Moves the ad clocks on by real time once per input step: the video countdown first, then the
 * cap, then both networks. In lock step the first network is also settled after that and again in
 * lateFrame().
 */
#include "platform/ads/AdsSystem.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/ui/SafeArea.h"

namespace hb {

void AdsSystem::input(float realDelta) {
    AdScreen& screen = context().part<AdScreen>();
    screen.advance(realDelta);
    // The UI keeps clear of the banners on screen, at whatever size the window has now.
    std::vector<glm::vec4> corners;
    for (const BannerOnScreen& b : screen.banners()) {
        const glm::vec4 r = AdOverlay::bannerRect(b);
        // Flips y to count from the bottom: on a 1080 high screen, a 50 high banner at y 0 becomes
        // 1030.
        corners.push_back({r.x, static_cast<float>(context().screen.height) - r.y - r.w, r.z, r.w});
    }
    SafeArea::reserve(std::move(corners));
    FullScreenCap::get().advance(realDelta);
    AdNetworks::lumen()->advance(realDelta);
    AdNetworks::prism()->advance(realDelta);
    ++advances;
    if (lockStep) AdNetworks::lumen()->settle();
}

void AdsSystem::lateFrame(float) {
    if (lockStep) AdNetworks::lumen()->settle();
}

}  // namespace hb
