#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/LumenNetwork.h"

namespace hb {

/// The first network's ads as the game holds them: small copyable handles on the installed network. Copies name the
/// same ad, so a handler may hold one; every operation is safe on the game thread and the network's own thread.
class LumenAd {
public:
    bool isLoaded() const { return network_->isLoaded(id_); }
    void show() const { network_->show(id_); }
    /// Detaches a handler that one of the on... calls attached (not from a handler).
    void detach(LumenNetwork::HandlerId handler) const { network_->detach(handler); }
    int handlerCount(LumenEvent event) const { return network_->handlerCount(id_, event); }

protected:
    LumenAd(std::shared_ptr<LumenNetwork> network, LumenNetwork::AdId id) : network_(std::move(network)), id_(id) {}
    LumenNetwork::HandlerId on(LumenEvent event, LumenHandler handler) const {
        return network_->attach(id_, event, std::move(handler));
    }
    std::shared_ptr<LumenNetwork> network_;
    LumenNetwork::AdId id_;
};

/// A banner view of a size in a screen corner.
class LumenBannerView : public LumenAd {
public:
    LumenBannerView(const std::string& unitId, AdSize size, AdCorner corner);
    void loadAd(const AdRequest& request) const { network_->load(id_, request, ""); }
    void hide() const { network_->hide(id_); }
    void destroy() const { network_->destroy(id_); }
};

/// A full-screen interstitial; a new request loads a new ad into the same object.
class LumenInterstitial : public LumenAd {
public:
    explicit LumenInterstitial(const std::string& unitId);
    void loadAd(const AdRequest& request) const { network_->load(id_, request, ""); }
    void destroy() const { network_->destroy(id_); }
    LumenNetwork::HandlerId onLoaded(std::function<void()> handler) const;
    LumenNetwork::HandlerId onClosed(std::function<void()> handler) const;
};

/// The network's single rewarded video.
class LumenRewardedVideo : public LumenAd {
public:
    /// The shared object; every call yields the same ad.
    static LumenRewardedVideo instance();
    void loadAd(const AdRequest& request, const std::string& unitId) const { network_->load(id_, request, unitId); }
    LumenNetwork::HandlerId onLoaded(std::function<void()> handler) const;
    LumenNetwork::HandlerId onFailedToLoad(std::function<void(const std::string& message)> handler) const;
    LumenNetwork::HandlerId onOpening(std::function<void()> handler) const;
    LumenNetwork::HandlerId onStarted(std::function<void()> handler) const;
    LumenNetwork::HandlerId onRewarded(std::function<void(const AdReward& reward)> handler) const;
    LumenNetwork::HandlerId onClosed(std::function<void()> handler) const;

private:
    using LumenAd::LumenAd;
};

}  // namespace hb
