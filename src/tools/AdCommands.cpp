// The script's commands for the ad networks: how their loads end, what the second network answers, the player
// closing or tapping an ad, and what is on screen. Ad counts run over the whole script, not from the last load.
#include <array>
#include <string>
#include <vector>

#include "platform/ads/AdBook.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/ads/SimulatedLumen.h"
#include "platform/ads/SimulatedPrism.h"
#include "platform/core/InputEvent.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

// Only wording for the error below; parseAdUnit() decides what is accepted, so a unit added there
// needs its word here too.
constexpr const char* kUnits = "banner, big-banner, interstitial, rewarded or prism";

// On false the failure is already reported and the caller just returns. The callers leave their
// `unit` uninitialised, so it must not be read then.
bool unitOf(Context& c, const std::string& word, AdUnit& unit) {
    if (parseAdUnit(word, unit)) return true;
    c.fail("unknown ad unit '" + word + "' (" + kUnits + ")");
    return false;
}

// The script can steer only the simulated network, hence the cast. Null means the failure is
// already reported, so callers test the pointer and do nothing more.
SimulatedLumen* lumen(Context& c) {
    auto* network = dynamic_cast<SimulatedLumen*>(AdNetworks::lumen().get());
    if (!network) c.fail("the first ad network is not the built-in one");
    return network;
}

SimulatedPrism* prism(Context& c) {
    auto* network = dynamic_cast<SimulatedPrism*>(AdNetworks::prism().get());
    if (!network) c.fail("the second ad network is not the built-in one");
    return network;
}

// The two banners are asked for one by one, while the other units are compared with the one
// full-screen ad: with an interstitial up, rewarded is false.
bool onScreen(AdUnit unit) {
    if (unit == AdUnit::Banner || unit == AdUnit::BigBanner) return AdScreen::get().bannerUp(unit);
    const auto ad = AdScreen::get().fullScreen();
    return ad && ad->unit == unit;
}

/// The player's own close: Esc, as the overlay takes it from the keyboard.
bool pressEscape() {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = "Escape";
    // Both halves are needed: a key the overlay took while a full-screen ad is still up does not
    // count as a close.
    return AdOverlay::offer(e) && !AdScreen::get().fullScreen();
}

HB_SCENARIO_COMMAND("ads fill", "UNIT yes|no", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    AdUnit unit;
    if (!unitOf(c, a[0], unit)) return;
    if (a[1] != "yes" && a[1] != "no") return c.failUsage();
    // The word was checked above, so whatever is not "yes" is "no" here. A load that ends in an
    // error is set by "ads fail" instead.
    AdBook::get().setFill(unit, {a[1] == "yes" ? AdFill::Kind::Fill : AdFill::Kind::NoFill, ""});
});

HB_SCENARIO_COMMAND("ads fail", "UNIT \"MESSAGE\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    AdUnit unit;
    if (!unitOf(c, a[0], unit)) return;
    AdBook::get().setFill(unit, {AdFill::Kind::Fail, a[1]});
});

HB_SCENARIO_COMMAND("ads load-time", "SECONDS", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    auto seconds = parseNumber(a[0]);
    // Zero is accepted; a negative number or a word that is no number reports the usage and leaves
    // the load time as it was.
    if (!seconds || *seconds < 0) return c.failUsage();
    AdBook::get().setLoadSeconds(static_cast<float>(*seconds));
});

HB_SCENARIO_COMMAND("ads prism-ready", "yes|no|auto", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    if (a[0] != "yes" && a[0] != "no" && a[0] != "auto") return c.failUsage();
    // Three states go into one optional: "yes" is true, "no" is false, and "auto" is nullopt,
    // which forces neither answer.
    if (auto* p = prism(c)) p->forceReady(a[0] == "auto" ? std::nullopt : std::optional<bool>(a[0] == "yes"));
});

HB_SCENARIO_COMMAND("ads prism-result", "Finished|Skipped|Failed", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // The word must match showResultName() exactly, capitals included; one that matches none of
    // the three results leaves the loop and reports the usage.
    for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed})
        if (a[0] == showResultName(r)) {
            if (auto* p = prism(c)) p->forceNextResult(r);
            return;
        }
    c.failUsage();
});

HB_SCENARIO_COMMAND("ads caps", "on|off", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    if (a[0] != "on" && a[0] != "off") return c.failUsage();
    FullScreenCap::get().setOn(a[0] == "on");
});

HB_SCENARIO_COMMAND("ads close", "", [](Context& c, const Args& a) {
    if (!argCount(c, a, 0, 0)) return;
    if (!pressEscape()) c.fail("expected a full-screen ad to close, none is on screen");
});

HB_SCENARIO_COMMAND("ads tap", "", [](Context& c, const Args& a) {
    if (!argCount(c, a, 0, 0)) return;
    // The result of the tap is not looked at below, so the ad is checked first; without one the
    // command fails and no click is sent.
    if (!AdScreen::get().fullScreen()) return c.fail("expected a full-screen ad to tap, none is on screen");
    AdOverlay::click();
});

HB_SCENARIO_COMMAND("ads settle", "", [](Context& c, const Args& a) {
    if (!argCount(c, a, 0, 0)) return;
    if (auto* l = lumen(c)) l->settle();
});

HB_SCENARIO_COMMAND("expect ad", "UNIT on-screen true|false | UNIT loads|shows == N", [](Context& c, const Args& a) {
    // The two forms have different lengths, three words for on-screen and four for a count, and
    // each branch checks its own. "banner loads 2" gets past this line, matches neither branch and
    // ends in the usage message.
    if (a.size() != 3 && a.size() != 4) return c.failUsage();
    AdUnit unit;
    if (!unitOf(c, a[0], unit)) return;
    const std::string what = std::string("the ") + adUnitName(unit) + " ad";
    if (a[1] == "on-screen" && a.size() == 3) return expectFlag(c, what + " on screen", onScreen(unit), a[2]);
    if ((a[1] == "loads" || a[1] == "shows") && a.size() == 4) {
        auto want = parseInt(a[3]);
        if (!want) return c.failUsage();
        const int found = a[1] == "loads" ? AdBook::get().loads(unit) : AdBook::get().shows(unit);
        return expectNumber(c, what + "'s " + a[1], found, a[2], *want);
    }
    c.failUsage();
});

HB_SCENARIO_COMMAND("expect ad-handlers", "EVENT == N", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    // The order must be that of LumenEvent, because the index is cast to it below: "opening" at
    // index 2 asks for the event with value 2. The array has kLumenEventCount entries, so a new
    // event needs its name here; an entry left out would be a null pointer, which must not be
    // compared with a string.
    static constexpr std::array<const char*, kLumenEventCount> kEvents{"loaded", "failed", "opening", "started",
                                                                      "rewarded", "closed"};
    auto want = parseInt(a[2]);
    if (!want) return c.failUsage();
    for (std::size_t i = 0; i < kEvents.size(); ++i) {
        if (a[0] != kEvents[i]) continue;
        // Asked through the network's common interface, without the cast in lumen() above, so this
        // check does not depend on the simulated class.
        auto network = AdNetworks::lumen();
        const int found = network->handlerCount(network->rewardedVideo(), static_cast<LumenEvent>(i));
        return expectNumber(c, "handlers of the rewarded video's " + a[0] + " event", found, a[1], *want);
    }
    c.fail("unknown rewarded-video event '" + a[0] + "' (loaded, failed, opening, started, rewarded or closed)");
});

}  // namespace
}  // namespace hb::scenario
