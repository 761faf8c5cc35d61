/*
 * Runs short scripts of ad commands with no real ad network behind them and checks the exit code
 * and, for mistaken lines, the message. SetUp puts in the null networks and a scene with one bare
 * object; run() then returns 1 for a failing script and 0 for a passing one, leaving its text in
 * output.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdBook.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "tools/ScriptFixture.h"

namespace hb {
namespace {

class AdCommands : public test::ScriptFixture {
protected:
    void SetUp() override {
        // No host here: the null networks.
        AdNetworks::use(nullptr, nullptr);
        useScene("Empty", R"({"objects": [{"name": "Nothing"}]})");
    }
};

TEST_F(AdCommands, a_mistaken_line_fails_with_what_is_wrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The close, tap, settle and prism-ready lines are well formed; they fail because the null
    // networks show no ad and are not the built-in ones.
    const Case cases[] = {
        {"ads fill sofa yes", "unknown ad unit 'sofa' (banner, big-banner, interstitial, rewarded or prism)"},
        {"ads fill banner maybe", "usage: ads fill UNIT yes|no"},
        {"ads load-time -1", "usage: ads load-time SECONDS"},
        {"ads prism-result Won", "usage: ads prism-result Finished|Skipped|Failed"},
        {"ads close", "expected a full-screen ad to close, none is on screen"},
        {"ads tap", "expected a full-screen ad to tap, none is on screen"},
        {"ads settle", "the first ad network is not the built-in one"},
        {"ads prism-ready yes", "the second ad network is not the built-in one"},
        {"expect ad banner on-screen true", "banner ad on screen"},
        {"expect ad interstitial loads == 1", "interstitial ad's loads == 1, found 0"},
        {"expect ad-handlers dancing == 1", "unknown rewarded-video event 'dancing'"},
    };
    for (const Case& c : cases) {
        // One line per script, so the exit code 1 belongs to that line alone.
        EXPECT_EQ(run(std::string(c.line) + "\n"), 1) << c.line;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.line << "\n" << output;
    }
}

// The other side of the table above: expect commands pass when they ask for what the null networks
// give.
TEST_F(AdCommands, on_the_null_networks_nothing_is_ever_on_screen_or_loaded) {
    EXPECT_EQ(run("expect ad banner on-screen false\nexpect ad prism shows == 0\nexpect ad-handlers closed == 0\n"), 0)
        << output;
}

}  // namespace
}  // namespace hb
