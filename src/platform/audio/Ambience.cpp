/*
 * Keeps up to three looping voices sounding around the listener and sets their gain and muffle
 * each late frame. The loops begin at zero gain once there is an audio system; one value eased
 * between 0 and 1 then fades street and weather down as the room comes up.
 */
#include "platform/audio/Ambience.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/IndoorArea.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace hb {
namespace {

constexpr float kCrossfadeSeconds = 0.8f;

bool hushed(const std::string& weather) { return weather == "fog" || weather == "snow"; }

VoiceStart loopOnAmbience() {
    VoiceStart s;
    s.loop = true;
    s.bus = Bus::Ambience;
    s.shape.gain = 0.0f;
    return s;
}

}  // namespace

Ambience::Ambience() : street_(this), weatherBed_(this), room_(this) {}

void Ambience::describe(TypeBuilder<Ambience>& t) {
    t.field("time", &Ambience::time).field("weather", &Ambience::weather).field("volume", &Ambience::volume);
}

void Ambience::start() {
    street_.start(time == "dusk" ? "amb_dusk" : "amb_day", loopOnAmbience());
    if (weather == "wind") weatherBed_.start("amb_wind", loopOnAmbience());
    else if (hushed(weather)) weatherBed_.start("amb_hush", loopOnAmbience());
    room_.start("amb_room", loopOnAmbience());
}

void Ambience::onLateFrame() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    // The audio system stops these voices while the component is inactive or disabled, so this
    // also restarts the loops when it comes back, choosing clips from time and weather as they are
    // then.
    if (!street_.started()) start();
    const Listener& ears = audio->listener();
    const float want = indoors(object().scene(), ears.position) ? 1.0f : 0.0f;
    // The first frame takes its place at once; then a door's crossing fades.
    inside_ = placed_ ? inside_ + (want - inside_) * (1.0f - std::exp(-Time::realFrameTime / kCrossfadeSeconds)) : want;
    placed_ = true;

    // Fog and snow swallow the street's detail; inside, the walls do.
    const float streetLevel = hushed(weather) ? 0.35f : 1.0f;
    VoiceShape street;
    // At volume 0.5 in clear weather the street falls from 0.5 outdoors to 0.5 * 0.3 = 0.15
    // indoors.
    street.gain = volume * streetLevel * (1.0f - 0.7f * inside_);
    street.muffle = inside_;
    street_.shape(street);
    VoiceShape weatherShape = street;
    weatherShape.gain = volume * 0.8f * (1.0f - 0.8f * inside_);
    weatherBed_.shape(weatherShape);
    VoiceShape room;
    room.gain = volume * 0.7f * inside_;
    room_.shape(room);
}

HB_REGISTER(Ambience);

}  // namespace hb
