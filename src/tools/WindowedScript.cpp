#include "tools/WindowedScript.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/app/WindowLoop.h"
#include "tools/ScenarioRunner.h"

namespace hb {
namespace {

/// Whose turn it is: the script's, between frames, or the window's, for one frame.
class Turns {
public:
    /// Script side: hands over for one frame and waits for the turn to come back.
    void frame() {
        std::unique_lock lock(mutex_);
        scriptsTurn_ = false;
        changed_.notify_all();
        changed_.wait(lock, [&] { return scriptsTurn_; });
        if (windowGone_) throw std::runtime_error("the window closed before the script ended");
    }
    /// Script side, first and last.
    void waitForStart() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return scriptsTurn_; });
    }
    void finish() {
        std::lock_guard lock(mutex_);
        finished_ = true;
        scriptsTurn_ = false;
        changed_.notify_all();
    }
    /// Window side, before each frame: lets the script run to its next frame; true once the script is done.
    bool scriptDone() {
        std::unique_lock lock(mutex_);
        if (finished_) return true;
        scriptsTurn_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !scriptsTurn_; });
        return finished_;
    }
    /// Window side, after the loop: a script still waiting for a frame gets none.
    void windowGone() {
        std::lock_guard lock(mutex_);
        windowGone_ = true;
        scriptsTurn_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool scriptsTurn_ = false;
    bool finished_ = false;
    bool windowGone_ = false;
};

}  // namespace

int runScriptInWindow(const std::filesystem::path& script, Engine& engine, PreferenceStore& store, std::ostream& out,
                      WindowOptions window) {
    Turns turns;
    int result = 1;
    std::thread runner([&] {
        turns.waitForStart();
        result = runScenario(script, engine, store, out, [&] { turns.frame(); });
        turns.finish();
    });
    window.frames = 0;
    window.lastFrameWhen = [&] { return turns.scriptDone(); };
    const int windowResult = runWindowLoop(engine, window);
    turns.windowGone();
    runner.join();
    return windowResult != 0 ? windowResult : result;
}

}  // namespace hb
