/*
 * Takes the simulated network from initialize() through loading to a show and its result.
 * initialize() starts the first load, a show that goes on screen uses the ad up, and the next load
 * follows without being asked for. Loads and results both move on in advance(), so a result
 * reaches its handler in the caller's frame loop, and advance(0) is enough to deliver it. AdBook
 * decides the fill and counts, AdScreen plays the ad, and the force calls override the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ads/AdBook.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/SimulatedPrism.h"

namespace hb {
namespace {

class SimulatedPrismTest : public ::testing::Test {
protected:
    // May be called again on the same network: the second pass of the loop over cases uses it to
    // wait for the next ad.
    void initialised() {
        network->initialize("1234567", false);
        network->advance(AdBook::kDefaultLoadSeconds);
    }
    // Empty until the handler runs, which tells "no result yet" from each real result.
    std::optional<ShowResult> result;
    PrismNetwork::ResultHandler note = [this](ShowResult r) { result = r; };
    // A screen and book of the test's own, as an engine would hand them over.
    std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>();
    std::shared_ptr<AdBook> book = std::make_shared<AdBook>();
    std::shared_ptr<SimulatedPrism> network = std::make_shared<SimulatedPrism>(screen, book);
};

TEST_F(SimulatedPrismTest, ready_only_once_initialised_and_its_ad_has_loaded) {
    EXPECT_FALSE(network->isReady());
    network->initialize("1234567", false);
    EXPECT_TRUE(network->isInitialized());
    EXPECT_FALSE(network->isReady());
    network->advance(AdBook::kDefaultLoadSeconds);
    EXPECT_TRUE(network->isReady());
    EXPECT_TRUE(network->isReady("rewardedVideo"));
}

TEST_F(SimulatedPrismTest, a_unit_without_fill_is_never_ready) {
    book->setFill(AdUnit::Prism, {AdFill::Kind::NoFill, ""});
    initialised();
    EXPECT_FALSE(network->isReady());
}

TEST_F(SimulatedPrismTest, the_player_s_close_decides_the_result_which_comes_in_the_next_frame) {
    struct Case {
        float watched;
        ShowResult expected;
    };
    // Five seconds see the ad out and one second does not.
    for (const Case c : {Case{1.0f, ShowResult::Skipped}, Case{5.0f, ShowResult::Finished}}) {
        initialised();
        result.reset();
        network->show("rewardedVideo", note);
        EXPECT_FALSE(network->isReady()) << "the ad is used up";
        screen->advance(c.watched);
        screen->close();
        EXPECT_FALSE(result) << "results come in the frame loop";
        network->advance(0.0f);
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(SimulatedPrismTest, a_show_with_nothing_ready_or_a_forced_failure_fails_without_going_on_screen) {
    network->show("", note);
    // Even a show that fails at once reports through the next advance(), not from within show().
    network->advance(0.0f);
    EXPECT_EQ(result, ShowResult::Failed);
    initialised();
    result.reset();
    network->forceNextResult(ShowResult::Failed);
    network->show("", note);
    network->advance(0.0f);
    EXPECT_EQ(result, ShowResult::Failed);
    EXPECT_FALSE(screen->fullScreen());
    // Only advance(0) has run since the show, so the ad is the old one and not a reload.
    EXPECT_TRUE(network->isReady()) << "a failed show keeps the ad";
}

TEST_F(SimulatedPrismTest, a_forced_ready_answer_stands_until_given_back) {
    // The forced answer beats the real state both ways: true before initialisation, false with an
    // ad loaded. nullopt brings the real state back.
    network->forceReady(true);
    EXPECT_TRUE(network->isReady());
    initialised();
    network->forceReady(false);
    EXPECT_FALSE(network->isReady());
    network->forceReady(std::nullopt);
    EXPECT_TRUE(network->isReady());
}

TEST_F(SimulatedPrismTest, a_show_without_a_handler_goes_on_screen_and_reloads_after_it) {
    initialised();
    network->show("", nullptr);
    EXPECT_TRUE(screen->fullScreen());
    // Closing has no handler to report to and must still start the next load, the second one
    // counted below.
    screen->close();
    network->advance(AdBook::kDefaultLoadSeconds);
    EXPECT_TRUE(network->isReady());
    EXPECT_EQ(book->loads(AdUnit::Prism), 2);
    EXPECT_EQ(book->shows(AdUnit::Prism), 1);
}

}  // namespace
}  // namespace hb
