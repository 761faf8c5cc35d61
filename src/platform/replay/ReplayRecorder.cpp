#include "platform/replay/ReplayRecorder.h"

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSystem.h"
#include "platform/character/FirstPersonWalker.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/replay/ReplayScene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchControl.h"

namespace hb {
namespace {

ReplayRecorder* recording = nullptr;

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine, PreferenceStore& store, std::string options, std::string settings)
    : engine_(engine), store_(store), scaleAtEnd_(Time::scale) {
    replay_.build = buildIdentity();
    replay_.options = std::move(options);
    replay_.settings = std::move(settings);
    replay_.save = store.values();
    recording = this;
    AdsSystem::lockStep = true;
    engine_.setTap(this);
    Button::pressObserver = [this](Button& b) { pressed(b); };
    AdOverlay::playerActed = [](AdOverlay::PlayerAction a) {
        if (recording)
            recording->adAction(a == AdOverlay::PlayerAction::Close ? ReplayEvent::Kind::AdClose
                                                                    : ReplayEvent::Kind::AdClick);
    };
    store_.observeWrites([this](std::string_view key, const StoreValue& value) { wrote(key, value); });
}

ReplayRecorder::~ReplayRecorder() {
    store_.observeWrites(nullptr);
    AdOverlay::playerActed = nullptr;
    Button::pressObserver = nullptr;
    if (engine_.tap() == this) engine_.setTap(nullptr);
    AdsSystem::lockStep = false;
    recording = nullptr;
}

void ReplayRecorder::add(ReplayEvent event) {
    if (engine_.inFrame()) frame_.events.push_back(std::move(event));
    else between_.push_back(std::move(event));
}

void ReplayRecorder::pressed(Button& button) {
    // A frame's own code pressing a button is the game's doing, and so is a press inside a load.
    if (finished_ || (engine_.inFrame() && !engine_.inInput()) || engine_.busyBetweenFrames()) return;
    ReplayEvent e;
    e.kind = !engine_.inFrame() ? ReplayEvent::Kind::Press
             : AdsSystem::advances != advancesAtStart_ ? ReplayEvent::Kind::LatePress
                                                       : ReplayEvent::Kind::InputPress;
    e.text = button.object().path();
    e.index = indexAmongPath(engine_.scene(), button.object());
    add(std::move(e));
}

void ReplayRecorder::adAction(ReplayEvent::Kind kind) {
    if (finished_) return;
    ReplayEvent e;
    e.kind = kind;
    e.index = engine_.inFrame() ? 1 : 0;
    add(std::move(e));
}

void ReplayRecorder::wrote(std::string_view key, const StoreValue& value) {
    if (finished_) return;
    {
        std::lock_guard lock(hashLock_);
        hash_.write(key, value);
        if (written_.find(key) == written_.end()) written_.emplace(key);
    }
    // What a tool writes between frames is done again; what a press or a load writes follows from them.
    if (engine_.inFrame() || engine_.busyBetweenFrames() || Button::pressing()) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Write;
    e.text = std::string(key);
    e.value = value;
    between_.push_back(std::move(e));
}

void ReplayRecorder::loadedBetweenFrames(int buildIndex) {
    if (finished_) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Load;
    e.text = engine_.scenes().buildList()[static_cast<std::size_t>(buildIndex)].name;
    between_.push_back(std::move(e));
}

void ReplayRecorder::startsRanBetweenFrames() {
    if (finished_) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Starts;
    between_.push_back(std::move(e));
}

std::optional<glm::vec2> ReplayRecorder::walkerLook() {
    // Looked for again only when the scene's objects or components changed: a search each frame costs more than
    // the rest of the recording.
    const Scene& scene = engine_.scene();
    if (&scene != walkerScene_ || scene.generation() != walkerGeneration_) {
        walkerScene_ = &scene;
        walkerGeneration_ = scene.generation();
        walker_ = ObjectRef();
        for (const auto& o : scene.objects())
            if (!o->destroyed() && o->component<FirstPersonWalker>()) {
                walker_ = o.get();
                break;
            }
    }
    SceneObject* o = walker_.get();
    const auto* walker = o ? o->component<FirstPersonWalker>() : nullptr;
    if (!walker || !walker->enabled || !o->activeInScene()) return std::nullopt;
    return glm::vec2(walker->yaw(), walker->pitch());
}

void ReplayRecorder::frameStarts(float realDelta) {
    if (finished_) return;
    frame_ = ReplayFrame{};
    frame_.dt = realDelta;
    frame_.events = std::move(between_);
    between_.clear();
    if (Time::scale != scaleAtEnd_) {
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::TimeScale;
        e.number = Time::scale;
        frame_.events.push_back(e);
    }
    frame_.screenWidth = Screen::width;
    frame_.screenHeight = Screen::height;
    advancesAtStart_ = AdsSystem::advances;
    lookAtStart_ = walkerLook();
}

void ReplayRecorder::inputDone() {
    if (finished_) return;
    frame_.walk = Intents::walk();
    frame_.drive = Intents::drive();
    frame_.touch = TouchControl::inUse;
    // Only a tool turns the walker in the input (the player turns him through the look intent).
    if (const auto look = walkerLook(); look && look != lookAtStart_) {
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Look;
        e.look = *look;
        frame_.events.push_back(e);
    }
}

void ReplayRecorder::frameDone() {
    if (finished_) return;
    {
        std::lock_guard lock(hashLock_);
        hash_.frame(engine_.scene(), Time::scale);
        frame_.check = hash_.check();
    }
    replay_.frames.push_back(std::move(frame_));
    frame_ = ReplayFrame{};
    scaleAtEnd_ = Time::scale;
}

Replay ReplayRecorder::snapshot() {
    Replay out = replay_;
    std::set<std::string, std::less<>> written;
    std::uint64_t checksum = 0;
    {
        std::lock_guard lock(hashLock_);
        written = written_;
        checksum = hash_.value();
    }
    out.end = endOf(engine_, store_, written);
    out.end.checksum = checksum;
    return out;
}

Replay ReplayRecorder::finish() {
    Replay out = snapshot();
    finished_ = true;
    replay_ = {};
    return out;
}

}  // namespace hb
