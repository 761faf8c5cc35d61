/*
 * Steers an engine through a recorded run and keeps the first point where it departs from the
 * recording. The constructor hooks the engine's tap and the store's writes, and takes a replay
 * that has a restart to its scene. For a frame, beforeFrame() does the Between events,
 * frameStarts() the Input events, inputDone() the InputEnd events and the intents, and frameDone()
 * compares the check and moves next_ on. Store writes and finished frames feed one running hash_.
 * Once a difference is set, done() is true and those four calls return at once; compareEnd() then
 * hands that difference back.
 */
#include "platform/replay/ReplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/FullScreenCap.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/replay/ReplayScene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TouchControl.h"

namespace hb {
namespace {

// The quotes keep the two types apart in a message: the int 5 shows as 5, the string as "5".
std::string shown(const StoreValue& v) {
    if (const int* n = std::get_if<int>(&v)) return std::to_string(*n);
    return "\"" + std::get<std::string>(v) + "\"";
}

// Four decimals show a gap just over the 0.001 tolerance of compareEnd(). For huge values snprintf
// cuts the text at the buffer's end and still terminates it.
std::string shown(const std::optional<glm::vec3>& p) {
    if (!p) return "none";
    char text[96];
    std::snprintf(text, sizeof text, "(%.4f, %.4f, %.4f)", p->x, p->y, p->z);
    return text;
}

// Two missing positions match, but a missing one never matches a present one.
bool within(const std::optional<glm::vec3>& a, const std::optional<glm::vec3>& b, float metres) {
    if (!a || !b) return !a && !b;
    return glm::distance(*a, *b) <= metres;
}

}  // namespace

ReplayPlayer::ReplayPlayer(Engine& engine, PreferenceStore& store, const Replay& replay, bool headless)
    : engine_(engine), store_(store), replay_(replay), headless_(headless) {
    AdsSystem::lockStep = true;
    engine_.setTap(this);
    store_.observeWrites([this](std::string_view key, const StoreValue& value) {
        // Writes can come from a thread other than the game's, so hash_ and written_ change only
        // under this lock.
        std::lock_guard lock(hashLock_);
        hash_.write(key, value);
        if (written_.find(key) == written_.end()) written_.emplace(key);
    });
    if (replay.restart) restartAt(*replay.restart);
}

// The order matters: the clocks are set between the two loads, the save is put right after both,
// and the hash is replaced last. A failed load returns with the difference set, so no frame is
// played.
void ReplayPlayer::restartAt(const ReplayRestart& r) {
    // What lasts through loads is made by the run's first scene and its starts; then the scene the run had loaded.
    if (!engine_.loadNow(r.firstScene)) return differs("the scene \"" + r.firstScene + "\" did not load");
    engine_.runStarts();
    // The clocks as the scene found them when it woke.
    Time::time = r.time;
    Time::frameCount = static_cast<long>(r.frameCount);
    FullScreenCap::get().setClock({r.adsPlayed, r.adsLastShown, r.adsLastAskShown});
    if (!engine_.loadNow(r.scene)) return differs("the scene \"" + r.scene + "\" did not load");
    // The save as the run had it there, whatever those loads wrote.
    const auto now = store_.values();
    for (const auto& entry : replay_.save) {
        const std::string& key = entry.first;
        const StoreValue& value = entry.second;
        const auto it = std::find_if(now.begin(), now.end(), [&key](const auto& e) { return e.first == key; });
        // Variants compare by type as well as value, so an int 1 and a string "1" count as
        // different and the entry is written again.
        if (it != now.end() && it->second == value) continue;
        if (const int* n = std::get_if<int>(&value)) store_.setInt(key, *n);
        else store_.setString(key, std::get<std::string>(value));
    }
    // The loads and the writes above also went through the observer, so hash_ and written_ are
    // replaced here to count from the restart on. The lock is taken only now because the observer
    // takes the same non-recursive mutex.
    std::lock_guard lock(hashLock_);
    hash_ = StateHash(r.checksum);
    written_.clear();
}

// The observer holds this, so it has to go before the members do. The tap is cleared only if it is
// still this player, which leaves a later one in place.
ReplayPlayer::~ReplayPlayer() {
    store_.observeWrites(nullptr);
    if (engine_.tap() == this) engine_.setTap(nullptr);
    AdsSystem::lockStep = false;
}

// Only the first difference is kept, since later ones may merely follow from it.
void ReplayPlayer::differs(std::string what) {
    if (difference_.empty()) difference_ = std::move(what);
}

// The bounds test is needed because current() indexes frames without one, and after the last frame
// next_ equals their number.
float ReplayPlayer::nextFrameLength() const { return next_ < replay_.frames.size() ? current().dt : 0.0f; }

void ReplayPlayer::apply(const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    switch (e.kind) {
        case K::Load:
            if (!engine_.loadNow(e.text)) differs("the scene \"" + e.text + "\" did not load");
            return;
        case K::Starts: engine_.runStarts(); return;
        case K::Write:
            if (const int* n = std::get_if<int>(&e.value)) store_.setInt(e.text, *n);
            else store_.setString(e.text, std::get<std::string>(e.value));
            return;
        case K::TimeScale: Time::scale = e.number; return;
        // The three press kinds act alike here; what separates them is the moment, which the
        // callers choose through when().
        case K::Press:
        case K::InputPress:
        case K::LatePress:
            if (Button* b = pressTarget(engine_.scene(), e)) b->press();
            else differs("the button \"" + e.text + "\" it pressed is not there");
            return;
        case K::AdClose: AdOverlay::act(AdOverlay::PlayerAction::Close); return;
        case K::AdClick: AdOverlay::act(AdOverlay::PlayerAction::Click); return;
        // Only stored here; inputDone() hands the list on.
        case K::Reserved: reserved_ = e.rects; return;
        case K::Look:
            if (auto* walker = engine_.scene().findFirst<FirstPersonWalker>()) walker->setLook(e.look.x, e.look.y);
            else differs("there is no walker to turn");
            return;
    }
}

void ReplayPlayer::beforeFrame() {
    if (done()) return;
    // The time scale is as the frame found it, after whatever else was done before it.
    const ReplayEvent* scale = nullptr;
    // For example, the events load, scale 0, write run as load, write, scale 0. If there are
    // several scales, the last one counts.
    for (const ReplayEvent& e : current().events) {
        if (e.when() != ReplayEvent::When::Between) continue;
        if (e.kind == ReplayEvent::Kind::TimeScale) scale = &e;
        else apply(e);
    }
    if (scale) apply(*scale);
}

void ReplayPlayer::frameStarts(float) {
    if (done()) return;
    const ReplayFrame& f = current();
    TouchControl::inUse = f.touch;
    // A size of zero or less leaves the screen as it is.
    if (headless_ && f.screenWidth > 0 && f.screenHeight > 0) {
        Screen::width = f.screenWidth;
        Screen::height = f.screenHeight;
    }
    for (const ReplayEvent& e : f.events)
        if (e.when() == ReplayEvent::When::Input) apply(e);
}

void ReplayPlayer::inputDone() {
    if (done()) return;
    const ReplayFrame& f = current();
    for (const ReplayEvent& e : f.events)
        if (e.when() == ReplayEvent::When::InputEnd) apply(e);
    // The recorded intents replace whatever the input and the events above left, so they have to
    // come last.
    Intents::walk() = f.walk;
    Intents::drive() = f.drive;
    // The recording holds only changes of the corners, so the last list is applied again each
    // frame.
    SafeArea::reserve(reserved_);
}

void ReplayPlayer::frameDone() {
    if (done()) return;
    std::uint16_t check;
    {
        // One lock spans both steps, so a write from another thread cannot fall between hashing
        // the frame and reading its check.
        std::lock_guard lock(hashLock_);
        hash_.frame(engine_.scene(), Time::scale);
        check = hash_.check();
    }
    // next_ counts from zero, so the first frame is reported as frame 1. The message has to be
    // built before next_ moves on.
    if (check != current().check)
        differs("frame " + std::to_string(next_ + 1) + " of " + std::to_string(replay_.frames.size()) +
                " differed (in \"" + engine_.scene().name() + "\"): what it changed is not what the recording changed");
    ++next_;
}

// Goes from the most telling difference to the least: scene, save keys, positions, and last the
// checksum, which cannot say what differed.
std::string ReplayPlayer::compareEnd() {
    if (!difference_.empty()) return difference_;
    std::set<std::string, std::less<>> written;
    std::uint64_t checksum;
    {
        std::lock_guard lock(hashLock_);
        written = written_;
        checksum = hash_.value();
    }
    const ReplayEnd now = endOf(engine_, store_, written);
    const ReplayEnd& then = replay_.end;
    if (now.scene != then.scene) return "it ended in \"" + now.scene + "\", the recording in \"" + then.scene + "\"";
    if (now.written != then.written) {
        // This loop finds recorded keys that are missing or have another value. With {a=1}
        // recorded and {a=1, b=2} replayed it finds nothing, and the message after it reports the
        // extra key.
        for (const auto& entry : then.written) {
            const std::string& key = entry.first;
            const StoreValue& value = entry.second;
            const auto it = std::find_if(now.written.begin(), now.written.end(), [&key](const auto& e) { return e.first == key; });
            if (it == now.written.end()) return "the save key " + key + " was written in the recording, not in the replay";
            if (it->second != value)
                return "the save key " + key + " ended at " + shown(it->second) + ", in the recording at " + shown(value);
        }
        return "the replay wrote save keys the recording did not";
    }
    if (!within(now.player, then.player, 0.001f))
        return "the player ended at " + shown(now.player) + ", in the recording at " + shown(then.player);
    if (!within(now.car, then.car, 0.001f))
        return "the car ended at " + shown(now.car) + ", in the recording at " + shown(then.car);
    if (checksum != then.checksum) return "the checksum of the whole run differs";
    return "";
}

}  // namespace hb
