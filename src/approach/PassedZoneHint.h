#pragma once
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class Text;

/// The drive hint's other line: once the car has gone past the parking zone (the zone lies more than `margin` metres
/// behind it, along the way its nose points), `text` reads `passedText`, telling the player to back up or turn around;
/// with the zone ahead again it reads what the scene gave it. The marker alone sits on a side
/// edge then, which a newcomer takes for "to the right".
class PassedZoneHint : public Behaviour {
    HB_COMPONENT(PassedZoneHint)
public:
    ObjectRef car;
    ObjectRef zone;
    Ref<Text> text;
    std::string passedText;
    /// Metres behind the car's centre before the hint changes: more than half the zone, so a car that stands in it
    /// nose past its middle still reads the plain hint.
    float margin = 5.0f;

    static void describe(TypeBuilder<PassedZoneHint>& t);
    /// Keeps the scene's text as the plain hint.
    void onStart() override;
    /// Picks the text for where the car stands now; with no car or zone left the text stays.
    void onFrame() override;

private:
    std::string aheadText_;
};

}  // namespace hb
