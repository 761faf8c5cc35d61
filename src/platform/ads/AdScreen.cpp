/*
 * Holds the visible banners by key and a single full-screen slot, behind one mutex. An ad enters
 * the slot through showFullScreen(), a video's countdown is run down by advance(), and close()
 * empties the slot and runs the ad's handler. Readers receive copies, so they can draw or test
 * hits without holding the lock.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"

namespace hb {

AdScreen& AdScreen::get() { return EngineContext::current().part<AdScreen>(); }

void AdScreen::putBanner(int key, const BannerOnScreen& banner) {
    std::lock_guard lock(mutex_);
    banners_[key] = banner;
}

void AdScreen::removeBanner(int key) {
    std::lock_guard lock(mutex_);
    banners_.erase(key);
}

bool AdScreen::showFullScreen(FullScreenAd ad) {
    const bool video = ad.video;
    {
        std::lock_guard lock(mutex_);
        // The ad already up stays as it is; the refused one is dropped and its onClose does not
        // run.
        if (fullScreen_) return false;
        fullScreen_ = std::move(ad);
    }
    // Said in the log so that what drives the game from outside can wait for it instead of guessing a time.
    Log::debug(video ? "Ads: a video is up" : "Ads: an interstitial is up");
    return true;
}

void AdScreen::advance(float realSeconds) {
    bool playedOut = false;
    {
        std::lock_guard lock(mutex_);
        // A video already at 0 stops here, so its end is logged once. With 0.1 s left, a step of
        // 0.25 s clamps to 0 and sets playedOut.
        if (!fullScreen_ || !fullScreen_->video || fullScreen_->secondsLeft <= 0.0f) return;
        fullScreen_->secondsLeft = std::max(0.0f, fullScreen_->secondsLeft - realSeconds);
        playedOut = fullScreen_->secondsLeft <= 0.0f;
    }
    if (playedOut) Log::debug("Ads: the video has played out");
}

bool AdScreen::close() {
    std::optional<FullScreenAd> closing;
    {
        std::lock_guard lock(mutex_);
        // Emptying the slot under the lock lets one close win: a second call finds nothing and
        // returns false. The handler can then show a new ad, and it is told true for an
        // interstitial, or for a video with no time left.
        closing.swap(fullScreen_);
    }
    if (!closing) return false;
    Log::debug("Ads: the full-screen ad is closed");
    // Outside the lock: the handler tells its network, which may put the next ad up.
    if (closing->onClose) closing->onClose(!closing->video || closing->secondsLeft <= 0.0f);
    return true;
}

std::vector<BannerOnScreen> AdScreen::banners() const {
    std::lock_guard lock(mutex_);
    std::vector<BannerOnScreen> out;
    // Copied in ascending key order, as the map keeps them.
    for (const auto& [key, banner] : banners_) out.push_back(banner);
    return out;
}

std::optional<FullScreenAd> AdScreen::fullScreen() const {
    std::lock_guard lock(mutex_);
    if (!fullScreen_) return std::nullopt;
    FullScreenAd copy = *fullScreen_;
    // Only close() may run the handler, so copies go out without it.
    copy.onClose = nullptr;
    return copy;
}

bool AdScreen::bannerUp(AdUnit unit) const {
    std::lock_guard lock(mutex_);
    return std::any_of(banners_.begin(), banners_.end(), [&](const auto& b) { return b.second.unit == unit; });
}

std::string AdScreen::clickAddress() const {
    std::lock_guard lock(mutex_);
    return clickAddress_;
}

void AdScreen::setClickAddress(std::string address) {
    std::lock_guard lock(mutex_);
    clickAddress_ = std::move(address);
}

float AdScreen::videoSeconds() const {
    std::lock_guard lock(mutex_);
    return videoSeconds_;
}

void AdScreen::setVideoSeconds(float seconds) {
    std::lock_guard lock(mutex_);
    videoSeconds_ = seconds;
}

void AdScreen::clear() {
    std::lock_guard lock(mutex_);
    banners_.clear();
    fullScreen_.reset();
}

}  // namespace hb
