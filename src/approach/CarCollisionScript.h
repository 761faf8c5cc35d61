#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

class Slider;

/// The parking zone in front of the target house, on the trigger object "End Point". While a "Player" collider
/// stays inside, the bar on "Slider" shows and fills with game time (it is hidden otherwise); when it rests on
/// exactly 5 the parking sequence hands the player from the car to walking. Any collider leaving empties the bar.
class CarCollisionScript : public Behaviour {
    HB_COMPONENT(CarCollisionScript)
public:
    /// 0 nothing inside (or something left), 1 a "Player" collider inside at the latest physics step, 3 bar full.
    int i = 0;
    ObjectRef Car;
    ObjectRef RccCamera;

    static void describe(TypeBuilder<CarCollisionScript>& t);

    /// Empties and hides the bar.
    void onStart() override;
    /// Shows the bar while `i` is not 0 and fills it while `i` is 1, then starts the parking sequence once the bar reads exactly 5.
    void onFrame() override;
    /// A "Player" collider inside sets `i` to 1; anything else changes nothing.
    void onTriggerStay(Collider& other) override;
    /// Whatever leaves, `i` goes to 0 and the bar empties.
    void onTriggerLeave(Collider& other) override;

    /// Starts the parking sequence now, whatever the bar says (for a "park here" button).
    void delay1();
    /// A new parking sequence bound to this zone, not yet started: "Parking" after 1 s, walking 1 s later.
    Sequence delay2();

private:
    /// Starts delay2's sequence unless one already ran or runs: the switch to walking happens once per level.
    void startParking();
    Slider& bar();
    bool parkingStarted_ = false;
    Slider* bar_ = nullptr;
};

}  // namespace hb
