#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Shows the coins the rewarded videos have earned ("coins" in the store) in the Text on its own object.
class CoinsCounter : public Behaviour {
    HB_COMPONENT(CoinsCounter)
public:
    static void describe(TypeBuilder<CoinsCounter>& t);
    void onFrame() override;
};

}  // namespace hb
