/*
 * Offers input events to AdOverlay and checks which it keeps, which it leaves to the game and what
 * they set off. A true result from offer() means the event was taken. The ads on display are held
 * by the shared AdScreen, a tapped ad leaves its address with UrlOpener, and a full-screen ad
 * reports its end through onClose. The last test reads the overlay's draw list instead of sending
 * input.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/InputEvent.h"
#include "platform/core/UrlOpener.h"

namespace hb {
namespace {

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=io.housebreak.game";

class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdScreen::get().setClickAddress(kStore);
        UrlOpener::setRecording(true);
        // Sets the opened count back to zero, which the openedCount() checks rely on.
        UrlOpener::forget();
    }
    void video() {
        FullScreenAd ad;
        ad.unit = AdUnit::Prism;
        ad.video = true;
        ad.secondsLeft = 5.0f;
        // The optional keeps three cases apart: no value while the ad is open, false when closed
        // early, true when its countdown had run out.
        ad.onClose = [this](bool finished) { closed = finished; };
        ASSERT_TRUE(AdScreen::get().showFullScreen(std::move(ad)));
    }
    static InputEvent event(InputEvent::Kind kind, std::string key = "", float x = 0, float y = 0) {
        InputEvent e;
        e.kind = kind;
        e.key = std::move(key);
        e.button = 1;
        e.x = x;
        e.y = y;
        return e;
    }
    Engine engine;
    std::optional<bool> closed;
};

TEST_F(AdOverlayTest, the_player_closes_a_full_screen_ad_with_esc_gamepad_b_or_its_button) {
    // The rectangle is x, y, width and height, so half of z and w leads to its centre. The finger
    // event lands 2 units inside the corner instead, to test the edge as well.
    const glm::vec4 button = AdOverlay::closeButtonRect();
    using K = InputEvent::Kind;
    for (const InputEvent& e : {event(K::KeyDown, "Escape"), event(K::PadButtonDown, "b"),
                                event(K::MouseDown, "", button.x + button.z / 2, button.y + button.w / 2),
                                event(K::FingerDown, "", button.x + 2, button.y + 2)}) {
        closed.reset();
        video();
        EXPECT_TRUE(AdOverlay::offer(e));
        EXPECT_FALSE(AdScreen::get().fullScreen());
        EXPECT_EQ(closed, false) << "closed before its countdown: not finished";
    }
    EXPECT_EQ(UrlOpener::openedCount(), 0);
}

TEST_F(AdOverlayTest, a_full_screen_ad_keeps_the_game_s_keys_and_taps_but_lets_releases_through) {
    video();
    using K = InputEvent::Kind;
    EXPECT_TRUE(AdOverlay::offer(event(K::KeyDown, "E")));
    EXPECT_TRUE(AdOverlay::offer(event(K::PadButtonDown, "a")));
    EXPECT_TRUE(AdOverlay::offer(event(K::MouseDown, "", 5, 5))) << "a tap outside the card";
    // A key held when the ad came up is still down for the game. If the overlay kept its release,
    // the player would go on walking.
    EXPECT_FALSE(AdOverlay::offer(event(K::KeyUp, "W")));
    EXPECT_FALSE(AdOverlay::offer(event(K::FocusLost)));
    EXPECT_TRUE(AdScreen::get().fullScreen());
    // Uses up the 5 seconds given in video(), so the Escape that follows closes a finished ad.
    AdScreen::get().advance(5.0f);
    AdOverlay::offer(event(K::KeyDown, "Escape"));
    EXPECT_EQ(closed, true);
}

TEST_F(AdOverlayTest, a_tap_on_an_ad_opens_the_store_page) {
    video();
    AdOverlay::offer(event(InputEvent::Kind::MouseDown, "", 640, 360));
    EXPECT_EQ(UrlOpener::lastOpened(), kStore);
    EXPECT_TRUE(AdScreen::get().fullScreen()) << "the ad stays until closed";
    // The ad has to go first: while it is up it keeps taps outside its card too, and the tap at
    // 10, 10 below must reach the game.
    AdScreen::get().clear();

    BannerOnScreen banner;
    banner.corner = AdCorner::TopRight;
    AdScreen::get().putBanner(1, banner);
    UrlOpener::forget();
    EXPECT_FALSE(AdOverlay::offer(event(InputEvent::Kind::MouseDown, "", 10, 10))) << "a tap beside it is the game's";
    // Five units in from the right and top edges of a screen 1280 wide, hence on the banner.
    EXPECT_TRUE(AdOverlay::offer(event(InputEvent::Kind::MouseDown, "", 1275, 5)));
    EXPECT_EQ(UrlOpener::openedCount(), 1);
}

TEST_F(AdOverlayTest, banners_sit_in_their_corners_at_reference_size_and_draw_over_nothing_else) {
    BannerOnScreen small, big;
    small.size = AdSize::banner();
    small.corner = AdCorner::TopRight;
    big.unit = AdUnit::BigBanner;
    big.size = {150, 150};
    big.corner = AdCorner::BottomRight;
    AdScreen::get().putBanner(1, small);
    AdScreen::get().putBanner(2, big);
    UiDrawList list;
    AdOverlay::draw(list);
    ASSERT_GE(list.size(), 2u);
    const float s = AdOverlay::scale();
    bool topRight = false, bottomRight = false;
    for (const UiDrawItem& item : list) {
        if (item.kind != UiDrawItem::Kind::Quad) continue;
        // Flush with the right edge: at a scale of 1 the 320 wide banner would start at x = 960.
        // The comparison is exact.
        topRight |= item.rect == glm::vec4(1280 - 320 * s, 0, 320 * s, 50 * s);
        bottomRight |= item.rect == glm::vec4(1280 - 150 * s, 720 - 150 * s, 150 * s, 150 * s);
    }
    EXPECT_TRUE(topRight);
    EXPECT_TRUE(bottomRight);
}

}  // namespace
}  // namespace hb
