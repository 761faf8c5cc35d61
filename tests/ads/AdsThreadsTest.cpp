// The first network's handlers run on its own thread while the game goes on calling the service: under
// ThreadSanitizer these show that everything the handlers touch is safe there.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsFixture.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"

namespace hb {
namespace {

/// Notes each handler line with the thread that logged it.
class ThreadLog : public LogSink {
public:
    // The game thread and the network thread can both log, so the list is changed only under the
    // mutex. The text is copied because a string_view does not own it.
    void write(LogLevel, std::string_view line) override {
        std::lock_guard lock(mutex_);
        lines_.push_back({std::string(line), std::this_thread::get_id()});
    }
    // Returns a copy made under the lock, so a caller can loop over it while the network thread
    // goes on adding lines.
    std::vector<std::pair<std::string, std::thread::id>> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::thread::id>> lines_;
};

class AdsThreadsTest : public ::testing::Test, protected test::AdsFixture {
protected:
    // The store and the log sink are in place before the scene loads, so whatever start-up writes
    // or logs already reaches them.
    void SetUp() override {
        Preferences::use(store.get());
        Log::addSink(&log);
        ASSERT_TRUE(engine->loadNow("WithService"));
        service = AdsManager::Instance();
        ASSERT_NE(service, nullptr);
    }
    // The log and the store are members of this class and are destroyed before the AdsFixture base
    // stops the engine and the network. They are detached here so that nothing later is sent to a
    // dead object.
    void TearDown() override {
        Log::removeSink(&log);
        Preferences::use(nullptr);
    }
    int linesOn(std::thread::id thread, std::string_view prefix) const {
        int n = 0;
        for (const auto& [line, id] : log.lines()) n += id == thread && line.starts_with(prefix);
        return n;
    }
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    ThreadLog log;
    AdsManager* service = nullptr;
};

TEST_F(AdsThreadsTest, every_first_network_handler_runs_on_the_network_thread) {
    // Walks one rewarded video through its whole life: the first run lets it load, the second
    // lasts 0.1 s longer than the video so the reward is earned, and closing it gives the last
    // event. settle() then lets the handlers finish before the log is read.
    service->RequestRewardBasedVideo("rewarded-unit");
    run(1.0f);
    service->ShowRewardBasedVideo();
    run(AdScreen::get().videoSeconds() + 0.1f);
    ASSERT_TRUE(AdScreen::get().close());
    lumen->settle();
    service->ShowInterstitail();
    AdScreen::get().close();
    lumen->settle();

    const auto network = lumen->callbackThread();
    for (const char* line : {"HandleRewardBasedVideoLoaded", "HandleRewardBasedVideoOpened", "HandleRewardBasedVideoStarted",
                             "HandleRewardBasedVideoRewarded", "HandleRewardBasedVideoClosed", "interstitial closed."})
        EXPECT_GE(linesOn(network, line), 1) << line;
    EXPECT_EQ(linesOn(std::this_thread::get_id(), "Handle"), 0);
    EXPECT_EQ(Preferences::getText("GetReward"), "true");
}

TEST_F(AdsThreadsTest, the_game_thread_and_the_handlers_share_the_service_without_a_race) {
    // A load takes about one frame, so load events keep arriving while the loop below calls the
    // service.
    AdBook::get().setLoadSeconds(1.0f / 60);
    service->RequestRewardBasedVideo("rewarded-unit");
    for (int round = 0; round < 200; ++round) {
        // Game-thread calls that meet the handlers: the pending flag, the identifier, the network and the store.
        service->ShowInterstitail();
        if (round % 3 == 0) service->HideLumenInterstitial();
        // Odd rounds ask for "rewarded-unit" and even rounds for "other-unit", so the identifier
        // keeps changing while handlers may be using it.
        service->RequestRewardBasedVideo(round % 2 ? "rewarded-unit" : "other-unit");
        service->ShowRewardBasedVideo();
        Preferences::setInt("coins", round);
        engine->frame(1.0f / 60);
        // Every fourth round, 50 of the 200, plays the video to its end. The other rounds close
        // the ad without that advance.
        if (round % 4 == 0) AdScreen::get().advance(AdScreen::get().videoSeconds());
        AdScreen::get().close();
    }
    lumen->settle();
    // After 201 requests there is still exactly one handler for each event, so asking again does
    // not subscribe again.
    for (LumenEvent e : {LumenEvent::Loaded, LumenEvent::FailedToLoad, LumenEvent::Opening, LumenEvent::Started,
                         LumenEvent::Rewarded, LumenEvent::Closed})
        EXPECT_EQ(service->rewardBasedVideo->handlerCount(e), 1);
    EXPECT_EQ(Preferences::getText("GetReward"), "true");
    EXPECT_GT(AdBook::get().shows(AdUnit::Interstitial), 0);
}

TEST_F(AdsThreadsTest, a_service_destroyed_while_events_are_on_their_way_is_never_called) {
    service->RequestRewardBasedVideo("rewarded-unit");
    // With no load time the events of each load are due at once, which fills the network thread's
    // queue before the service goes.
    AdBook::get().setLoadSeconds(0.0f);
    for (int i = 0; i < 50; ++i) service->ShowRewardBasedVideo();
    engine->frame(1.0f / 60);
    // The events of 50 loads are queued or running on the network thread as the service goes.
    engine.reset();
    // Lets the network thread work through what is left now that the service no longer exists. A
    // handler still subscribed would run on a destroyed object.
    lumen->settle();
    EXPECT_EQ(lumen->handlerCount(lumen->rewardedVideo(), LumenEvent::Loaded), 0);
}

}  // namespace
}  // namespace hb
