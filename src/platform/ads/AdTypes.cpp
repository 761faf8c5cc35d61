/*
 * Turns ad units and show results into words, and unit words back into units, with one table
 * serving both directions.
 */
#include "platform/ads/AdTypes.h"

#include <array>

namespace hb {
namespace {
// Ordered as AdUnit is declared, since the enumerator's value picks the entry: Interstitial is 2.
constexpr std::array<const char*, kAdUnitCount> kUnitNames{"banner", "big-banner", "interstitial", "rewarded", "prism"};
}  // namespace

const char* showResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

const char* adUnitName(AdUnit unit) { return kUnitNames[static_cast<std::size_t>(unit)]; }

// Matches the exact, case-sensitive word; without a match, unit keeps its old value.
bool parseAdUnit(const std::string& word, AdUnit& unit) {
    for (std::size_t i = 0; i < kUnitNames.size(); ++i)
        if (word == kUnitNames[i]) {
            unit = static_cast<AdUnit>(i);
            return true;
        }
    return false;
}

}  // namespace hb
