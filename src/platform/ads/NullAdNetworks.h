#pragma once
#include "platform/ads/LumenNetwork.h"
#include "platform/ads/PrismNetwork.h"

namespace hb {

/// A first network that never fills and never shows: for runs that want no ads (and the default before a host
/// installs a network). Ids are handed out so callers need no special case.
class NullLumen : public LumenNetwork {
public:
    AdId createBanner(const std::string&, AdSize, AdCorner) override { return ++last_; }
    AdId createInterstitial(const std::string&) override { return ++last_; }
    AdId rewardedVideo() override { return 0; }
    void load(AdId, const AdRequest&, const std::string&) override {}
    bool isLoaded(AdId) override { return false; }
    void show(AdId) override {}
    void hide(AdId) override {}
    void destroy(AdId) override {}
    HandlerId attach(AdId, LumenEvent, LumenHandler) override { return 0; }
    void detach(HandlerId) override {}
    int handlerCount(AdId, LumenEvent) override { return 0; }

private:
    AdId last_ = 0;
};

/// A second network with nothing ever ready.
class NullPrism : public PrismNetwork {
public:
    bool isInitialized() override { return initialized_; }
    void initialize(const std::string&, bool) override { initialized_ = true; }
    bool isReady(const std::string&) override { return false; }
    void show(const std::string&, ResultHandler onResult) override {
        if (onResult) onResult(ShowResult::Failed);
    }

private:
    bool initialized_ = false;
};

}  // namespace hb
