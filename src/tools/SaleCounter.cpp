#include "tools/SaleCounter.h"

#include <algorithm>
#include <iterator>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tools/AutopilotState.h"

namespace hb {
namespace {

constexpr const char* kSaleButtons[] = {"FruitPanelButton", "BooksPanelButton", "StatuePanelButton",
                                        "PhonePanelButton"};
constexpr float kPanelGone = 0.1f;  // s for an emptied sell panel to close
constexpr float kWinWait = 3.0f;    // s after the last sale for the level-won panel

bool saleLeft() {
    return std::any_of(std::begin(kSaleButtons), std::end(kSaleButtons),
                       [](const char* name) { return SceneObject::find(name) != nullptr; });
}

}  // namespace

SaleCounter::Sale SaleCounter::sell(AutopilotState& state, bool thenLoot) {
    standStill();
    for (const char* name : kSaleButtons) {
        if (!SceneObject::find(name) || !pressAsPlayer(name)) continue;
        // The last one: from here on the counter is done, whether the panel stays or goes.
        if (!saleLeft()) soldAt_ = Time::time;
        return Sale::Selling;
    }
    if (soldAt_ < 0.0) soldAt_ = Time::time;
    if (thenLoot) {
        // Nothing left to sell: the panel must leave the view clear before the loot. It goes in the next frame.
        if (secondsSince(soldAt_) < kPanelGone) return Sale::Selling;
        if (shows("SellPanel")) {
            state.fail("all four items sold, but the sell panel stays on screen");
            return Sale::Selling;
        }
        return Sale::Done;
    }
    if (secondsSince(soldAt_) > kWinWait) state.fail("all four items sold, but no level-won panel");
    return Sale::Selling;
}

}  // namespace hb
