/*
 * Checks the life of the ads service across scene loads: when it can be found, that one instance
 * stays while later copies vanish, and that its ads are requested a single time. Tests load the
 * fixture's scenes, run a frame where one is needed, and read the outcome from AdScreen (what is
 * up), AdBook (how many loads) and the simulated networks. The fixture is built anew for each test
 * and sets initializeOnce again, so the first start-up object a test loads is the one that starts
 * the ads.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "platform/core/Screen.h"

namespace hb {
namespace {

// Protected inheritance is enough for the test bodies to use the fixture's members, because TEST_F
// makes each of them a class derived from this one.
class AdsManagerTest : public ::testing::Test, protected test::AdsFixture {};

TEST_F(AdsManagerTest, yields_none_while_no_service_object_exists) {
    ASSERT_TRUE(engine->loadNow("Plain"));
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    ASSERT_TRUE(engine->loadNow("Dormant"));
    EXPECT_EQ(AdsManager::Instance(), nullptr) << "an inactive service object is not found";
}

TEST_F(AdsManagerTest, the_first_service_registers_survives_loads_and_shows_the_small_banner_before_its_first_frame) {
    ASSERT_TRUE(engine->loadNow("WithService"));
    AdsManager* service = AdsManager::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(up(AdUnit::Banner)) << "start-up leaves both views hidden";
    engine->frame(1.0f / 60);
    EXPECT_TRUE(up(AdUnit::Banner));
    EXPECT_FALSE(up(AdUnit::BigBanner));

    ASSERT_TRUE(engine->loadNow("Plain"));
    EXPECT_EQ(AdsManager::Instance(), service);
    EXPECT_TRUE(up(AdUnit::Banner)) << "the banner stays on screen through loads";
}

TEST_F(AdsManagerTest, a_copy_that_comes_with_a_scene_loaded_again_removes_itself) {
    ASSERT_TRUE(engine->loadNow("WithService"));
    engine->frame(1.0f / 60);
    AdsManager* service = AdsManager::Instance();
    // Start-up leaves both views hidden, so with the big banner raised first, a start-up repeated
    // by a copy would show as a missing banner.
    service->showBigBanner();
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(engine->loadNow("WithService"));
        engine->frame(1.0f / 60);
        EXPECT_EQ(services(), 1);
        EXPECT_EQ(AdsManager::Instance(), service);
        EXPECT_TRUE(up(AdUnit::BigBanner));
    }
    EXPECT_EQ(AdBook::get().loads(AdUnit::Banner), 1) << "a second start-up object creates no second set of ads";
}

TEST_F(AdsManagerTest, the_big_banner_hides_and_shows_the_same_view_again) {
    ASSERT_TRUE(engine->loadNow("WithService"));
    AdsManager& service = *AdsManager::Instance();
    service.showBigBanner();
    service.hideBigBanner();
    EXPECT_FALSE(up(AdUnit::BigBanner));
    service.showBigBanner();
    EXPECT_TRUE(up(AdUnit::BigBanner));
    EXPECT_EQ(AdBook::get().loads(AdUnit::BigBanner), 1) << "hiding requests no new ad";
}

TEST_F(AdsManagerTest, a_service_that_is_gone_is_no_longer_yielded_and_takes_its_ads_with_it) {
    ASSERT_TRUE(engine->loadNow("WithService"));
    engine->frame(1.0f / 60);
    SceneObject::destroy(&AdsManager::Instance()->object());
    EXPECT_EQ(AdsManager::Instance(), nullptr) << "a destroyed service is gone at once";
    // The lookup has to fail before another frame runs; the banner and the event handlers are
    // checked only after this one.
    engine->frame(1.0f / 60);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    EXPECT_FALSE(up(AdUnit::Banner));
    // The fixture holds the network, which outlives the service, so a handler left behind would
    // still be counted here.
    EXPECT_EQ(lumen->handlerCount(lumen->rewardedVideo(), LumenEvent::Closed), 0);
}

TEST_F(AdsManagerTest, every_start_up_object_resets_the_time_scale_and_only_the_first_starts_the_ads) {
    // Begins with time stopped, so that the 1 read below can only come from the load: no frame
    // runs in this test.
    Time::scale = 0.0f;
    ASSERT_TRUE(engine->loadNow("WithService"));
    EXPECT_EQ(Time::scale, 1.0f);
    EXPECT_TRUE(Screen::keepAwake) << "the display stays on from start-up";
    EXPECT_TRUE(prism->isInitialized());
    EXPECT_EQ(prism->gameId(), "1234567");
    EXPECT_FALSE(prism->testMode());
    for (AdUnit unit : {AdUnit::Banner, AdUnit::BigBanner, AdUnit::Interstitial, AdUnit::Prism})
        EXPECT_EQ(AdBook::get().loads(unit), 1) << adUnitName(unit);
    EXPECT_EQ(AdBook::get().loads(AdUnit::Rewarded), 0) << "the rewarded video waits for its first request";
    const LumenInterstitial& interstitial = *AdsManager::Instance()->interstitial;
    // A second subscription would make this 2, and one closed ad would be handled twice.
    EXPECT_EQ(interstitial.handlerCount(LumenEvent::Closed), 1);
    EXPECT_EQ(interstitial.handlerCount(LumenEvent::Loaded), 1);

    Time::scale = 0.0f;
    ASSERT_TRUE(engine->loadNow("WithService"));
    EXPECT_EQ(Time::scale, 1.0f);
    for (AdUnit unit : {AdUnit::Banner, AdUnit::BigBanner, AdUnit::Interstitial, AdUnit::Prism})
        EXPECT_EQ(AdBook::get().loads(unit), 1) << adUnitName(unit);
}

TEST_F(AdsManagerTest, banner_calls_before_start_up_do_nothing) {
    ASSERT_TRUE(engine->loadNow("Dormant"));
    // Instance() yields nothing for an inactive object, so the component is taken straight from
    // the scene, where the sleeper is the only object. No start-up object exists there, so the
    // calls below meet a service whose ads were never created.
    AdsManager& early = *engine->scene().objects().front()->component<AdsManager>();
    early.showBanner();
    early.showBigBanner();
    early.hideBigBanner();
    early.ShowInterstitail();
    early.ShowRewardBasedVideo();
    EXPECT_TRUE(AdScreen::get().banners().empty());
    for (AdUnit unit : {AdUnit::Banner, AdUnit::BigBanner, AdUnit::Interstitial, AdUnit::Rewarded})
        EXPECT_EQ(AdBook::get().loads(unit), 0) << adUnitName(unit);
}

}  // namespace
}  // namespace hb
