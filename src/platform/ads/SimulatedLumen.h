#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/LumenNetwork.h"

namespace hb {

class AdBook;
class AdScreen;

/// The built-in first network. Loads come due after AdBook's load time of the frames' real time and end as AdBook
/// says for their unit; its ads go up on the AdScreen. Every event is raised on the network's own callback thread,
/// as the real network does; handlers run there one at a time.
class SimulatedLumen : public LumenNetwork, public std::enable_shared_from_this<SimulatedLumen> {
public:
    /// Puts its ads on `screen` (an engine's) and follows `book`.
    SimulatedLumen(std::shared_ptr<AdScreen> screen, std::shared_ptr<AdBook> book);
    ~SimulatedLumen() override;
    SimulatedLumen(const SimulatedLumen&) = delete;
    SimulatedLumen& operator=(const SimulatedLumen&) = delete;

    AdId createBanner(const std::string& unitId, AdSize size, AdCorner corner) override;
    AdId createInterstitial(const std::string& unitId) override;
    AdId rewardedVideo() override;
    void load(AdId ad, const AdRequest& request, const std::string& unitId) override;
    bool isLoaded(AdId ad) override;
    void show(AdId ad) override;
    void hide(AdId ad) override;
    void destroy(AdId ad) override;
    HandlerId attach(AdId ad, LumenEvent event, LumenHandler handler) override;
    void detach(HandlerId handler) override;
    int handlerCount(AdId ad, LumenEvent event) override;
    void advance(float realSeconds) override;

    /// Ends the callback thread; events not yet handled are dropped. Game thread; the destructor does it too.
    void stop();
    /// Waits until every event raised so far has been handled on the callback thread (handlers that raise more
    /// are waited for too). Game thread only.
    void settle() override;
    /// The thread the events arrive on.
    std::thread::id callbackThread() const { return thread_.get_id(); }

    /// What a played-out rewarded video grants.
    static constexpr double kRewardAmount = 10.0;
    static constexpr const char* kRewardType = "coins";

private:
    struct Ad {
        AdUnit unit = AdUnit::Banner;
        AdSize size;
        AdCorner corner = AdCorner::TopRight;
        bool visible = false;
        bool loaded = false;        // full-screen: ready to show; banner: has an ad to fill its view
        std::vector<double> due;    // requests under way, by the clock time they end
        int creative = 0;
    };
    struct Handler {
        HandlerId id;
        AdId ad;
        LumenEvent event;
        std::shared_ptr<LumenHandler> run;
    };
    struct Raised {
        AdId ad;
        LumenEvent event;
        LumenEventArgs args;
    };

    void raise(AdId ad, LumenEvent event, LumenEventArgs args = {});  // lock_ held
    void publishBanner(AdId id, const Ad& ad);                         // lock_ held
    void closed(AdId ad, bool finished);
    bool attached(HandlerId id);
    void runCallbacks();

    std::shared_ptr<AdScreen> screen_;
    std::shared_ptr<AdBook> book_;
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<Raised> raised_;
    bool dispatching_ = false;
    bool stopping_ = false;
    /// Held while a handler runs, so detach can wait for it.
    std::mutex running_;
    std::map<AdId, Ad> ads_;
    std::vector<Handler> handlers_;
    AdId nextAd_ = 1;
    AdId rewarded_ = 0;
    HandlerId nextHandler_ = 1;
    double now_ = 0.0;
    int nextCreative_ = 0;
    std::thread thread_;
};

}  // namespace hb
