#include "platform/ui/UiSystem.h"

#include "platform/ads/AdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiLayer.h"

namespace hb {

void UiSystem::render() {
    UiDrawList list;
    list.reserve(UiFrame::current().size());
    UiLayer::collect(engine_.scene()).draw(list);
    // The ad networks draw over everything the game shows.
    AdOverlay::draw(list);
    UiFrame::set(std::move(list));
}

}  // namespace hb
