#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Captions.h"
#include "platform/ui/CaptionDraw.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiLayer.h"

namespace hb {

void UiSystem::render() {
    UiDrawList list;
    list.reserve(UiFrame::current().size());
    UiLayer::collect(engine_.scene()).draw(list);
    if (overlays_) overlays_->draw(list);
    drawCaptions(list);
    drawPlayerNotice(list);
    frames_.add(Time::realFrameTime);
    drawFrameCounter(list);
    UiFrame::set(std::move(list));
}

void UiSystem::sceneUnloading(Scene&) { Captions::clear(); }

void UiSystem::drawFrameCounter(UiDrawList& list) const {
    if (!FrameCounter::shown || frames_.text().empty()) return;
    // In the screen's own pixels at the bottom left, on a dark plate so it reads over any world.
    const float h = static_cast<float>(Screen::height);
    const float px = std::max(14.0f, h * 0.028f);
    UiDrawItem back;
    back.rect = {px * 0.4f, h - px * 1.9f, px * 8.2f, px * 1.5f};
    back.color = {0.0f, 0.0f, 0.0f, 0.6f};
    list.push_back(back);
    UiDrawItem line;
    line.kind = UiDrawItem::Kind::Text;
    line.rect = back.rect;
    line.text = frames_.text();
    line.fontPx = px;
    line.color = {1.0f, 1.0f, 0.6f, 1.0f};
    list.push_back(std::move(line));
}

void UiSystem::drawPlayerNotice(UiDrawList& list) {
    const auto text = PlayerNotice::current();
    if (!text) return;
    // A band across the top, in the screen's own pixels, over everything (an ad too: the player must read it).
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float band = std::max(36.0f, h * 0.06f);
    UiDrawItem back;
    back.rect = {0.0f, h * 0.12f, w, band};
    back.color = {0.55f, 0.1f, 0.08f, 0.92f};
    list.push_back(back);
    UiDrawItem line;
    line.kind = UiDrawItem::Kind::Text;
    line.rect = {w * 0.02f, h * 0.12f, w * 0.96f, band};
    line.text = *text;
    line.fontPx = std::min(band * 0.5f, w * 1.6f / static_cast<float>(std::max<std::size_t>(text->size(), 1)));
    line.color = {1.0f, 1.0f, 1.0f, 1.0f};
    list.push_back(std::move(line));
}

}  // namespace hb
