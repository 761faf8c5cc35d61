#include "tools/ScenarioRunner.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/FullScreenCap.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "tools/ScenarioCommand.h"
#include "tools/ScenarioLog.h"
#include "tools/ScenarioTokens.h"

namespace hb {
namespace {

class Runner : public scenario::Context {
public:
    Runner(std::string file, Engine& engine, PreferenceStore& store, std::ostream& out, ScenarioFrameStep step)
        : file_(std::move(file)), engine_(engine), store_(store), out_(out), step_(std::move(step)) {
        Log::addSink(&log_);
    }
    ~Runner() override { Log::removeSink(&log_); }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    int run(std::istream& script) {
        std::string text;
        std::vector<scenario::Token> tokens;
        std::string error;
        while (std::getline(script, text)) {
            ++line_;
            if (!scenario::tokenize(text, tokens, error)) {
                fail(error);
                continue;
            }
            if (!tokens.empty()) dispatch(tokens);
        }
        // A script that checked nothing proves nothing: an empty file, or one that only drives the game.
        if (passed_ == 0 && failed_ == 0) fail("the script ran no check");
        out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
        return failed_ == 0 ? 0 : 1;
    }

    /// A script that cannot be read to its end is one failure.
    int unreadable(const std::string& why) {
        fail("cannot read the script (" + why + ")");
        out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
        return 1;
    }

    Engine& engine() override { return engine_; }
    PreferenceStore& store() override { return store_; }
    void fail(const std::string& message) override {
        ++failed_;
        out_ << "FAIL " << file_ << ":" << line_ << ": " << message << "\n";
    }
    void pass() override { ++passed_; }
    SceneObject* object(std::string_view nameOrPath) override {
        if (SceneObject* o = engine_.scene().findPath(nameOrPath)) return o;
        fail("no object '" + std::string(nameOrPath) + "' in the scene '" + engine_.scene().name() + "'");
        return nullptr;
    }
    void runFrame() override {
        if (step_) step_();
        else engine_.frame(frameLength_);
    }
    float frameLength() const override { return frameLength_; }
    void setFrameLength(float seconds) override { frameLength_ = seconds; }
    scenario::ScenarioLog& log() override { return log_; }
    void resetCounters() override {
        log_.clear();
        scenario::runCounterResets(engine_);
    }
    void failUsage() override { fail("usage: " + command_->name + " " + command_->usage); }

private:
    void dispatch(const std::vector<scenario::Token>& tokens) {
        // The longest name wins: "expect log-count" before "expect".
        std::size_t words = 0;
        command_ = nullptr;
        // Quoted words never name a command. For the line expect sprite Door == open, the joined
        // name "expect sprite" is looked up first and leaves three arguments; if it were not
        // registered, "expect" alone would be tried with four.
        if (tokens.size() >= 2 && !tokens[0].quoted && !tokens[1].quoted)
            if ((command_ = scenario::findCommand(tokens[0].text + " " + tokens[1].text))) words = 2;
        if (!command_ && !tokens[0].quoted && (command_ = scenario::findCommand(tokens[0].text))) words = 1;
        if (!command_) {
            fail("unknown command '" + unknownName(tokens) + "'");
            return;
        }
        std::vector<std::string> args;
        for (std::size_t i = words; i < tokens.size(); ++i) args.push_back(tokens[i].text);
        try {
            command_->run(*this, args);
        } catch (const std::exception& e) {
            fail(command_->name + ": " + e.what());
        } catch (...) {
            fail(command_->name + ": unknown error");
        }
    }

    /// The words a reader would take for the command: two when the first starts some two-word command.
    static std::string unknownName(const std::vector<scenario::Token>& tokens) {
        // The trailing space makes the match end at a whole word. With "expect sprite" registered,
        // a mistyped "expect sprit" is reported in full, while "pres Door" gives just "pres",
        // because "press" does not start with "pres ".
        const std::string prefix = tokens[0].text + " ";
        for (const auto& name : scenario::commandNames())
            if (name.starts_with(prefix) && tokens.size() >= 2) return prefix + tokens[1].text;
        return tokens[0].text;
    }

    std::string file_;
    Engine& engine_;
    PreferenceStore& store_;
    std::ostream& out_;
    ScenarioFrameStep step_;
    scenario::ScenarioLog log_;
    const scenario::CommandInfo* command_ = nullptr;
    float frameLength_ = 1.0f / 60.0f;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
};

// The longest shipped script is a few kilobytes.
constexpr std::size_t kMaxScriptBytes = std::size_t(1) << 20;

}  // namespace

int runScenario(const std::filesystem::path& script, Engine& engine, PreferenceStore& store, std::ostream& out) {
    return runScenario(script, engine, store, out, {});
}

int runScenario(const std::filesystem::path& script, Engine& engine, PreferenceStore& store, std::ostream& out,
                ScenarioFrameStep step) {
    Runner runner(script.string(), engine, store, out, std::move(step));
    // Scripts see the ads as the game asks for them; `ads caps on` brings the networks' caps back.
    FullScreenCap::get().setOn(false);
    // Read whole before the first line runs: a folder, a device (/dev/zero never ends) or a file that fails half-way
    // must not pass as the lines read so far.
    const FileText text = readRegularFile(script, kMaxScriptBytes);
    if (text.status != FileText::Status::Read)
        return runner.unreadable(text.status == FileText::Status::Missing ? "there is no such file" : text.reason);
    std::istringstream in(text.text);
    return runner.run(in);
}

}  // namespace hb
