/*
 * Simulates a network that holds one video at a time: requestAd() sets a due time, advance()
 * settles whether it filled, and show() hands it to the AdScreen. Results pass through finish()
 * into results_ and reach their handlers from advance(), so show() does not call back itself.
 * Closing the video starts the next request.
 */
#include "platform/ads/SimulatedPrism.h"

#include "platform/ads/AdBook.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/core/Log.h"

#include <utility>

namespace hb {

void SimulatedPrism::initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    requestAd();
}

void SimulatedPrism::requestAd() {
    book_->countLoad(AdUnit::Prism);
    due_ = now_ + book_->loadSeconds();
}

bool SimulatedPrism::isReady(const std::string&) {
    if (forcedReady_) return *forcedReady_;
    return initialized_ && loaded_;
}

void SimulatedPrism::show(const std::string& placement, ResultHandler onResult) {
    // Taken out before any check, so a forced result is spent by this show even if the show fails.
    const std::optional<ShowResult> forced = std::exchange(forcedResult_, std::nullopt);
    if (!isReady() || forced == ShowResult::Failed) return finish(std::move(onResult), ShowResult::Failed);
    // The network's own cap on plain videos: a capped show fails without going up; the rewarded one never is.
    const bool capped = placement != kRewardedPlacement;
    if (capped && !FullScreenCap::get().allow()) return finish(std::move(onResult), ShowResult::Failed);
    FullScreenAd screen;
    screen.unit = AdUnit::Prism;
    screen.video = true;
    screen.rewarded = placement == kRewardedPlacement;
    screen.creative = nextCreative_++;
    screen.secondsLeft = screen_->videoSeconds();
    std::weak_ptr<SimulatedPrism> self = weak_from_this();
    screen.onClose = [self, onResult, forced](bool finished) {
        auto network = self.lock();
        if (!network) return;
        // A forced result wins over how the video was closed. The next load time runs from the
        // close, not from the show.
        network->finish(onResult, forced.value_or(finished ? ShowResult::Finished : ShowResult::Skipped));
        network->requestAd();
    };
    // A refusal leaves loaded_ set, so the video can be tried again.
    if (!screen_->showFullScreen(std::move(screen))) return finish(std::move(onResult), ShowResult::Failed);
    if (capped) FullScreenCap::get().shown();
    loaded_ = false;
    book_->countShow(AdUnit::Prism);
}

void SimulatedPrism::finish(ResultHandler onResult, ShowResult result) {
    if (onResult) results_.push_back({std::move(onResult), result});
}

void SimulatedPrism::advance(float realSeconds) {
    now_ += realSeconds;
    if (due_ && *due_ <= now_) {
        due_.reset();
        loaded_ = book_->fill(AdUnit::Prism).kind == AdFill::Kind::Fill;
        Log::debug(loaded_ ? "Ads: the second network has a video ready" : "Ads: the second network has no video to show");
    }
    // Handed over one by one: a handler may show the next ad.
    auto results = std::move(results_);
    // A moved-from vector has unspecified contents, so it is emptied; results of shows that the
    // handlers below start collect in it for the next advance().
    results_.clear();
    for (auto& r : results) r.onResult(r.result);
}

}  // namespace hb
