#pragma once
#include <string>

#include "platform/audio/DrivenVoice.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The sound of a level's place around the listener. Outside, a street bed by the time of day ("day": birds and
/// distant traffic; "dusk": crickets) and the weather ("wind" adds gusts; "fog" and "snow" hush the bed to a soft
/// breath). Inside (under an IndoorArea: a house's ceiling) the room's own tone, a fridge and a ticking clock, with the street
/// muffled behind the walls; the two cross-fade over about a second as the listener passes a door. Footsteps read
/// `weather` too: snow lies out of doors.
class Ambience : public Behaviour {
    HB_COMPONENT(Ambience)
public:
    std::string time = "day";
    std::string weather = "clear";
    /// 0..1, under the player's ambience volume.
    float volume = 0.5f;

    Ambience();
    static void describe(TypeBuilder<Ambience>& t);
    void onLateFrame() override;

    /// 0 out in the open .. 1 inside, as the cross-fade stands.
    float inside() const { return inside_; }

private:
    void start();

    DrivenVoice street_;
    DrivenVoice weatherBed_;
    DrivenVoice room_;
    float inside_ = 0.0f;
    bool placed_ = false;
};

}  // namespace hb
