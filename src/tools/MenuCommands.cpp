// The script's expectations on the menus: addresses opened with the system's handler, quitting, surviving objects.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/UrlOpener.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

// An address opened before the load or the last clear-log must not satisfy a later expectation.
[[maybe_unused]] const bool forgetsAddresses = registerCounterReset([](Engine&) { UrlOpener::forget(); });

// For the failure messages: puts the address in quotes, or says in words that there is none.
std::string lastAddress() {
    const std::string& last = UrlOpener::lastOpened();
    return last.empty() ? "no address opened" : "'" + last + "'";
}

HB_SCENARIO_COMMAND("set-timescale", "FLOAT", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    auto value = parseNumber(a[0]);
    // Zero is allowed and freezes scaled time; a negative scale is a usage failure.
    if (!value || *value < 0) return c.failUsage();
    Time::scale = static_cast<float>(*value);
});

HB_SCENARIO_COMMAND("expect url", "\"ADDRESS\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // The count is tested as well, so an empty ADDRESS can't pass before anything was opened. The
    // match is exact, and earlier addresses aren't looked at.
    if (UrlOpener::openedCount() > 0 && UrlOpener::lastOpened() == a[0]) c.pass();
    else c.fail("expected the last address opened to be '" + a[0] + "', found " + lastAddress());
});

HB_SCENARIO_COMMAND("expect url-has", "\"TEXT\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 1, 1)) return;
    // An empty TEXT is found in any string, so without the count it would pass with nothing
    // opened.
    if (UrlOpener::openedCount() > 0 && UrlOpener::lastOpened().find(a[0]) != std::string::npos) c.pass();
    else c.fail("expected the last address opened to contain '" + a[0] + "', found " + lastAddress());
});

HB_SCENARIO_COMMAND("expect url-count", "== N", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    auto want = parseInt(a[1]);
    if (!want) return c.failUsage();
    // Counts from the last reset, which the callback registered above triggers through forget().
    expectNumber(c, "addresses opened", UrlOpener::openedCount(), a[0], *want);
});

HB_SCENARIO_COMMAND("expect quit", "", [](Context& c, const Args& a) {
    // Takes an optional true or false; with no argument it expects the quit.
    if (!argCount(c, a, 0, 1)) return;
    const bool want = a.empty() || a[0] == "true";
    // Needed because any word but "true" has already made want false: "yes" must end as a usage
    // failure, not as an expectation that the game goes on.
    if (!a.empty() && a[0] != "true" && a[0] != "false") return c.failUsage();
    if (c.engine().quitRequested() == want) c.pass();
    else c.fail(want ? "expected the game to quit, it goes on" : "expected the game to go on, it quits");
});

HB_SCENARIO_COMMAND("expect object-count", "\"NAME\" == N", [](Context& c, const Args& a) {
    if (!argCount(c, a, 3, 3)) return;
    auto want = parseInt(a[2]);
    if (!want) return c.failUsage();
    int found = 0;
    // Each match adds 1, as a bool counts as 0 or 1. Destroyed objects can still be in the list
    // and are left out: two live and one destroyed give 2. Activity isn't checked, so inactive
    // ones count.
    for (const auto& o : c.engine().scene().objects()) found += !o->destroyed() && o->name() == a[0];
    expectNumber(c, "objects named '" + a[0] + "'", found, a[1], *want);
});

}  // namespace
}  // namespace hb::scenario
