#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace hb {

/// The screen after the last level: the score total over every level, and the way back to the main menu.
/// Game thread.
class FinaleScript : public Behaviour {
    HB_COMPONENT(FinaleScript)
public:
    /// Where the score total is shown.
    Ref<Text> ScoreText;
    /// The line above the score: how often the police caught the player on the way.
    Ref<Text> CatchText;

    static void describe(TypeBuilder<FinaleScript>& t);

    /// Normal game speed, and the score and the catches as the store has them.
    void onStart() override;
    /// Back to the main menu.
    void Back();
};

}  // namespace hb
