/*
 * Simulates an ad network on a clock that advance() moves: load() queues a due time, advance()
 * turns it into a fill or a failure, and show() puts the ad on the AdScreen, which reports back
 * through closed(). advance(), show() and closed() queue events with raise(), and runCallbacks(),
 * on its own thread, hands them to the matching handlers. lock_ guards the ads, handlers, queue
 * and clock, and is released before handlers run. running_ is held around each handler call; where
 * both are needed, running_ is taken first.
 */
#include "platform/ads/SimulatedLumen.h"

#include <algorithm>
#include <exception>

#include "platform/ads/AdBook.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/core/Log.h"

namespace hb {

// thread_ is declared last in the class, so the members that runCallbacks() uses exist before the
// thread starts; a member declared after it would not.
SimulatedLumen::SimulatedLumen(std::shared_ptr<AdScreen> screen, std::shared_ptr<AdBook> book)
    : screen_(std::move(screen)), book_(std::move(book)), thread_([this] { runCallbacks(); }) {}

SimulatedLumen::~SimulatedLumen() { stop(); }

void SimulatedLumen::stop() {
    {
        std::lock_guard lock(lock_);
        // Set under lock_ so that the callback thread cannot miss it between testing its wait
        // condition and going to sleep.
        stopping_ = true;
        for (const auto& [id, ad] : ads_) screen_->removeBanner(id);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

LumenNetwork::AdId SimulatedLumen::createBanner(const std::string&, AdSize size, AdCorner corner) {
    std::lock_guard lock(lock_);
    Ad ad;
    ad.unit = size == AdSize::banner() ? AdUnit::Banner : AdUnit::BigBanner;
    ad.size = size;
    ad.corner = corner;
    ad.creative = nextCreative_++;
    ads_[nextAd_] = ad;
    return nextAd_++;
}

LumenNetwork::AdId SimulatedLumen::createInterstitial(const std::string&) {
    std::lock_guard lock(lock_);
    Ad ad;
    ad.unit = AdUnit::Interstitial;
    ads_[nextAd_] = ad;
    return nextAd_++;
}

LumenNetwork::AdId SimulatedLumen::rewardedVideo() {
    std::lock_guard lock(lock_);
    if (!rewarded_) {
        Ad ad;
        ad.unit = AdUnit::Rewarded;
        rewarded_ = nextAd_++;
        ads_[rewarded_] = ad;
    }
    return rewarded_;
}

void SimulatedLumen::load(AdId id, const AdRequest&, const std::string&) {
    std::lock_guard lock(lock_);
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    book_->countLoad(it->second.unit);
    // Requests add up: two loads made before either is due end separately, each with its own
    // event. At clock 5.0 with a load time of 2.0 the entry is 7.0.
    it->second.due.push_back(now_ + book_->loadSeconds());
}

bool SimulatedLumen::isLoaded(AdId id) {
    std::lock_guard lock(lock_);
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.loaded;
}

void SimulatedLumen::show(AdId id) {
    std::lock_guard lock(lock_);
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    if (ad.unit == AdUnit::Banner || ad.unit == AdUnit::BigBanner) {
        if (!ad.visible) book_->countShow(ad.unit);
        ad.visible = true;
        publishBanner(id, ad);
        return;
    }
    if (!ad.loaded) return;
    // The network's own cap: a capped interstitial stays loaded and nothing goes up.
    const bool capped = ad.unit == AdUnit::Interstitial;
    if (capped && !FullScreenCap::get().allow()) return;
    FullScreenAd screen;
    screen.unit = ad.unit;
    screen.video = ad.unit == AdUnit::Rewarded;
    screen.rewarded = screen.video;
    screen.creative = nextCreative_++;
    screen.secondsLeft = screen.video ? screen_->videoSeconds() : 0.0f;
    std::weak_ptr<SimulatedLumen> self = weak_from_this();
    // The weak pointer lets the screen outlive the network: a close that comes afterwards does
    // nothing. It works only while the network is owned by a shared_ptr; otherwise lock() yields
    // null here.
    screen.onClose = [self, id](bool finished) {
        if (auto network = self.lock()) network->closed(id, finished);
    };
    // The cap and the loaded flag change only once the screen has accepted the ad, so a refused
    // one can be shown later.
    if (!screen_->showFullScreen(std::move(screen))) return;
    if (capped) FullScreenCap::get().shown();
    ad.loaded = false;
    book_->countShow(ad.unit);
    raise(id, LumenEvent::Opening);
    if (ad.unit == AdUnit::Rewarded) raise(id, LumenEvent::Started);
}

void SimulatedLumen::closed(AdId id, bool finished) {
    std::lock_guard lock(lock_);
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    // The reward is queued first, so handlers get Rewarded before Closed; a video closed early
    // yields Closed alone.
    if (it->second.unit == AdUnit::Rewarded && finished) {
        LumenEventArgs args;
        args.reward = {kRewardAmount, kRewardType};
        raise(id, LumenEvent::Rewarded, args);
    }
    raise(id, LumenEvent::Closed);
}

void SimulatedLumen::hide(AdId id) {
    std::lock_guard lock(lock_);
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    it->second.visible = false;
    screen_->removeBanner(id);
}

void SimulatedLumen::destroy(AdId id) {
    {
        std::lock_guard lock(lock_);
        ads_.erase(id);
        std::erase_if(handlers_, [&](const Handler& h) { return h.ad == id; });
        screen_->removeBanner(id);
    }
    // A handler of this ad that is running now finishes before the caller lets go of what it uses.
    std::lock_guard wait(running_);
}

LumenNetwork::HandlerId SimulatedLumen::attach(AdId ad, LumenEvent event, LumenHandler handler) {
    std::lock_guard lock(lock_);
    handlers_.push_back({nextHandler_, ad, event, std::make_shared<LumenHandler>(std::move(handler))});
    return nextHandler_++;
}

void SimulatedLumen::detach(HandlerId id) {
    {
        std::lock_guard lock(lock_);
        std::erase_if(handlers_, [&](const Handler& h) { return h.id == id; });
    }
    // Waits out a handler that is already running. lock_ must be released first, because the
    // callback thread takes it in attached() while holding running_. A handler calling this would
    // wait for itself.
    std::lock_guard wait(running_);
}

int SimulatedLumen::handlerCount(AdId ad, LumenEvent event) {
    std::lock_guard lock(lock_);
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(),
                                          [&](const Handler& h) { return h.ad == ad && h.event == event; }));
}

void SimulatedLumen::advance(float realSeconds) {
    std::lock_guard lock(lock_);
    now_ += realSeconds;
    for (auto& [id, ad] : ads_) {
        while (!ad.due.empty() && ad.due.front() <= now_) {
            ad.due.erase(ad.due.begin());
            // The outcome is asked for when the load ends, not when it was requested. A failure
            // leaves loaded as it was, so an earlier fill can still be shown.
            const AdFill fill = book_->fill(ad.unit);
            if (fill.kind == AdFill::Kind::Fill) {
                ad.loaded = true;
                if (ad.visible) publishBanner(id, ad);
                raise(id, LumenEvent::Loaded);
                continue;
            }
            LumenEventArgs args;
            args.message = fill.kind == AdFill::Kind::NoFill ? "No fill" : fill.message;
            raise(id, LumenEvent::FailedToLoad, args);
        }
    }
}

void SimulatedLumen::settle() {
    std::unique_lock lock(lock_);
    // An event taken off the queue but still with its handlers counts as unhandled through
    // dispatching_. stopping_ ends the wait too, because dropped events would never finish.
    idle_.wait(lock, [&] { return (raised_.empty() && !dispatching_) || stopping_; });
}

void SimulatedLumen::raise(AdId ad, LumenEvent event, LumenEventArgs args) {
    raised_.push_back({ad, event, std::move(args)});
    wake_.notify_one();
}

void SimulatedLumen::publishBanner(AdId id, const Ad& ad) {
    BannerOnScreen banner;
    banner.unit = ad.unit;
    banner.size = ad.size;
    banner.corner = ad.corner;
    banner.filled = ad.loaded;
    banner.creative = ad.creative;
    screen_->putBanner(id, banner);
}

bool SimulatedLumen::attached(HandlerId id) {
    std::lock_guard lock(lock_);
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.id == id; });
}

void SimulatedLumen::runCallbacks() {
    std::unique_lock lock(lock_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !raised_.empty(); });
        if (stopping_) break;
        Raised event = std::move(raised_.front());
        raised_.pop_front();
        // Copied because the list may change once lock_ is released; the shared run pointer keeps
        // a function alive even if its entry is erased meanwhile.
        std::vector<Handler> due;
        for (const Handler& h : handlers_)
            if (h.ad == event.ad && h.event == event.event) due.push_back(h);
        dispatching_ = true;
        lock.unlock();
        for (const Handler& h : due) {
            // Taken before the attached() test: in the other order a detach() could finish between
            // test and call, and the handler would run after it.
            std::lock_guard running(running_);
            // Detached since the event was raised: it must not run any more.
            if (!attached(h.id)) continue;
            try {
                (*h.run)(event.args);
            } catch (const std::exception& e) {
                Log::error(std::string("ad event handler failed: ") + e.what());
            }
        }
        lock.lock();
        dispatching_ = false;
        if (raised_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace hb
