/*
 * Draws the ads that AdScreen holds and turns the player's input on them into actions. Drawing and
 * hit testing take their rectangles from the same helpers, so what reacts to a tap matches what is
 * seen. Rectangles are x, y, width and height in pixels from the top left, which makes z the width
 * and w the height. Input that hits an ad goes through act(), which reports it to playerActed and
 * then closes the ad or opens the store page.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/AdScreen.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/InputEvent.h"
#include "platform/core/Screen.h"
#include "platform/core/UrlOpener.h"

namespace hb {
namespace {

constexpr float kReferenceWidth = 1920.0f, kReferenceHeight = 1080.0f;

// Read from Screen on each call, so the layout follows a resize without anything to refresh.
float width() { return static_cast<float>(Screen::width); }
float height() { return static_cast<float>(Screen::height); }

}  // namespace

// Places the scaled banner flush with the edges of its corner. At 1920x1080 the scale is 1, so a
// 320x50 banner at the bottom right starts at (1600, 1030).
glm::vec4 AdOverlay::bannerRect(const BannerOnScreen& b) {
    const float s = AdOverlay::scale();
    const float w = static_cast<float>(b.size.width) * s, h = static_cast<float>(b.size.height) * s;
    const bool right = b.corner == AdCorner::TopRight || b.corner == AdCorner::BottomRight;
    const bool bottom = b.corner == AdCorner::BottomLeft || b.corner == AdCorner::BottomRight;
    return {right ? width() - w : 0.0f, bottom ? height() - h : 0.0f, w, h};
}

namespace {

// A centred card covering 72% of each screen dimension: at 1920x1080 it is 1382.4 by 777.6,
// starting at (268.8, 151.2).
glm::vec4 cardRect() {
    const float w = width() * 0.72f, h = height() * 0.72f;
    return {(width() - w) / 2.0f, (height() - h) / 2.0f, w, h};
}

// The left and top edges count as inside, the right and bottom ones do not, so two rectangles
// sharing an edge never both claim a point.
bool inside(const glm::vec4& r, float x, float y) { return x >= r.x && y >= r.y && x < r.x + r.z && y < r.y + r.w; }

void quad(UiDrawList& out, const glm::vec4& rect, const glm::vec4& colour) {
    UiDrawItem item;
    item.rect = rect;
    item.color = colour;
    out.push_back(std::move(item));
}

void text(UiDrawList& out, const glm::vec4& rect, std::string words, float px, const glm::vec4& colour, int align = 1) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.text = std::move(words);
    item.fontPx = px;
    item.color = colour;
    item.align = align;
    out.push_back(std::move(item));
}

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBadge{1.0f, 0.85f, 0.25f, 1.0f};

void drawBanner(UiDrawList& out, const BannerOnScreen& b) {
    const glm::vec4 r = AdOverlay::bannerRect(b);
    const float s = AdOverlay::scale();
    quad(out, r, {0.1f, 0.1f, 0.12f, 0.92f});
    // Without an arrived ad the creative number is not looked up; the frame and a grey label stand
    // in for it.
    if (!b.filled) {
        text(out, r, "Ad", 22.0f * s, {0.6f, 0.6f, 0.6f, 1.0f});
        return;
    }
    const HouseAd ad = houseAd(b.creative);
    const float pad = 4.0f * s;
    quad(out, {r.x + pad, r.y + pad, r.z - 2 * pad, r.w - 2 * pad}, glm::vec4(ad.colour, 1.0f));
    const float badge = 40.0f * s;
    quad(out, {r.x + pad, r.y + pad, badge, 24.0f * s}, kBadge);
    text(out, {r.x + pad, r.y + pad, badge, 24.0f * s}, "AD", 18.0f * s, {0.1f, 0.1f, 0.1f, 1.0f});
    if (b.size.height >= b.size.width) {
        // The square banner: the title over its line.
        text(out, {r.x + pad, r.y + r.w * 0.22f, r.z - 2 * pad, r.w * 0.34f}, ad.title, 17.0f * s, kWhite);
        text(out, {r.x + pad, r.y + r.w * 0.56f, r.z - 2 * pad, r.w * 0.3f}, ad.line, 12.0f * s, kWhite);
    } else {
        // The title starts one pad after the badge and stops one pad before the right edge. For a
        // 320 wide banner at scale 1 it starts at 48, is 268 wide and ends at 316.
        text(out, {r.x + badge + 2 * pad, r.y, r.z - badge - 3 * pad, r.w}, ad.title, 20.0f * s, kWhite);
    }
}

void drawFullScreen(UiDrawList& out, const FullScreenAd& ad) {
    const float s = AdOverlay::scale();
    // Dims the whole screen first; list order matters here, as the card and its words are appended
    // after it.
    quad(out, {0.0f, 0.0f, width(), height()}, {0.0f, 0.0f, 0.0f, 0.82f});
    const HouseAd house = houseAd(ad.creative);
    const glm::vec4 card = cardRect();
    quad(out, card, glm::vec4(house.colour, 1.0f));
    quad(out, {card.x, card.y, 90.0f * s, 44.0f * s}, kBadge);
    text(out, {card.x, card.y, 90.0f * s, 44.0f * s}, "AD", 30.0f * s, {0.1f, 0.1f, 0.1f, 1.0f});
    // A level's card shows its view on the left and its words beside it; a tip's words take the whole card.
    glm::vec4 words = card;
    float titlePx = 72.0f * s;
    if (!house.picture.empty()) {
        // The view spans 4% to 46% of the card's width and the words 48% to 98%, so they do not
        // overlap. The view's height follows from its width at 16:9, and the title shrinks from 72
        // to 48 units for the narrower column.
        const float w = card.z * 0.42f;
        UiDrawItem view;
        view.kind = UiDrawItem::Kind::CameraImage;
        view.rect = {card.x + card.z * 0.04f, card.y + card.w * 0.2f, w, w * 9.0f / 16.0f};
        view.texture = house.picture;
        out.push_back(std::move(view));
        words = {card.x + card.z * 0.48f, card.y, card.z * 0.5f, card.w};
        titlePx = 48.0f * s;
    }
    text(out, {words.x, words.y + words.w * 0.2f, words.z, words.w * 0.2f}, house.title, titlePx, kWhite);
    text(out, {words.x, words.y + words.w * 0.42f, words.z, words.w * 0.14f}, house.line, 36.0f * s, kWhite);
    text(out, {words.x, words.y + words.w * 0.62f, words.z, words.w * 0.14f}, house.prompt, 32.0f * s, kBadge);
    if (ad.video) {
        // The video's progress and what closing now means.
        const float total = AdScreen::get().videoSeconds();
        // The played share of the video: with 5 s in total and 2 s left, 1 - 2/5 fills 0.6 of the
        // bar. A total of 0 would divide by zero, so it counts as played out.
        const float done = total > 0.0f ? 1.0f - ad.secondsLeft / total : 1.0f;
        const glm::vec4 bar{card.x, card.y + card.w - 16.0f * s, card.z, 16.0f * s};
        quad(out, bar, {0.0f, 0.0f, 0.0f, 0.5f});
        quad(out, {bar.x, bar.y, bar.z * done, bar.w}, kBadge);
        // Rounded up, so 0.2 s left still reads as 1; the count gives way to the closing words
        // once nothing is left.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft)));
        const std::string left = ad.rewarded ? (ad.secondsLeft > 0.0f ? "Reward in " + seconds + " s" : "Reward earned")
                                             : (ad.secondsLeft > 0.0f ? "Video ends in " + seconds + " s" : "Video ended");
        text(out, {card.x, card.y + card.w * 0.8f, card.z, card.w * 0.1f}, left, 40.0f * s, kWhite);
    }
    // Appended after everything else on the card, and shown during a video too: closing early is
    // possible, and AdScreen::close() then reports it as unfinished.
    const glm::vec4 close = AdOverlay::closeButtonRect();
    quad(out, close, {0.1f, 0.1f, 0.1f, 0.9f});
    text(out, close, "X", 44.0f * s, kWhite);
}

}  // namespace

// The geometric mean of the width and height ratios, so both dimensions count equally: 3840x1080
// gives sqrt(2 * 1), about 1.41. A screen without a size yet gives 1, which keeps sizes derived
// from it from collapsing to zero.
float AdOverlay::scale() {
    if (width() <= 0.0f || height() <= 0.0f) return 1.0f;
    return std::sqrt((width() / kReferenceWidth) * (height() / kReferenceHeight));
}

// A square of 72 reference units inside the card's top right corner. It overlaps the card, so
// offer() has to test it before the card or a close would count as a click.
glm::vec4 AdOverlay::closeButtonRect() {
    const glm::vec4 card = cardRect();
    const float side = 72.0f * scale();
    return {card.x + card.z - side, card.y, side, side};
}

void AdOverlay::click() {
    const std::string address = AdScreen::get().clickAddress();
    if (!address.empty()) UrlOpener::open(address);
}

void AdOverlay::act(PlayerAction action) {
    // Told before the action takes effect, because closing runs the ad's handler, which may
    // already put up another ad.
    if (playerActed) playerActed(action);
    if (action == PlayerAction::Close) AdScreen::get().close();
    else click();
}

void AdOverlay::draw(UiDrawList& out) {
    // Banners are appended ahead of the full-screen ad, so its dimming quad comes after them.
    for (const BannerOnScreen& b : AdScreen::get().banners()) drawBanner(out, b);
    if (auto ad = AdScreen::get().fullScreen()) drawFullScreen(out, *ad);
}

bool AdOverlay::offer(const InputEvent& e) {
    using K = InputEvent::Kind;
    const bool tap = (e.kind == K::MouseDown && e.button == 1) || e.kind == K::FingerDown;
    // Checked before the banners, so a banner beneath a full-screen ad cannot be tapped. A tap
    // outside the card does nothing but is still taken from the game.
    if (AdScreen::get().fullScreen()) {
        // Key repeats are ignored, so holding Escape closes one ad and not also the next one that
        // its handler may put up.
        if (e.kind == K::KeyDown && !e.repeat && e.key == "Escape") act(PlayerAction::Close);
        else if (e.kind == K::PadButtonDown && e.key == "b") act(PlayerAction::Close);
        else if (tap && inside(closeButtonRect(), e.x, e.y)) act(PlayerAction::Close);
        else if (tap && inside(cardRect(), e.x, e.y)) act(PlayerAction::Click);
        // Key and button releases still reach the game, so nothing stays held down behind the ad.
        return e.kind != K::KeyUp && e.kind != K::PadButtonUp && e.kind != K::MouseUp && e.kind != K::FingerUp &&
               e.kind != K::FocusLost && e.kind != K::FocusGained;
    }
    if (!tap) return false;
    // Only the first banner under the point acts, so overlapping banners give a single click.
    for (const BannerOnScreen& b : AdScreen::get().banners())
        if (inside(bannerRect(b), e.x, e.y)) {
            act(PlayerAction::Click);
            return true;
        }
    return false;
}

}  // namespace hb
