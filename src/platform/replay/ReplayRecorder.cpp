/*
 * Turns a live run into replays while it plays. What happens between frames gathers in between_;
 * frameStarts() moves it into frame_, inputDone() adds the intents and what the input changed, and
 * frameDone() adds the check and gives the frame to each start in kept_. A scene load after the
 * first frame opens a further start through restart(), and letGo() drops starts by age, number or
 * size. finish(), lastSeconds() and sinceLoad() each choose one start and close it with the state
 * the run has reached. All starts share one hash_, which runs on across restarts.
 */
#include "platform/replay/ReplayRecorder.h"

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/FullScreenCap.h"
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
#include "platform/ui/SafeArea.h"
#include "platform/ui/TouchControl.h"

namespace hb {
namespace {

// The ad overlay's handler captures nothing and finds the recorder through this pointer, so only
// one recorder can be served at a time.
ReplayRecorder* recording = nullptr;

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine, PreferenceStore& store, std::string options, std::string settings,
                               std::optional<double> keepSeconds, std::size_t mostBytes)
    : engine_(engine), store_(store), options_(std::move(options)), keepSeconds_(keepSeconds), mostBytes_(mostBytes),
      scaleAtEnd_(Time::scale) {
    // The lambda copies settings before the string is moved into head below. Until a caller
    // replaces the function, restarts repeat these first settings.
    settingsNow = [settings] { return settings; };
    Replay head;
    head.build = buildIdentity();
    head.options = options_;
    head.settings = std::move(settings);
    head.save = store.values();
    // This first entry is the run's own start; its restart flag stays false.
    kept_.emplace_back(head);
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

// The observers hold this or reach it through recording, so they are all taken off before the
// members go.
ReplayRecorder::~ReplayRecorder() {
    store_.observeWrites(nullptr);
    AdOverlay::playerActed = nullptr;
    Button::pressObserver = nullptr;
    if (engine_.tap() == this) engine_.setTap(nullptr);
    AdsSystem::lockStep = false;
    recording = nullptr;
}

// Within a frame the event joins that frame; otherwise it waits in between_ for the next one.
void ReplayRecorder::add(ReplayEvent event) {
    if (engine_.inFrame()) frame_.events.push_back(std::move(event));
    else between_.push_back(std::move(event));
}

void ReplayRecorder::pressed(Button& button) {
    // A frame's own code pressing a button is the game's doing, and so is a press inside a load.
    if (finished_ || (engine_.inFrame() && !engine_.inInput()) || engine_.busyBetweenFrames()) return;
    ReplayEvent e;
    // The kind says when the press fell. If advances was 7 at the frame's start, a press in the
    // input while it is still 7 is an InputPress, and one after it has become 8 is a LatePress.
    e.kind = !engine_.inFrame() ? ReplayEvent::Kind::Press
             : AdsSystem::advances != advancesAtStart_ ? ReplayEvent::Kind::LatePress
                                                       : ReplayEvent::Kind::InputPress;
    e.text = button.object().path();
    // Objects can share a path, so the index tells which of them was pressed.
    e.index = indexAmongPath(engine_.scene(), button.object());
    add(std::move(e));
}

void ReplayRecorder::adAction(ReplayEvent::Kind kind) {
    if (finished_) return;
    ReplayEvent e;
    e.kind = kind;
    // For ad actions the index carries no position: 1 means inside a frame, 0 between frames.
    e.index = engine_.inFrame() ? 1 : 0;
    add(std::move(e));
}

void ReplayRecorder::wrote(std::string_view key, const StoreValue& value) {
    if (finished_) return;
    {
        // Each write is hashed, even one that gets no event below, because a replay makes it again
        // as a consequence and hashes it too. Each start has its own set of keys, as its end state
        // covers only what was written since it began.
        std::lock_guard lock(hashLock_);
        hash_.write(key, value);
        for (Kept& k : kept_)
            if (k.written.find(key) == k.written.end()) k.written.emplace(key);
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
    // The load event has to be queued first: restart() takes the size of between_ as its starting
    // point, so the new start leaves out the load that its own head already stands for.
    restart();
}

// No event is added, because playing the frame again causes the load again.
void ReplayRecorder::loadedInFrame() {
    if (!finished_) restart();
}

void ReplayRecorder::restart() {
    ++loads_;
    // Loads before the first frame are the run's start.
    if (firstScene_.empty()) firstScene_ = engine_.scene().name();
    // No new start is opened here. The run's own entry takes the latest load number instead, so
    // after three early loads it carries 3 and sinceLoad() still finds it.
    if (!ranFrame_) {
        if (!kept_.empty() && !kept_.front().restart) kept_.front().load = loads_;
        return;
    }
    Replay head;
    head.build = buildIdentity();
    head.options = options_;
    head.settings = settingsNow();
    head.save = store_.values();
    ReplayRestart r;
    r.firstScene = firstScene_;
    r.scene = engine_.scene().name();
    r.time = Time::time;
    r.frameCount = Time::frameCount;
    const FullScreenCap::Clock ads = FullScreenCap::get().clock();
    r.adsPlayed = ads.played;
    r.adsLastShown = ads.lastShown;
    r.adsLastAskShown = ads.lastAskShown;
    // wrote() may be walking kept_ on another thread, so the new entry is added under the lock.
    // Reading the checksum under the same lock means no write falls between that value and the
    // entry's empty set of keys.
    std::lock_guard lock(hashLock_);
    r.checksum = hash_.value();
    head.restart = std::move(r);
    Kept& k = kept_.emplace_back(head);
    k.restart = true;
    k.load = loads_;
    // With three events waiting, this is 3, and the start's first frame begins with the fourth.
    k.betweenFrom = between_.size();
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
        // The scene and generation are stored even when no walker is found, so a scene without one
        // is not searched again until it changes.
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
    // A walker that is disabled or inactive has no look, just like a missing one.
    if (!walker || !walker->enabled || !o->activeInScene()) return std::nullopt;
    return glm::vec2(walker->yaw(), walker->pitch());
}

void ReplayRecorder::frameStarts(float realDelta) {
    if (finished_) return;
    frame_ = ReplayFrame{};
    frame_.dt = realDelta;
    // Counted before the move, since firstFrameOf() needs to know where the events from between
    // frames end.
    frameBetween_ = between_.size();
    frame_.events = std::move(between_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    between_.clear();
    scaleAtStart_ = Time::scale;
    // If the last frame ended at scale 1 and a tool has since set 0, the frame gets an event with
    // 0. It sits right after the events from between_, a place firstFrameOf() relies on.
    frameScaled_ = Time::scale != scaleAtEnd_;
    if (frameScaled_) {
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::TimeScale;
        e.number = Time::scale;
        frame_.events.push_back(e);
    }
    frame_.screenWidth = Screen::width;
    frame_.screenHeight = Screen::height;
    advancesAtStart_ = AdsSystem::advances;
    lookAtStart_ = walkerLook();
    frameReserved_ = false;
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
    // The banners on screen are the ad networks' doing, outside the game, and the UI makes room for them.
    if (SafeArea::reserved() != reserved_) {
        reserved_ = SafeArea::reserved();
        frameReserved_ = true;
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Reserved;
        e.rects = reserved_;
        frame_.events.push_back(e);
    }
}

// Positions become whole millimetres and rotations steps of 1/16384: 1.2346 m is stored as 1235, a
// component of 0.5 as 8192. The clamps come before the conversion because a float beyond the int
// range has no defined result.
TrackSample ReplayRecorder::sampleNow() {
    const auto pose = [this](std::string_view name) -> std::optional<TrackPose> {
        const SceneObject* o = engine_.scene().findIncludingInactive(name);
        if (!o || !o->activeInScene()) return std::nullopt;
        const glm::vec3 p = o->transform.position() * 1000.0f;
        const glm::quat q = o->transform.rotation();
        TrackPose out;
        out.mm = glm::ivec3(glm::round(glm::clamp(p, glm::vec3(-1e8f), glm::vec3(1e8f))));
        out.rotation = glm::ivec4(glm::round(glm::clamp(glm::vec4(q.x, q.y, q.z, q.w), -1.0f, 1.0f) * 16384.0f));
        return out;
    };
    TrackSample s;
    s.player = pose("Player");
    s.car = pose("Car");
    return s;
}

ReplayFrame ReplayRecorder::firstFrameOf(const Kept& k) const {
    if (!k.restart) return frame_;
    // A restart's first frame holds only what was done after its load, and the time scale it began with.
    ReplayFrame f = frame_;
    const auto at = [&f](std::size_t i) { return f.events.begin() + static_cast<std::ptrdiff_t>(i); };
    // Say four events came from between_, the start begins at 3 and the frame has a scale event.
    // The result is event 3, a scale event, then everything from event 5 on. The min keeps the
    // range from running backwards.
    std::vector<ReplayEvent> events(at(std::min(k.betweenFrom, frameBetween_)), at(frameBetween_));
    ReplayEvent scale;
    scale.kind = ReplayEvent::Kind::TimeScale;
    scale.number = scaleAtStart_;
    events.push_back(scale);
    // Steps over the frame's own scale event, if there is one, because the one added above already
    // holds the same value.
    events.insert(events.end(), at(frameBetween_ + (frameScaled_ ? 1 : 0)), f.events.end());
    // The change that set the current corners may lie before this start, so they are written out
    // unless this frame already has them.
    if (!frameReserved_) {
        ReplayEvent corners;
        corners.kind = ReplayEvent::Kind::Reserved;
        corners.rects = reserved_;
        events.push_back(corners);
    }
    f.events = std::move(events);
    return f;
}

void ReplayRecorder::frameDone() {
    if (finished_) return;
    {
        // Hash and check are taken under one lock, so a write from another thread lands wholly
        // before or after this frame's check.
        std::lock_guard lock(hashLock_);
        hash_.frame(engine_.scene(), Time::scale);
        frame_.check = hash_.check();
    }
    ranFrame_ = true;
    std::optional<TrackSample> sample;
    for (Kept& k : kept_) {
        k.file.frame(k.first ? firstFrameOf(k) : frame_);
        k.first = false;
        // seconds adds up real time, which letGo() and lastSeconds() measure by; trackSeconds adds
        // up game time, which sets the sampling.
        k.seconds += frame_.dt;
        k.trackSeconds += Time::frameTime;
        // The small allowance catches sums that rounding leaves just short of a step. nextSample
        // begins at 0, so a start's first frame is sampled.
        if (k.trackSeconds + 1e-6 >= k.nextSample) {
            // The pose is read at most once a frame and shared; only the time differs from start
            // to start.
            if (!sample) sample = sampleNow();
            TrackSample at = *sample;
            at.timeMs = static_cast<int>(std::lround(k.trackSeconds * 1000.0));
            k.file.sample(at);
            k.nextSample += kTrackStep;
        }
    }
    frame_ = ReplayFrame{};
    scaleAtEnd_ = Time::scale;
    letGo();
    // The list is moved out first, so a callback that queues another does not change the one being
    // walked. By now the frame is in the files, so a callback that asks for a replay gets it too.
    auto due = std::move(atFrameEnd_);
    atFrameEnd_.clear();
    for (auto& f : due) f();
}

void ReplayRecorder::letGo() {
    std::lock_guard lock(hashLock_);
    if (keepSeconds_) {
        // The latest start that covers the stretch; those before it are no longer needed.
        std::size_t from = 0;
        // Starts are in order of age, so seconds falls towards the back. With 60 to keep and
        // starts covering 200, 90 and 20, the one with 90 is chosen and only the first is dropped.
        // If none is old enough, nothing is dropped.
        for (std::size_t i = 0; i < kept_.size(); ++i)
            if (kept_[i].seconds >= *keepSeconds_) from = i;
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(from));
    } else {
        // The run's own replay stays whole; of the restarts only this scene's is needed.
        while (kept_.size() > 2) kept_.erase(kept_.begin() + 1);
    }
    // Summed here rather than through keptBytes(), which would lock the same mutex again. With
    // keepSeconds_ set, the size limit can empty kept_, which is why the methods that return a
    // replay test for that; the next load after that opens a start again.
    const auto total = [this] {
        std::size_t n = 0;
        for (const Kept& k : kept_) n += k.file.bytes();
        return n;
    };
    const std::size_t whole = keepSeconds_ ? 0 : 1;  // the run's own replay, asked for whole, is never let go
    while (kept_.size() > whole && total() > mostBytes_) kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(whole));
}

std::size_t ReplayRecorder::keptBytes() {
    std::lock_guard lock(hashLock_);
    std::size_t n = 0;
    for (const Kept& k : kept_) n += k.file.bytes();
    return n;
}

std::string ReplayRecorder::fileOf(const Kept& kept) {
    std::set<std::string, std::less<>> written;
    std::uint64_t checksum = 0;
    {
        // The keys and checksum are copied out so that the lock is free again before endOf() reads
        // the engine and the store.
        std::lock_guard lock(hashLock_);
        written = kept.written;
        checksum = hash_.value();
    }
    ReplayEnd end = endOf(engine_, store_, written);
    end.checksum = checksum;
    return kept.file.file(end);
}

// With starts covering 200, 90 and 20 seconds, a request for 60 gives the one with 90, and a
// request for 300 falls back to the first.
std::string ReplayRecorder::lastSeconds(double seconds) {
    if (kept_.empty()) return {};
    const Kept* from = &kept_.front();
    for (const Kept& k : kept_)
        if (k.seconds >= seconds) from = &k;
    return fileOf(*from);
}

std::string ReplayRecorder::sinceLoad() {
    // A stay let go for its size leaves an older start last, or none.
    if (kept_.empty() || kept_.back().load != loads_) return {};
    return fileOf(kept_.back());
}

// Once recording has finished, frameDone() returns before it reaches the list, so f runs at once
// instead of waiting forever.
void ReplayRecorder::atFrameEnd(std::function<void()> f) {
    if (engine_.inFrame() && !finished_) atFrameEnd_.push_back(std::move(f));
    else f();
}

std::string ReplayRecorder::finish() {
    if (kept_.empty()) return {};
    // The text is built before kept_ is cleared, as it reads the front entry. The observers stay
    // installed until the destructor, and finished_ makes them do nothing; a second call returns
    // an empty string.
    std::string out = fileOf(kept_.front());
    finished_ = true;
    kept_.clear();
    return out;
}

}  // namespace hb
