#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "platform/core/CoreFixture.h"

namespace hb {
namespace {

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetClock();
        scenes.add("WithService", [](Scene& s) { s.createObject("AdsManager").addComponent<AdsManager>(); });
        scenes.add("Plain", [](Scene& s) { s.createObject("Nothing"); });
        scenes.add("Dormant", [](Scene& s) {
            auto& o = s.createObject("Sleeper");
            o.setActive(false);
            o.addComponent<AdsManager>();
        });
    }
    int services() {
        int n = 0;
        for (const auto& o : engine.scene().objects())
            if (!o->destroyed() && o->component<AdsManager>()) ++n;
        return n;
    }
    Engine engine;
    test::CodeScenes scenes{engine};
};

TEST_F(AdsManagerTest, yields_none_while_no_service_object_exists) {
    ASSERT_TRUE(engine.loadNow("Plain"));
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    ASSERT_TRUE(engine.loadNow("Dormant"));
    EXPECT_EQ(AdsManager::Instance(), nullptr) << "an inactive service object is not found";
}

TEST_F(AdsManagerTest, the_first_service_registers_survives_loads_and_shows_the_small_banner_before_its_first_frame) {
    ASSERT_TRUE(engine.loadNow("WithService"));
    AdsManager* service = AdsManager::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(service->bannerShown);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(service->bannerShown);
    EXPECT_FALSE(service->bigBannerShown);

    ASSERT_TRUE(engine.loadNow("Plain"));
    EXPECT_EQ(AdsManager::Instance(), service);
    EXPECT_TRUE(service->bannerShown) << "the banner stays on screen through loads";
}

TEST_F(AdsManagerTest, a_copy_that_comes_with_a_scene_loaded_again_removes_itself) {
    ASSERT_TRUE(engine.loadNow("WithService"));
    engine.frame(1.0f / 60);
    AdsManager* service = AdsManager::Instance();
    service->showBigBanner();
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(engine.loadNow("WithService"));
        engine.frame(1.0f / 60);
        EXPECT_EQ(services(), 1);
        EXPECT_EQ(AdsManager::Instance(), service);
        EXPECT_TRUE(service->bigBannerShown);
    }
}

TEST_F(AdsManagerTest, the_big_banner_hides_and_shows_the_same_view_again) {
    ASSERT_TRUE(engine.loadNow("WithService"));
    AdsManager& service = *AdsManager::Instance();
    service.showBigBanner();
    service.hideBigBanner();
    EXPECT_FALSE(service.bigBannerShown);
    service.showBigBanner();
    EXPECT_TRUE(service.bigBannerShown);
}

TEST_F(AdsManagerTest, a_service_that_is_gone_is_no_longer_yielded) {
    ASSERT_TRUE(engine.loadNow("WithService"));
    SceneObject::destroy(&AdsManager::Instance()->object());
    EXPECT_EQ(AdsManager::Instance(), nullptr) << "a destroyed service is gone at once";
    engine.frame(1.0f / 60);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

}  // namespace
}  // namespace hb
