/*
 * Turns calls on the ad handles into calls on the network that AdNetworks::lumen() returns, and
 * adapts the game's handlers to the one signature that network takes. Constructing a banner or
 * interstitial handle creates a new ad there, while the rewarded handle wraps an id the network
 * shares. The event methods differ in the event they name and in the part of the arguments they
 * pass on.
 */
#include "platform/ads/LumenAds.h"

#include "platform/ads/AdNetworks.h"

namespace hb {
namespace {

// Wraps a handler that takes nothing so that it fits LumenHandler; the event's arguments are
// dropped.
LumenHandler plain(std::function<void()> handler) {
    return [h = std::move(handler)](const LumenEventArgs&) { h(); };
}

}  // namespace

LumenBannerView::LumenBannerView(const std::string& unitId, AdSize size, AdCorner corner)
    : LumenAd(AdNetworks::lumen(), 0) {
    // The id comes from network_, which the base sets up first, so 0 only holds its place until
    // here.
    id_ = network_->createBanner(unitId, size, corner);
}

LumenInterstitial::LumenInterstitial(const std::string& unitId) : LumenAd(AdNetworks::lumen(), 0) {
    id_ = network_->createInterstitial(unitId);
}

LumenNetwork::HandlerId LumenInterstitial::onLoaded(std::function<void()> handler) const {
    return on(LumenEvent::Loaded, plain(std::move(handler)));
}

LumenNetwork::HandlerId LumenInterstitial::onClosed(std::function<void()> handler) const {
    return on(LumenEvent::Closed, plain(std::move(handler)));
}

LumenRewardedVideo LumenRewardedVideo::instance() {
    auto network = AdNetworks::lumen();
    // Fetched before the move: arguments are evaluated in no fixed order, so within one call
    // network could already be empty.
    const auto id = network->rewardedVideo();
    return LumenRewardedVideo(std::move(network), id);
}

LumenNetwork::HandlerId LumenRewardedVideo::onLoaded(std::function<void()> handler) const {
    return on(LumenEvent::Loaded, plain(std::move(handler)));
}

LumenNetwork::HandlerId LumenRewardedVideo::onFailedToLoad(std::function<void(const std::string&)> handler) const {
    return on(LumenEvent::FailedToLoad, [h = std::move(handler)](const LumenEventArgs& a) { h(a.message); });
}

LumenNetwork::HandlerId LumenRewardedVideo::onOpening(std::function<void()> handler) const {
    return on(LumenEvent::Opening, plain(std::move(handler)));
}

LumenNetwork::HandlerId LumenRewardedVideo::onStarted(std::function<void()> handler) const {
    return on(LumenEvent::Started, plain(std::move(handler)));
}

LumenNetwork::HandlerId LumenRewardedVideo::onRewarded(std::function<void(const AdReward&)> handler) const {
    return on(LumenEvent::Rewarded, [h = std::move(handler)](const LumenEventArgs& a) { h(a.reward); });
}

LumenNetwork::HandlerId LumenRewardedVideo::onClosed(std::function<void()> handler) const {
    return on(LumenEvent::Closed, plain(std::move(handler)));
}

}  // namespace hb
