/*
 * Turns the current captions into draw items, a plate and its words for each. Every line is first
 * given an edge from the sound's direction relative to the main camera, or none when it has no
 * position, and that edge then selects both its arrows and its place on screen. Sizes follow the
 * screen height and the player's text size.
 */
#include "platform/ui/CaptionDraw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Captions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"

namespace hb {
namespace {

// The values index kBefore, kAfter and stacked, so the order here and in those tables must agree.
enum class Edge { Left = 0, Right, Ahead, Behind, Around };

/// Which way the sound is from the camera's view: ahead within 35 degrees, behind beyond 145, else its side.
Edge edgeOf(const glm::vec3& from) {
    const Camera* camera = Camera::main();
    if (!camera) return Edge::Around;
    const Transform& view = camera->transform();
    const glm::vec3 d = from - view.position();
    // A sound almost at the camera has no usable direction, and normalising a zero vector would
    // give NaN.
    if (glm::length(d) < 1e-3f) return Edge::Around;
    const glm::vec3 forward = view.forward();
    const float along = glm::dot(glm::normalize(d), forward);
    // Cosine falls as the angle grows: ahead is above cos 35, about 0.82, and behind is below cos
    // 145, about -0.82.
    if (along > std::cos(glm::radians(35.0f))) return Edge::Ahead;
    if (along < std::cos(glm::radians(145.0f))) return Edge::Behind;
    // The side as the screen shows it: a point a little ahead of the camera in the sound's sideways direction.
    const glm::vec3 side = glm::normalize(d - forward * glm::dot(d, forward));
    const glm::vec3 onScreen = camera->worldToScreen(view.position() + forward + side * 0.1f);
    return onScreen.x >= static_cast<float>(Screen::width) * 0.5f ? Edge::Right : Edge::Left;
}

}  // namespace

void drawCaptions(UiDrawList& list) {
    if (!Captions::shown) return;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // The 16 pixel floor applies before the player's factor. A 1080 pixel high screen gives 36.7.
    const float px = std::max(16.0f, h * 0.034f) * Captions::textSize;
    std::array<int, 5> stacked{};
    for (const Captions::Line& line : Captions::current()) {
        const Edge edge = line.from ? edgeOf(*line.from) : Edge::Around;
        static constexpr std::array<const char*, 5> kBefore{"< ", "", "^ ", "v ", ""};
        static constexpr std::array<const char*, 5> kAfter{"", " >", " ^", " v", ""};
        const auto e = static_cast<std::size_t>(edge);
        const std::string text = kBefore[e] + line.text + kAfter[e];
        // An estimate from the byte count, not a measurement: 20 bytes at 36.7 pixels make 36.7 *
        // 12.4, about 455, capped at 90% of the screen's width.
        const float width = std::min(w * 0.9f, px * (0.56f * static_cast<float>(text.size()) + 1.2f));
        const float height = px * 1.6f;
        const float step = static_cast<float>(stacked[e]++) * (height + px * 0.3f);
        glm::vec2 at;  // top left, from the screen's top
        switch (edge) {
            case Edge::Left: at = {px * 0.5f, h * 0.42f + step}; break;
            case Edge::Right: at = {w - width - px * 0.5f, h * 0.42f + step}; break;
            case Edge::Ahead: at = {(w - width) * 0.5f, h * 0.2f + step}; break;
            // These lines stack upwards from the bottom, while the other edges stack downwards.
            case Edge::Behind:
            case Edge::Around: at = {(w - width) * 0.5f, h * 0.7f - step}; break;
        }
        UiDrawItem back;
        back.rect = {at.x, at.y, width, height};
        back.color = {0.0f, 0.0f, 0.0f, 0.75f};
        list.push_back(back);
        UiDrawItem words;
        words.kind = UiDrawItem::Kind::Text;
        words.rect = back.rect;
        words.text = text;
        words.fontPx = px;
        words.color = {1.0f, 1.0f, 1.0f, 1.0f};
        list.push_back(std::move(words));
    }
}

}  // namespace hb
