/*
 * Takes simulated ads through their life: create, attach handlers, load, show and destroy. Time
 * passes only through advance(), which ends a load once its seconds are over; the handlers then
 * run on the network's own thread, so a test waits with settle() before it reads what they wrote.
 * AdBook sets how a load ends and counts loads and shows, while AdScreen holds what is on display.
 * The tests share both objects with the network, to steer it and to check it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/ads/AdBook.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/SimulatedLumen.h"

namespace hb {
namespace {

class SimulatedLumenTest : public ::testing::Test {
protected:
    // advance() ends the loads and settle() waits for their handlers. Without the second call a
    // test could look before a handler had run.
    void due() {
        network->advance(AdBook::kDefaultLoadSeconds);
        network->settle();
    }
    // A screen and book of the test's own, as an engine would hand them over.
    std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>();
    std::shared_ptr<AdBook> book = std::make_shared<AdBook>();
    // Has to stay below screen and book: members are built in the order of their declaration, and
    // this one is given the other two.
    std::shared_ptr<SimulatedLumen> network = std::make_shared<SimulatedLumen>(screen, book);
};

TEST_F(SimulatedLumenTest, events_arrive_on_the_network_thread_not_the_caller_s) {
    const auto ad = network->createInterstitial("unit");
    // Atomic because the handler writes them on the network thread while the test reads them on
    // its own.
    std::atomic<bool> offCaller{false}, onNetwork{false};
    const auto caller = std::this_thread::get_id();
    network->attach(ad, LumenEvent::Loaded, [&](const LumenEventArgs&) {
        offCaller = std::this_thread::get_id() != caller;
        onNetwork = std::this_thread::get_id() == network->callbackThread();
    });
    network->load(ad, {}, "");
    due();
    EXPECT_TRUE(offCaller);
    EXPECT_TRUE(onNetwork);
}

TEST_F(SimulatedLumenTest, a_load_ends_only_once_its_time_has_passed) {
    const auto ad = network->createInterstitial("unit");
    network->load(ad, {}, "");
    // Two halves add up to exactly the load time. isLoaded() changes within advance(), so no
    // settle() is needed here.
    network->advance(AdBook::kDefaultLoadSeconds / 2);
    EXPECT_FALSE(network->isLoaded(ad));
    network->advance(AdBook::kDefaultLoadSeconds / 2);
    EXPECT_TRUE(network->isLoaded(ad));
}

TEST_F(SimulatedLumenTest, loads_end_as_the_unit_is_set_to) {
    struct Case {
        AdFill fill;
        bool loaded;
        const char* message;  // of the failure event; nullptr: none
    };
    const Case cases[] = {
        {{AdFill::Kind::Fill, ""}, true, nullptr},
        {{AdFill::Kind::NoFill, ""}, false, "No fill"},
        {{AdFill::Kind::Fail, "Network Error"}, false, "Network Error"},
    };
    for (const Case& c : cases) {
        book->setFill(AdUnit::Interstitial, c.fill);
        const auto ad = network->createInterstitial("unit");
        // A plain string will do although the network thread writes it, since due() settles before
        // the test reads it. "none" left in place means that no failure event came.
        std::string failure = "none";
        network->attach(ad, LumenEvent::FailedToLoad, [&](const LumenEventArgs& a) { failure = a.message; });
        network->load(ad, {}, "");
        due();
        EXPECT_EQ(network->isLoaded(ad), c.loaded) << c.fill.message;
        EXPECT_EQ(failure, c.message ? c.message : "none");
        network->destroy(ad);
    }
}

TEST_F(SimulatedLumenTest, a_rewarded_video_rewards_only_when_played_out) {
    const auto ad = network->rewardedVideo();
    for (bool playedOut : {false, true}) {
        std::string seen;
        std::vector<LumenNetwork::HandlerId> ids;
        // The handlers hold a reference to seen, which lives for one pass of the loop, so they are
        // detached at the end of that pass.
        for (LumenEvent e : {LumenEvent::Opening, LumenEvent::Started, LumenEvent::Rewarded, LumenEvent::Closed})
            ids.push_back(network->attach(ad, e, [&seen, e](const LumenEventArgs& a) {
                seen += std::to_string(static_cast<int>(e));
                if (e == LumenEvent::Rewarded)
                    seen.append("(").append(std::to_string(static_cast<int>(a.reward.amount))).append(a.reward.type).append(")");
            }));
        network->load(ad, {}, "unit");
        due();
        network->show(ad);
        ASSERT_TRUE(screen->fullScreen());
        // Runs the video to its end. In the other pass it is closed at once, which must bring no
        // reward.
        if (playedOut) screen->advance(screen->videoSeconds());
        screen->close();
        network->settle();
        // The event numbers in order of arrival: 2 opening, 3 started, 4 rewarded with its amount
        // and type, 5 closed. The reward has to come before the close.
        EXPECT_EQ(seen, playedOut ? "234(10coins)5" : "235");
        for (auto id : ids) network->detach(id);
    }
}

TEST_F(SimulatedLumenTest, a_full_screen_ad_that_is_not_loaded_does_not_show) {
    const auto ad = network->createInterstitial("unit");
    network->show(ad);
    EXPECT_FALSE(screen->fullScreen());
    EXPECT_EQ(book->shows(AdUnit::Interstitial), 0);
}

TEST_F(SimulatedLumenTest, detach_waits_for_a_running_handler_and_it_never_runs_again) {
    const auto ad = network->createInterstitial("unit");
    std::atomic<bool> running{false}, finished{false};
    std::atomic<int> runs{0};
    // The 50 ms sleep keeps the handler running long enough for detach() to be called in the
    // middle of it.
    const auto id = network->attach(ad, LumenEvent::Loaded, [&](const LumenEventArgs&) {
        ++runs;
        running = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    network->load(ad, {}, "");
    network->load(ad, {}, "");
    // Two loads end here, which makes two Loaded events. due() would not do, because its settle()
    // would let both handlers finish before the detach.
    network->advance(AdBook::kDefaultLoadSeconds);
    while (!running) std::this_thread::yield();
    // Returning only after the running handler has ended is what lets a caller free the things the
    // handler refers to, such as the locals here.
    network->detach(id);
    EXPECT_TRUE(finished) << "detach returned while the handler still ran";
    // Gives the second event its chance to arrive, so that a count of 1 proves it was dropped and
    // not merely late.
    network->settle();
    EXPECT_EQ(runs, 1) << "the second event came after the detach";
}

TEST_F(SimulatedLumenTest, a_destroyed_ad_leaves_the_screen_and_its_handlers_go) {
    const auto banner = network->createBanner("unit", AdSize::banner(), AdCorner::TopRight);
    network->attach(banner, LumenEvent::Loaded, [](const LumenEventArgs&) {});
    // No load came before this: a banner takes its place on the screen even while empty, unlike a
    // full-screen ad.
    network->show(banner);
    EXPECT_TRUE(screen->bannerUp(AdUnit::Banner));
    network->destroy(banner);
    EXPECT_FALSE(screen->bannerUp(AdUnit::Banner));
    // destroy() drops the handlers itself; nothing was detached by hand.
    EXPECT_EQ(network->handlerCount(banner, LumenEvent::Loaded), 0);
}

TEST_F(SimulatedLumenTest, a_banner_shows_empty_until_its_ad_arrives_and_keeps_it_while_hidden) {
    const auto banner = network->createBanner("unit", {150, 150}, AdCorner::BottomRight);
    network->load(banner, {}, "");
    network->show(banner);
    ASSERT_EQ(screen->banners().size(), 1u);
    EXPECT_FALSE(screen->banners()[0].filled);
    // The unit name is the same as for the small banner, yet this size and corner are booked as
    // BigBanner.
    EXPECT_EQ(screen->banners()[0].unit, AdUnit::BigBanner);
    due();
    EXPECT_TRUE(screen->banners()[0].filled);
    network->hide(banner);
    EXPECT_TRUE(screen->banners().empty());
    network->show(banner);
    EXPECT_TRUE(screen->banners()[0].filled) << "showing again needs no new ad";
    // Hiding takes the banner off the list but keeps its ad, so the second show is filled with
    // still a single load.
    EXPECT_EQ(book->loads(AdUnit::BigBanner), 1);
}

}  // namespace
}  // namespace hb
