#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace hb {

/// A banner view as the player sees it.
struct BannerOnScreen {
    AdUnit unit = AdUnit::Banner;
    AdSize size;
    AdCorner corner = AdCorner::TopRight;
    /// False while its ad has not arrived: an empty frame.
    bool filled = false;
    /// Which house ad it shows.
    int creative = 0;
};

/// The full-screen ad on screen: an interstitial card, or a video with a countdown to its reward.
struct FullScreenAd {
    AdUnit unit = AdUnit::Interstitial;
    bool video = false;
    /// A rewarded video: its countdown leads to a reward (else it only counts down to its end).
    bool rewarded = false;
    int creative = 0;
    /// Seconds of real time left until the video has played out; an interstitial has none.
    float secondsLeft = 0.0f;
    /// Runs when the player closes it, with whether the video had played out. Game thread.
    std::function<void(bool finished)> onClose;
};

/// What the ad networks put over one engine's game: the visible banner views and at most one full-screen ad. The
/// networks write the screen they were handed (the first one also from its own thread); the overlay draws it and
/// takes the player's closes and taps.
class AdScreen {
public:
    /// The current engine's.
    static AdScreen& get();

    void putBanner(int key, const BannerOnScreen& banner);
    void removeBanner(int key);
    /// Puts a full-screen ad up; false when one is up already (the network then reports a failed show).
    bool showFullScreen(FullScreenAd ad);
    /// Counts real time off a video's countdown.
    void advance(float realSeconds);
    /// The player closes the full-screen ad: its onClose runs here. False when none is up.
    bool close();

    std::vector<BannerOnScreen> banners() const;
    /// A copy of the full-screen ad on screen (without its close handler), if any.
    std::optional<FullScreenAd> fullScreen() const;
    /// Whether a view of this unit is visible.
    bool bannerUp(AdUnit unit) const;

    /// Where a tap on an ad leads: the game's store page (an https address; "" opens nothing).
    std::string clickAddress() const;
    void setClickAddress(std::string address);
    /// How long a rewarded video plays, in real seconds.
    float videoSeconds() const;
    void setVideoSeconds(float seconds);

    /// Takes everything off the screen without running close handlers (a host going away).
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<int, BannerOnScreen> banners_;
    std::optional<FullScreenAd> fullScreen_;
    std::string clickAddress_;
    float videoSeconds_ = 5.0f;
};

}  // namespace hb
