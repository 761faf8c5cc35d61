#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/ads/LumenAds.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The long-lived ad service over the two networks. One object carries it and survives every scene load; a copy
/// that comes with a later scene removes itself. Screens reach it through Instance() and skip their ad step when it
/// yields none.
///
/// Threads: everything runs on the game thread except the first network's event handlers, which run on that
/// network's own thread. They touch only what is safe there: the log, the pending interstitial flag (atomic), the
/// network's own calls, the store, and the rewarded-video unit under its lock.
class AdsManager : public Behaviour {
    HB_COMPONENT(AdsManager)
public:
    /// The first network's shared rewarded video; none until the first request.
    std::optional<LumenRewardedVideo> rewardBasedVideo;
    std::optional<LumenInterstitial> interstitial;
    /// The small banner (top-right) and the big one (bottom-right); none until start-up creates them.
    std::optional<LumenBannerView> bannerView;
    std::optional<LumenBannerView> bannerView1;
    /// The notice shown when a second-network rewarded video can't be played; lives under the service's object.
    ObjectRef msg;
    /// A show was asked for while no interstitial was loaded: the next load shows it.
    std::atomic<bool> showLumenInsterstitial{false};
    std::string zoneId = "rewardedVideo";

    ~AdsManager() override;
    static void describe(TypeBuilder<AdsManager>& t);

    /// The registered service; else the first active object carrying one, which is then registered and kept through
    /// scene loads; else nullptr. Never creates a service.
    static AdsManager* Instance();

    // Banners and the second network's plain full-screen ad.
    void showBanner();
    void hideBanner();
    void showBigBanner();
    void hideBigBanner();
    void ShowPrismADS();
    void showPrism();
    void showPrismLumen();

    // Start-up, called by adInitialize once per run.
    void initLumenBanner(const std::string& lumenID);
    void initLumenBanner1(const std::string& lumenID);
    void initLumenInterstitial(const std::string& interstitialID);
    void InitPrismadd(const std::string& _prismid);
    /// An empty ad request.
    static AdRequest createAdRequest();

    // The interstitial.
    void ShowInterstitail();
    void HideLumenInterstitial();
    void lumenClosed();

    // The first network's rewarded video.
    void RequestRewardBasedVideo(const std::string& rewardedID);
    void ShowRewardBasedVideo();
    /// The identifier last requested; every automatic re-request uses it.
    std::string rewardedVideoID() const;
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();

    // The second network's rewarded videos.
    void Rewardedvideo();
    void HandleShowResult(ShowResult result);
    void showRewardedPrism();
    void ShowRewardedPrismADS();
    /// Hides the notice 5 s of game time after it was shown.
    Sequence MsgOffDelay();

    void onCreate() override;
    void onStart() override;

private:
    static void claim(AdsManager& service);
    void showNotice();

    mutable std::mutex rewardedLock_;  // rewardedVideoID_, read by the closed handler on the network's thread
    std::string rewardedVideoID_;
    std::vector<LumenNetwork::HandlerId> rewardedHandlers_;
};

}  // namespace hb
