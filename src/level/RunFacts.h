#pragma once
#include <array>
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace hb {

/// What the outcome panels tell the player about his run: the time it took, the items taken, the cash this level
/// earned and the total. The clock stops as the first outcome panel shows. Game thread.
class RunFacts : public Behaviour {
    HB_COMPONENT(RunFacts)
public:
    ObjectRef CompletePanel, CaughtPanel, FailedPanel;
    Ref<Text> CompleteFacts, CaughtFacts, FailedFacts;

    static void describe(TypeBuilder<RunFacts>& t);

    /// The score and the clock as the level starts.
    void onStart() override;
    /// Writes the facts into the panel that shows, after the frame's sequences have opened it.
    void onLateFrame() override;

    /// "Time 1:05   Items 3 of 4   Cash this level 1200   Total 4600".
    static std::string line(double seconds, int items, int cashThisLevel, int total);

private:
    struct Outcome {
        ObjectRef* panel;
        Ref<Text>* facts;
    };
    std::array<Outcome, 3> outcomes() {
        return {{{&CompletePanel, &CompleteFacts}, {&CaughtPanel, &CaughtFacts}, {&FailedPanel, &FailedFacts}}};
    }

    int startScore_ = 0;
    double startTime_ = 0.0;
    double seconds_ = 0.0;
    bool stopped_ = false;
};

}  // namespace hb
