#include "approach/CarCollisionScript.h"

#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/RequireComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/PreferenceKeys.h"

namespace hb {

HB_REGISTER(CarCollisionScript);

void CarCollisionScript::describe(TypeBuilder<CarCollisionScript>& t) {
    t.field("i", &CarCollisionScript::i)
        .field("Car", &CarCollisionScript::Car)
        .field("RccCamera", &CarCollisionScript::RccCamera)
        .handler("delay1", &CarCollisionScript::delay1);
}

Slider& CarCollisionScript::bar() {
    // Looked up once: the bar's object is hidden while the car is away, and a hidden object can't be found by name.
    if (!bar_) bar_ = &requireComponentBeneath<Slider>("Slider");
    return *bar_;
}

void CarCollisionScript::onStart() {
    bar().setValue(0.0f);
    bar().object().setActive(false);
}

void CarCollisionScript::onFrame() {
    Slider& s = bar();
    // An empty bar far from the car only puzzles: it shows while the car is in the zone and filling it.
    s.object().setActive(i != 0);
    if (i == 1) {
        // The slider clamps, so the sum comes to rest exactly on its maximum.
        s.setValue(s.value() + Time::frameTime);
    }
    if (s.value() == 5.0f) {
        i = 3;
        startParking();
    }
}

void CarCollisionScript::onTriggerStay(Collider& other) {
    if (other.object().tag != "Player") return;
    if (i == 0) Log::debug("Parking: the car is in the zone");
    i = 1;
}

void CarCollisionScript::onTriggerLeave(Collider&) {
    if (i != 0) Log::debug("Parking: the car left the zone");
    i = 0;
    bar().setValue(0.0f);
}

void CarCollisionScript::delay1() { startParking(); }

// The bar can read 5 for many frames, and onTriggerStay can set `i` back to 1, so this flag is
// what prevents a second sequence. It is never reset.
void CarCollisionScript::startParking() {
    if (parkingStarted_) return;
    parkingStarted_ = true;
    startSequence(delay2());
}

Sequence CarCollisionScript::delay2() {
    co_await WaitForSeconds{1.0f};
    requireComponent<Text>("Parking").enabled = true;
    co_await WaitForSeconds{1.0f};

    RccCamera->setActive(false);
    requireComponent<Canvas>("RCCCanvas").enabled = false;
    requireComponent<Canvas>("CF2-Canvas").enabled = true;
    requireComponent<Canvas>("Canvas").enabled = true;
    requireComponent<BoxCollider>("End Point").enabled = false;
    SceneObject::require("End Point").setActive(false);
    SceneObject::require("MiniMapCircle").setActive(false);
    // Levels 3 and 7 run another manager and have no footprints: nothing to light there.
    if (Preferences::getInt(kDoorHintKey) == 0)
        if (GameManager* level = GameManager::Instance.component())
            for (const Ref<SpriteRenderer>& step : level->foot) step->enabled = true;
    Car->setActive(false);
    // The player gets out: a scene without the sound still parks.
    if (SceneObject* door = SceneObject::find("CarDoorSound"))
        if (auto* sound = door->component<AudioSource>()) sound->play();
    Log::debug("Parking: the player is out of the car");
}

}  // namespace hb
