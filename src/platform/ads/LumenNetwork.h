#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace hb {

/// The events of the first network's full-screen ads.
enum class LumenEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed };
inline constexpr int kLumenEventCount = 6;

struct LumenEventArgs {
    std::string message;  // FailedToLoad
    AdReward reward;      // Rewarded
};
using LumenHandler = std::function<void(const LumenEventArgs&)>;

/// The first ad network: banner views, interstitials and one shared rewarded video, addressed by id. Its events
/// arrive on a thread of its own, so every operation may be called from the game thread and from a handler alike.
class LumenNetwork {
public:
    using AdId = int;
    using HandlerId = std::uint64_t;
    virtual ~LumenNetwork() = default;

    /// A banner view, hidden until shown; the standard size counts as the small banner unit, any other as the big one.
    virtual AdId createBanner(const std::string& unitId, AdSize size, AdCorner corner) = 0;
    virtual AdId createInterstitial(const std::string& unitId) = 0;
    /// The one rewarded video the network has; the same id every time.
    virtual AdId rewardedVideo() = 0;
    /// Requests an ad. `unitId` names the unit for the rewarded video; the others keep the one they were made with.
    virtual void load(AdId ad, const AdRequest& request, const std::string& unitId) = 0;
    virtual bool isLoaded(AdId ad) = 0;
    /// A banner becomes visible (filled once its ad is there); a loaded full-screen ad goes on screen.
    virtual void show(AdId ad) = 0;
    /// Banners only: the view is hidden and keeps its ad.
    virtual void hide(AdId ad) = 0;
    /// The ad leaves the screen and the network with its handlers.
    virtual void destroy(AdId ad) = 0;
    virtual HandlerId attach(AdId ad, LumenEvent event, LumenHandler handler) = 0;
    /// Detaches a handler; once this returns it is not running and will not run again. Not from a handler.
    virtual void detach(HandlerId handler) = 0;
    virtual int handlerCount(AdId ad, LumenEvent event) = 0;
    /// Moves the network's clock on by one frame's real time (loads come due). Game thread.
    virtual void advance(float realSeconds) { (void)realSeconds; }
    /// Waits until every event raised so far has been handled. Game thread.
    virtual void settle() {}
};

}  // namespace hb
