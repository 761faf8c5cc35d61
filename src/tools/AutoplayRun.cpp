#include "tools/AutoplayRun.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/GameHost.h"
#include "platform/app/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "tools/Autopilot.h"
#include "tools/Campaign.h"

namespace hb {
namespace {

constexpr const char* kLevels[] = {"Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th",
                                   "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};
constexpr float kFrame = 1.0f / 60.0f;
// A demo lingers on the level-won panel before the next level.
constexpr float kShowWin = 3.0f;

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

/// The levels of one run, in order, and what came of each.
class LevelQueue {
public:
    LevelQueue(Engine& engine, Autopilot& pilot, const AutoplayOptions& options, std::ostream& out)
        : engine_(engine), pilot_(pilot), options_(options), out_(out), next_(options.level == 0 ? 1 : options.level),
          last_(options.level == 0 ? 8 : options.level) {}

    /// Loads the next level fresh; false when there is none left or it would not load.
    bool loadNext() {
        if (next_ > last_) return false;
        current_ = next_++;
        // A catch or a pause leaves the clock stopped; a fresh level starts it, as the game's own loads do.
        Time::scale = 1.0f;
        if (engine_.loadNow(kLevels[current_ - 1]) && pilot_.playing()) return true;
        report(false, "the level would not load or has no level manager (see the log)");
        return loadNext();
    }
    /// After a frame: gives up a level past its time, reports a decided one. True once the level is decided.
    bool decided() {
        if (pilot_.outcome() == Autopilot::Outcome::Playing) {
            if (pilot_.gameTime() > options_.gameTimeLimit)
                pilot_.giveUp("not won within " + seconds(options_.gameTimeLimit) + " s of game time");
            else if (++framesThisLevel_ > static_cast<long>(options_.gameTimeLimit / kFrame) * 2)
                pilot_.giveUp("game time stood still (time scale " + seconds(Time::scale) + ")");
            else
                return false;
        }
        if (!reported_) report(pilot_.outcome() == Autopilot::Outcome::Won, pilot_.reason());
        return true;
    }
    /// Ready for the next level.
    void clear() {
        reported_ = false;
        framesThisLevel_ = 0;
    }
    bool allWon() const { return failures_ == 0 && current_ == last_; }
    int current() const { return current_; }

private:
    void report(bool won, const std::string& why) {
        reported_ = true;
        if (won) {
            out_ << "autoplay: level " << current_ << " won in " << seconds(pilot_.gameTime()) << " s of game time";
            if (pilot_.countdownLeft() >= 0.0)
                out_ << ", " << seconds(pilot_.countdownLeft()) << " s of the countdown left";
            out_ << "\n";
        } else {
            ++failures_;
            out_ << "autoplay: level " << current_ << " failed: " << why << "\n";
        }
        out_.flush();
    }

    Engine& engine_;
    Autopilot& pilot_;
    const AutoplayOptions& options_;
    std::ostream& out_;
    int next_, last_;
    int current_ = 0;
    int failures_ = 0;
    bool reported_ = false;
    long framesThisLevel_ = 0;
};

int runHeadless(Engine& engine, LevelQueue& queue) {
    while (queue.loadNext()) {
        while (!queue.decided()) engine.frame(kFrame);
        queue.clear();
    }
    return queue.allWon() ? 0 : 1;
}

int runInWindow(Engine& engine, LevelQueue& queue, const AutoplayOptions& options) {
    if (!queue.loadNext()) return 1;
    WindowOptions window = options.window;
    bool finished = false;
    long decidedAt = -1;
    window.afterFrame = [&](long frame) {
        if (finished || !queue.decided()) return;
        // Counted in frames: a catch stops game time.
        if (decidedAt < 0) decidedAt = frame;
        if (frame - decidedAt < static_cast<long>(kShowWin / kFrame)) return;
        decidedAt = -1;
        queue.clear();
        if (!queue.loadNext()) {
            finished = true;
            engine.requestQuit();
        }
    };
    const int code = runWindowLoop(engine, window);
    if (code != 0 || !finished) return code;
    return queue.allWon() ? 0 : 1;
}

int runCampaign(Engine& engine, Autopilot& pilot, const AutoplayOptions& options, std::ostream& out) {
    Campaign& campaign = engine.addSystem(std::make_unique<Campaign>(pilot, out));
    if (!engine.loadNow("Main Menu")) {
        out << "campaign: FAILED: the main menu would not load (see the log)\n";
        return 1;
    }
    if (options.headless) {
        while (!campaign.finished()) engine.frame(kFrame);
        return campaign.passed() ? 0 : 1;
    }
    WindowOptions window = options.window;
    long finishedAt = -1, frames = 0;
    // The finale lingers on screen a while; its last frame is the screenshot's.
    window.lastFrameWhen = [&] {
        ++frames;
        if (!campaign.finished()) return false;
        if (finishedAt < 0) finishedAt = frames;
        return frames - finishedAt >= static_cast<long>(kShowWin / kFrame);
    };
    const int code = runWindowLoop(engine, window);
    if (code != 0 || !campaign.finished()) return code;
    return campaign.passed() ? 0 : 1;
}

}  // namespace

int runAutoplay(GameHost& host, const AutoplayOptions& options, std::ostream& out) {
    Engine& engine = host.engine();
    // After the input system: the autopilot's intents are the last word in each frame.
    Autopilot& pilot = engine.addSystem(std::make_unique<Autopilot>());
    if (options.campaign) return runCampaign(engine, pilot, options, out);
    LevelQueue queue(engine, pilot, options, out);
    return options.headless ? runHeadless(engine, queue) : runInWindow(engine, queue, options);
}

}  // namespace hb
