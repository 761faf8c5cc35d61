/*
 * Turns a recorded run into a compact string of bytes and back. The file holds a head, the frame
 * count and frames, the end state, then the sample count and track. Frames and samples are stored
 * as changes from the ones before, so writing and reading must go through them in the same order
 * and from the same defaults. ReplayFileWriter gathers head, frames and track in separate strings
 * and joins them in file(); decodeReplay reads everything in one pass through a Reader, which
 * holds on to the first error until it is asked.
 */
#include "platform/replay/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace hb {
namespace {

constexpr char kMagic[4] = {'H', 'B', 'R', 'P'};
constexpr std::uint8_t kVersion = 2;

// What changed from the frame before, one bit each; run and touch are their own value.
enum : std::uint8_t {
    // These bits are stored in the file, so changing their meaning needs a new format version.
    // Without kDt, kMove, kDrive or kScreen the frame keeps the earlier frame's values; without
    // kLook the look is zero. All eight bits are taken.
    kDt = 1, kMove = 2, kLook = 4, kRun = 8, kDrive = 16, kTouch = 32, kEvents = 64, kScreen = 128,
};

class Writer {
public:
    void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 is written
    // as 0xAC 0x02. Small values, the usual case for differences, take one byte.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    // Zigzag: 0, -1, 1, -2 become 0, 1, 2, 3, so a small difference of either sign stays short.
    // Written as plain two's complement, -1 would take ten bytes.
    void signedVarint(std::int64_t v) { varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    // Lowest byte first, whatever the machine's own byte order.
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void number(float f) { fixed(std::bit_cast<std::uint32_t>(f), 4); }
    void text(std::string_view s) {
        varint(s.size());
        out_.append(s);
    }
    void value(const StoreValue& v) {
        // The kind byte leads because Reader::value() picks how to read the rest from it: 0 for a
        // number, 1 for text.
        if (const int* n = std::get_if<int>(&v)) {
            byte(0);
            signedVarint(*n);
        } else {
            byte(1);
            text(std::get<std::string>(v));
        }
    }
    // Moves the string out, so this must be the last use of a Writer.
    std::string take() { return std::move(out_); }
    std::size_t size() const { return out_.size(); }

private:
    std::string out_;
};

/// Reads from untrusted bytes; the first problem sticks and every later read gives zeros.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t left() const { return in_.size() - at_; }
    std::size_t at() const { return at_; }
    void fail(const std::string& why) {
        // Once a read has failed, later complaints may merely follow from it, so the first message
        // and its position are kept.
        if (ok()) error_ = why + " at byte " + std::to_string(at_);
    }
    std::uint8_t byte() {
        if (!ok()) return 0;
        if (at_ >= in_.size()) {
            fail("the file ends early");
            return 0;
        }
        return static_cast<std::uint8_t>(in_[at_++]);
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Shifts run from 0 to 63, ten bytes at most; an eleventh byte would be shifted past the
        // width of the number.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            if (!ok()) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        fail("a number runs on too long");
        return 0;
    }
    std::int64_t signedVarint() {
        const std::uint64_t v = varint();
        // Undoes the zigzag: 3 gives 1 ^ -1, which is -2. After an error varint() gives 0, and so
        // does this.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    /// A count of things each at least `smallest` bytes long: never more than the bytes left could hold.
    std::size_t count(std::size_t smallest) {
        const std::uint64_t n = varint();
        // Divides what is left instead of multiplying `n`, which could overflow. With 30 bytes
        // left and things of at least 3 bytes, 10 passes and 11 fails. decodeReplay reserves
        // memory by such counts, so a damaged one must be stopped here.
        if (ok() && n > left() / smallest)
            fail("the file ends early: a count of " + std::to_string(n) + " is more than the file holds");
        return ok() ? static_cast<std::size_t>(n) : 0;
    }
    std::uint64_t fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return v;
    }
    float number() {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(fixed(4)));
        if (ok() && !std::isfinite(f)) fail("a number that is not finite");
        return ok() ? f : 0.0f;
    }
    /// A zigzag delta added to `base`, which must stay within `limit` either side of 0.
    int step(int base, std::int64_t limit, const char* what) {
        // The widest lawful jump is from -limit to limit, hence twice the limit: for 16384 a delta
        // of 32768 can still be right. The sum is then checked by itself, since 16000 + 1000 has a
        // fair delta but ends out of range. On failure the result is `base`.
        const std::int64_t delta = signedVarint();
        // The delta is checked before it is added: a huge one would overflow the sum.
        if (ok() && (delta < -2 * limit || delta > 2 * limit)) fail(std::string(what) + " beyond reason");
        if (!ok()) return base;
        const std::int64_t v = static_cast<std::int64_t>(base) + delta;
        if (v < -limit || v > limit) fail(std::string(what) + " beyond reason");
        return ok() ? static_cast<int>(v) : base;
    }
    double wide() {
        const double d = std::bit_cast<double>(fixed(8));
        if (ok() && !std::isfinite(d)) fail("a number that is not finite");
        return ok() ? d : 0.0;
    }
    std::string text() {
        // count(1) has made sure that `n` bytes are there, so substr takes exactly that many and
        // at_ cannot pass the end.
        const std::size_t n = count(1);
        if (!ok()) return {};
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    StoreValue value() {
        switch (byte()) {
            case 0: {
                const std::int64_t n = signedVarint();
                // Checked while still 64 bits wide, since the cast to int below would change a
                // larger number without a word.
                if (ok() && (n < INT32_MIN || n > INT32_MAX)) fail("a saved number beyond 32 bits");
                return static_cast<int>(ok() ? n : 0);
            }
            case 1: return text();
            default: fail("a saved value of an unknown kind"); return 0;
        }
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    std::string error_;
};

/// Bit for bit: -0 and 0 are two intents to a replay that must repeat a run exactly.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Writes the kind and then just the fields that kind uses. Nothing in the bytes names the fields,
// so readEvent must take the same ones in the same order; Starts is its kind byte alone.
void writeEvent(Writer& w, const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    w.byte(static_cast<std::uint8_t>(e.kind));
    switch (e.kind) {
        case K::Load: w.text(e.text); break;
        case K::Write:
            w.text(e.text);
            w.value(e.value);
            break;
        case K::TimeScale: w.number(e.number); break;
        case K::Press:
        case K::InputPress:
        case K::LatePress:
            w.text(e.text);
            w.varint(static_cast<std::uint64_t>(e.index));
            break;
        case K::AdClose:
        case K::AdClick: w.byte(e.index ? 1 : 0); break;
        case K::Look:
            w.number(e.look.x);
            w.number(e.look.y);
            break;
        case K::Reserved:
            w.varint(e.rects.size());
            for (const glm::vec4& r : e.rects)
                for (int i = 0; i < 4; ++i) w.number(r[i]);
            break;
        case K::Starts: break;
    }
}

ReplayEvent readEvent(Reader& r) {
    using K = ReplayEvent::Kind;
    ReplayEvent e;
    const std::uint8_t kind = r.byte();
    // Checked before the cast, with the first and last kinds as bounds: a kind added after
    // Reserved must move the upper one. After an earlier error byte() gives 0, which also ends up
    // here, and fail() keeps the earlier message.
    if (kind < static_cast<std::uint8_t>(K::Load) || kind > static_cast<std::uint8_t>(K::Reserved)) {
        r.fail("an event of an unknown kind");
        return e;
    }
    e.kind = static_cast<K>(kind);
    switch (e.kind) {
        case K::Load: e.text = r.text(); break;
        case K::Write:
            e.text = r.text();
            e.value = r.value();
            break;
        case K::TimeScale:
            e.number = r.number();
            if (r.ok() && e.number < 0.0f) r.fail("a negative time scale");
            break;
        case K::AdClose:
        case K::AdClick:
            e.index = r.byte();
            if (r.ok() && e.index > 1) r.fail("an ad action that is neither between frames nor in one");
            break;
        case K::Press:
        case K::InputPress:
        case K::LatePress: {
            e.text = r.text();
            const std::uint64_t index = r.varint();
            // The bound also makes the cast to int below lossless.
            if (r.ok() && index > 1000000) r.fail("a button index beyond reason");
            e.index = static_cast<int>(index);
            break;
        }
        case K::Look:
            e.look.x = r.number();
            e.look.y = r.number();
            break;
        case K::Reserved: {
            // Four numbers of 4 bytes each make a rectangle.
            const std::size_t n = r.count(16);
            for (std::size_t i = 0; i < n && r.ok(); ++i) {
                glm::vec4 rect;
                for (int k = 0; k < 4; ++k) rect[k] = r.number();
                e.rects.push_back(rect);
            }
            break;
        }
        case K::Starts: break;
    }
    return e;
}

void writeSave(Writer& w, const std::vector<std::pair<std::string, StoreValue>>& save) {
    w.varint(save.size());
    for (const auto& [key, value] : save) {
        w.text(key);
        w.value(value);
    }
}

std::vector<std::pair<std::string, StoreValue>> readSave(Reader& r) {
    std::vector<std::pair<std::string, StoreValue>> save;
    // The shortest entry is 3 bytes: an empty key's length, the value's kind, and a one-byte
    // number or text length.
    const std::size_t n = r.count(3);
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        // Key and value are read in statements of their own because C++ does not fix the order in
        // which a call's arguments are evaluated.
        std::string key = r.text();
        StoreValue value = r.value();
        save.emplace_back(std::move(key), std::move(value));
    }
    return save;
}

void writePoint(Writer& w, const std::optional<glm::vec3>& p) {
    w.byte(p ? 1 : 0);
    if (!p) return;
    w.number(p->x);
    w.number(p->y);
    w.number(p->z);
}

std::optional<glm::vec3> readPoint(Reader& r) {
    const std::uint8_t has = r.byte();
    if (has > 1) r.fail("a position flag that is neither 0 nor 1");
    // A flag of 0 is a run without this position and no error; no numbers follow it.
    if (has != 1 || !r.ok()) return std::nullopt;
    glm::vec3 p;
    p.x = r.number();
    p.y = r.number();
    p.z = r.number();
    return p;
}


// Encodes `f` against `before`. The flags are worked out first because their byte leads the frame;
// the marked groups then follow in the order decodeReplay reads them. A frame with no changes,
// look or events takes 3 bytes: the flags and the check.
void writeFrame(Writer& w, const ReplayFrame& f, const ReplayFrame& before) {
    std::uint8_t flags = 0;
    if (!same(f.dt, before.dt)) flags |= kDt;
    if (!same(f.walk.move.x, before.walk.move.x) || !same(f.walk.move.y, before.walk.move.y)) flags |= kMove;
    // Compared with zero and not with the earlier frame, because decodeReplay clears the look at
    // each frame. A look that stays the same but is not zero is therefore written every time.
    if (!same(f.walk.look.x, 0.0f) || !same(f.walk.look.y, 0.0f)) flags |= kLook;
    if (f.walk.run) flags |= kRun;
    if (!same(f.drive.throttle, before.drive.throttle) || !same(f.drive.brake, before.drive.brake) ||
        !same(f.drive.steer, before.drive.steer))
        flags |= kDrive;
    if (f.touch) flags |= kTouch;
    if (!f.events.empty()) flags |= kEvents;
    if (f.screenWidth != before.screenWidth || f.screenHeight != before.screenHeight) flags |= kScreen;
    w.byte(flags);
    if (flags & kDt) w.number(f.dt);
    if (flags & kMove) {
        w.number(f.walk.move.x);
        w.number(f.walk.move.y);
    }
    if (flags & kLook) {
        w.number(f.walk.look.x);
        w.number(f.walk.look.y);
    }
    if (flags & kDrive) {
        w.number(f.drive.throttle);
        w.number(f.drive.brake);
        w.number(f.drive.steer);
    }
    if (flags & kScreen) {
        w.varint(static_cast<std::uint64_t>(f.screenWidth));
        w.varint(static_cast<std::uint64_t>(f.screenHeight));
    }
    if (flags & kEvents) {
        w.varint(f.events.size());
        for (const ReplayEvent& e : f.events) writeEvent(w, e);
    }
    w.fixed(f.check, 2);
}

// Stores each number as its difference from `before`, then makes `p` the new `before`. Going from
// 1500 to 1520 mm is +20, zigzagged to 40, one byte. The subtraction is done in 64 bits because
// two far-apart ints could overflow 32.
void writePose(Writer& w, const TrackPose& p, TrackPose& before) {
    for (int i = 0; i < 3; ++i) w.signedVarint(static_cast<std::int64_t>(p.mm[i]) - before.mm[i]);
    for (int i = 0; i < 4; ++i) w.signedVarint(static_cast<std::int64_t>(p.rotation[i]) - before.rotation[i]);
    before = p;
}

constexpr std::int64_t kMostMm = 100'000'000;  // 100 km from the origin
// The components of a unit quaternion lie between -1 and 1, so in 1/16384 none goes beyond this
// either way.
constexpr std::int64_t kUnitRotation = 16384;

// Adds the stored differences to `before` and moves it on, as writePose does; the caller must pass
// the same `before` for each pose of one object.
TrackPose readPose(Reader& r, TrackPose& before) {
    TrackPose p;
    for (int i = 0; i < 3; ++i) p.mm[i] = r.step(before.mm[i], kMostMm, "a track position");
    for (int i = 0; i < 4; ++i) p.rotation[i] = r.step(before.rotation[i], kUnitRotation, "a track rotation");
    if (r.ok()) before = p;
    return p;
}

enum : std::uint8_t { kTrackPlayer = 1, kTrackCar = 2 };

}  // namespace

ReplayEvent::When ReplayEvent::when() const {
    switch (kind) {
        case Kind::InputPress: return When::Input;
        case Kind::AdClose:
        // The two ad events can happen in either place, and their index tells which: 1 is in the
        // frame's input, 0 between frames.
        case Kind::AdClick: return index ? When::Input : When::Between;
        case Kind::LatePress:
        case Kind::Look:
        case Kind::Reserved: return When::InputEnd;
        default: return When::Between;
    }
}

// Builds the head once, always in the current format. Its fields must stay in the order
// decodeReplay reads them.
ReplayFileWriter::ReplayFileWriter(const Replay& head) {
    Writer w;
    for (char c : kMagic) w.byte(static_cast<std::uint8_t>(c));
    w.byte(kVersion);
    w.text(head.build);
    w.text(head.options);
    w.text(head.settings);
    writeSave(w, head.save);
    w.byte(head.restart ? 1 : 0);
    if (const auto& r = head.restart) {
        w.text(r->firstScene);
        w.text(r->scene);
        // The clocks are stored by their bits, so a restart takes them up exactly, with no
        // rounding.
        w.fixed(std::bit_cast<std::uint64_t>(r->time), 8);
        w.varint(static_cast<std::uint64_t>(r->frameCount));
        w.fixed(r->checksum, 8);
        w.fixed(std::bit_cast<std::uint64_t>(r->adsPlayed), 8);
        w.fixed(std::bit_cast<std::uint64_t>(r->adsLastShown), 8);
        w.byte(r->adsLastAskShown ? 1 : 0);
    }
    head_ = w.take();
}

// Encodes against before_ first and replaces it afterwards; the other way round each frame would
// look unchanged. before_ starts as a default ReplayFrame, just as `before` does in decodeReplay.
void ReplayFileWriter::frame(const ReplayFrame& f) {
    Writer w;
    writeFrame(w, f, before_);
    frameBytes_ += w.take();
    before_ = f;
    ++frames_;
}

// Samples must come in time order: decodeReplay refuses a track whose time goes backwards. Equal
// times are accepted.
void ReplayFileWriter::sample(const TrackSample& s) {
    Writer w;
    w.signedVarint(static_cast<std::int64_t>(s.timeMs) - timeBefore_);
    timeBefore_ = s.timeMs;
    w.byte((s.player ? kTrackPlayer : 0) | (s.car ? kTrackCar : 0));
    // Player and car each have a chain of their own. While the player is absent playerBefore_
    // stays put, so his next pose is a difference from the last one written, however many samples
    // ago that was.
    if (s.player) writePose(w, *s.player, playerBefore_);
    if (s.car) writePose(w, *s.car, carBefore_);
    trackBytes_ += w.take();
    ++samples_;
}

// Joins what has been gathered without changing it, so a recording can be written out, carried on
// and written out again. The frame and sample counts are put in here because they are not known
// when the head is made.
std::string ReplayFileWriter::file(const ReplayEnd& end) const {
    Writer w;
    w.varint(frames_);
    std::string out = head_ + w.take() + frameBytes_;
    Writer tail;
    tail.text(end.scene);
    writeSave(tail, end.written);
    writePoint(tail, end.player);
    writePoint(tail, end.car);
    tail.fixed(end.checksum, 8);
    tail.varint(samples_);
    return out + tail.take() + trackBytes_;
}

// Goes through ReplayFileWriter, so a replay held whole and one recorded frame by frame come out
// in the same bytes.
std::string encodeReplay(const Replay& replay) {
    ReplayFileWriter w(replay);
    for (const ReplayFrame& f : replay.frames) w.frame(f);
    for (const TrackSample& s : replay.track) w.sample(s);
    return w.file(replay.end);
}

std::optional<Replay> decodeReplay(std::string_view bytes, std::string& error) {
    // The size is tested first, so memcmp never reads past a shorter input.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay of this game (it does not begin with HBRP)";
        return std::nullopt;
    }
    Reader r(bytes.substr(sizeof kMagic));
    // Format 1 is format 2 without restarts and tracks.
    const std::uint8_t version = r.byte();
    // ok() is asked first so that a file ending right after the magic is reported as ending early,
    // and not as being of format 0.
    if (r.ok() && version != kVersion && version != 1) {
        error = "replay format " + std::to_string(version) + ", this game reads formats 1 and " +
                std::to_string(kVersion);
        return std::nullopt;
    }
    Replay replay;
    replay.build = r.text();
    replay.options = r.text();
    replay.settings = r.text();
    replay.save = readSave(r);
    if (version >= 2) {
        const std::uint8_t restarts = r.byte();
        if (restarts > 1) r.fail("a start that is neither the run's nor a restart");
        if (restarts == 1 && r.ok()) {
            ReplayRestart restart;
            restart.firstScene = r.text();
            restart.scene = r.text();
            restart.time = r.wide();
            if (r.ok() && restart.time < 0.0) r.fail("a negative game time");
            const std::uint64_t frameCount = r.varint();
            // 2^40 is far below the largest 64-bit signed number, so the cast below keeps the
            // value.
            if (r.ok() && frameCount > (std::uint64_t{1} << 40)) r.fail("a frame count beyond reason");
            restart.frameCount = static_cast<std::int64_t>(frameCount);
            restart.checksum = r.fixed(8);
            restart.adsPlayed = r.wide();
            restart.adsLastShown = r.wide();
            if (r.ok() && (restart.adsPlayed < 0.0 || restart.adsLastShown < -1.0))
                r.fail("an ad clock before the run began");
            const std::uint8_t askShown = r.byte();
            if (askShown > 1) r.fail("an ad flag that is neither 0 nor 1");
            restart.adsLastAskShown = askShown == 1;
            replay.restart = std::move(restart);
        }
    }
    // A frame takes at least its flags and its check.
    const std::size_t frames = r.count(3);
    replay.frames.reserve(frames);
    ReplayFrame before;
    for (std::size_t i = 0; i < frames && r.ok(); ++i) {
        // Starts as a copy of the earlier frame, so the groups without a flag keep their values.
        // Events belong to one frame and must not be carried along.
        ReplayFrame f = before;
        f.events.clear();
        const std::uint8_t flags = r.byte();
        if (flags & kDt) {
            f.dt = r.number();
            if (r.ok() && f.dt < 0.0f) r.fail("a negative frame length");
        }
        if (flags & kMove) {
            f.walk.move.x = r.number();
            f.walk.move.y = r.number();
        }
        f.walk.look = glm::vec2(0.0f);
        if (flags & kLook) {
            f.walk.look.x = r.number();
            f.walk.look.y = r.number();
        }
        f.walk.run = (flags & kRun) != 0;
        if (flags & kDrive) {
            f.drive.throttle = r.number();
            f.drive.brake = r.number();
            f.drive.steer = r.number();
        }
        f.touch = (flags & kTouch) != 0;
        if (flags & kScreen) {
            const std::uint64_t w = r.varint(), h = r.varint();
            // Bounded before the casts to int, which a 64-bit number might not survive.
            if (r.ok() && (w > 65536 || h > 65536)) r.fail("a screen size beyond reason");
            f.screenWidth = static_cast<int>(w);
            f.screenHeight = static_cast<int>(h);
        }
        if (flags & kEvents) {
            const std::size_t n = r.count(1);
            for (std::size_t k = 0; k < n && r.ok(); ++k) f.events.push_back(readEvent(r));
        }
        f.check = static_cast<std::uint16_t>(r.fixed(2));
        // Looked at inside the loop so the message can say which frame was bad, counting from 1.
        if (!r.ok()) {
            error = r.error() + " (in frame " + std::to_string(i + 1) + " of " + std::to_string(frames) + ")";
            return std::nullopt;
        }
        replay.frames.push_back(f);
        // Moved from only after push_back has copied it; the next frame is decoded on top of it.
        before = std::move(f);
    }
    replay.end.scene = r.text();
    replay.end.written = readSave(r);
    replay.end.player = readPoint(r);
    replay.end.car = readPoint(r);
    replay.end.checksum = r.fixed(8);
    if (version >= 2) {
        // A sample takes at least its time and its flags.
        const std::size_t samples = r.count(2);
        replay.track.reserve(samples);
        // Time 0 and default poses are also where ReplayFileWriter begins. Different starting
        // values on one side would shift the whole track.
        int time = 0;
        TrackPose player, car;
        for (std::size_t i = 0; i < samples && r.ok(); ++i) {
            TrackSample sample;
            // Keeps the running time within an int: 100 and a stored +50 give 150. A negative
            // difference passes step() and is refused on the next line.
            const int next = r.step(time, INT32_MAX, "a track time");
            if (r.ok() && next < time) r.fail("a track time going backwards");
            time = next;
            sample.timeMs = time;
            const std::uint8_t which = r.byte();
            // Leaves 0 to 3 as valid. 0 is a sample with neither player nor car, at which a ghost
            // hides both.
            if (which & ~(kTrackPlayer | kTrackCar)) r.fail("a track sample of an unknown kind");
            if (which & kTrackPlayer) sample.player = readPose(r, player);
            if (which & kTrackCar) sample.car = readPose(r, car);
            replay.track.push_back(sample);
        }
    }
    // Both formats should be used up by now, format 1 right after the end state, so any byte still
    // left means these are not the bytes of one whole replay.
    if (r.ok() && r.left() > 0) r.fail(std::to_string(r.left()) + " bytes more than a replay holds");
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return replay;
}

}  // namespace hb
