#pragma once
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Makes the loot bar read right: its icons are what is still to find ("To find" beside them), and once the last
/// one has gone a line says what to do next instead of an empty bar. Game thread.
class LootBarCaption : public Behaviour {
    HB_COMPONENT(LootBarCaption)
public:
    std::vector<ObjectRef> Icons;  // the bar's item icons, each hidden as its item is taken
    ObjectRef ToFind;              // shown while an icon is left
    ObjectRef AllFound;            // shown once none is

    static void describe(TypeBuilder<LootBarCaption>& t);
    void onLateFrame() override;
};

}  // namespace hb
