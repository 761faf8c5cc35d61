#pragma once
#include <functional>
#include <string>

namespace hb {

/// A banner's size in UI reference units.
struct AdSize {
    int width = 320;
    int height = 50;
    /// The networks' standard banner.
    static constexpr AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

/// The screen corner a banner sits in.
enum class AdCorner { TopLeft, TopRight, BottomLeft, BottomRight };

/// What an ad is asked for with; the game adds nothing to it.
struct AdRequest {};

/// How a second-network show ended.
enum class ShowResult { Failed, Skipped, Finished };
const char* showResultName(ShowResult result);

/// What a finished first-network rewarded video grants.
struct AdReward {
    double amount = 0.0;
    std::string type;
};

/// The ad units the simulated networks keep apart: their fill, failures and counts are set and read per unit.
enum class AdUnit { Banner, BigBanner, Interstitial, Rewarded, Prism };
inline constexpr int kAdUnitCount = 5;
const char* adUnitName(AdUnit unit);
/// "banner", "big-banner", "interstitial", "rewarded", "prism"; false for another word.
bool parseAdUnit(const std::string& word, AdUnit& unit);

/// How the next loads of a unit end: filled, nothing to show, or an error with a message.
struct AdFill {
    enum class Kind { Fill, NoFill, Fail };
    Kind kind = Kind::Fill;
    std::string message;
};

}  // namespace hb
