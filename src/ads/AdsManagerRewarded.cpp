// Rewarded videos: the first network's reward-based video and the second network's coin video.
#include "ads/AdsManager.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Format.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/store/Preferences.h"

namespace hb {
namespace {

// How long MsgOffDelay() leaves the notice up before hiding it.
constexpr float kNoticeSeconds = 5.0f;
// Added to the stored "coins" for each video watched to the end through Rewardedvideo(): a balance
// of 120 becomes 170.
constexpr int kCoinsPerVideo = 50;

}  // namespace

// Returns a copy made under the lock, so the caller can go on using it after another thread
// changes the identifier.
std::string AdsManager::rewardedVideoID() const {
    std::lock_guard lock(rewardedLock_);
    return rewardedVideoID_;
}

// Keeps the identifier for later re-requests, then loads. Handlers are attached on the first call
// only; a later call with another identifier just stores it and loads again, since attaching twice
// would handle each event twice.
void AdsManager::RequestRewardBasedVideo(const std::string& rewardedID) {
    bool first = false;
    {
        std::lock_guard lock(rewardedLock_);
        rewardedVideoID_ = rewardedID;
        first = !rewardBasedVideo;
        if (first) rewardBasedVideo = LumenRewardedVideo::instance();
    }
    // The shared object is taken once and never replaced, so the handlers may read it on the network's thread.
    if (first) {
        // Attached before the first loadAd(), so that no event of that load is missed.
        const LumenRewardedVideo& video = *rewardBasedVideo;
        rewardedHandlers_ = {
            video.onLoaded([this] { HandleRewardBasedVideoLoaded(); }),
            video.onFailedToLoad([this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }),
            video.onOpening([this] { HandleRewardBasedVideoOpened(); }),
            video.onStarted([this] { HandleRewardBasedVideoStarted(); }),
            video.onRewarded([this](const AdReward& r) { HandleRewardBasedVideoRewarded(r); }),
            video.onClosed([this] { HandleRewardBasedVideoClosed(); }),
        };
    }
    // Called with the lock released: a handler that ran inside this call and asked for
    // rewardedVideoID() would otherwise lock the same mutex twice.
    rewardBasedVideo->loadAd(createAdRequest(), rewardedID);
}

// With nothing loaded this only starts a load. Unlike the interstitial there is no pending flag,
// so the video does not show by itself once it arrives; the player has to ask again.
void AdsManager::ShowRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return;
    }
    rewardBasedVideo->loadAd(createAdRequest(), rewardedVideoID());
    Log::debug("Reward based video ad is not ready yet.");
}

void AdsManager::HandleRewardBasedVideoLoaded() { Log::debug("HandleRewardBasedVideoLoaded event received."); }

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardBasedVideoOpened() { Log::debug("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStarted() { Log::debug("HandleRewardBasedVideoStarted event received"); }

// Runs on the network's thread. The amount and type are only logged; what is kept is the
// "GetReward" mark, saved at once.
void AdsManager::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    Log::debug("HandleRewardBasedVideoRewarded event received for " + formatNumber(static_cast<float>(reward.amount)) +
               " " + reward.type);
    Preferences::setText("GetReward", "true");
    Preferences::save();
}

// Requests the next video as soon as one closes, so that another can be ready for the next
// ShowRewardBasedVideo().
void AdsManager::HandleRewardBasedVideoClosed() {
    Log::debug("HandleRewardBasedVideoClosed event received");
    rewardBasedVideo->loadAd(createAdRequest(), rewardedVideoID());
}

void AdsManager::Rewardedvideo() {
    Log::debug("hjk");
    auto prism = AdNetworks::prism();
    if (!prism->isReady()) return showNotice();
    // Results come in the frame loop; the service may be gone by then.
    Ref<AdsManager> self(&object());
    prism->show(zoneId, [self](ShowResult result) {
        if (AdsManager* service = self.component()) service->HandleShowResult(result);
    });
}

// A skipped video brings neither coins nor the notice; a failed one brings the same notice as a
// video that was not ready.
void AdsManager::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: showNotice(); break;
        case ShowResult::Skipped: break;
        case ShowResult::Finished: Preferences::addInt("coins", kCoinsPerVideo); break;
    }
}

void AdsManager::showRewardedPrism() {
    if (AdNetworks::prism()->isReady()) ShowRewardedPrismADS();
}

void AdsManager::ShowRewardedPrismADS() {
    auto prism = AdNetworks::prism();
    if (!prism->isReady()) {
        Log::debug("PrismAD Failed to Fetch");
        return;
    }
    // The result is only logged: unlike Rewardedvideo(), this path adds no coins.
    prism->show("", [](ShowResult result) {
        const std::string name = showResultName(result);
        Log::debug(name);
        if (result == ShowResult::Finished) Log::debug("Watched full Video . Result was :: " + name);
        else Log::debug("No award given. Result was :: " + name);
    });
}

void AdsManager::showNotice() {
    msg->setActive(true);
    startSequence(MsgOffDelay());
}

Sequence AdsManager::MsgOffDelay() {
    // Suspends only this sequence, so the game goes on running while the notice is up.
    co_await WaitForSeconds{kNoticeSeconds};
    msg->setActive(false);
}

}  // namespace hb
