#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {
class Engine;
class SceneObject;
}

namespace hb::scenario {

/// What a command sees while a script runs. Commands report through it; they never throw for a script's mistakes.
class Context {
public:
    virtual ~Context() = default;
    virtual Engine& engine() = 0;
    /// Records a failed expectation or a bad command: "FAIL FILE:LINE: message".
    virtual void fail(const std::string& message) = 0;
    /// Records a passed expectation.
    virtual void pass() = 0;
    /// An object by name or path ("PausePanel/MainButton", "2/#0"), active or not; fails the line and returns nullptr
    /// when there is none.
    virtual SceneObject* object(std::string_view nameOrPath) = 0;
    /// Runs one frame of the current frame length (see `dt`).
    virtual void runFrame() = 0;
};

/// A command: its words after the command name, already unquoted.
using Command = std::function<void(Context&, const std::vector<std::string>& args)>;

/// Adds a command; `name` may be two words ("expect sprite"). Subsystems add theirs from their own files.
bool registerCommand(std::string name, std::string usage, Command command);

/// Compares two numbers with "==", "!=", "<", "<=", ">", ">="; an unknown operator is false and sets `bad`.
bool compareNumbers(double found, std::string_view op, double expected, bool& bad);

}  // namespace hb::scenario

/// In a subsystem's command file: `HB_SCENARIO_COMMAND("expect sprite", "OBJECT == SPRITE", [](auto& c, auto& a) {...});`
#define HB_SCENARIO_CONCAT2(a, b) a##b
#define HB_SCENARIO_CONCAT(a, b) HB_SCENARIO_CONCAT2(a, b)
#define HB_SCENARIO_COMMAND(name, usage, ...)                                                        \
    [[maybe_unused]] static const bool HB_SCENARIO_CONCAT(hbScenarioCommand, __LINE__) =           \
        ::hb::scenario::registerCommand(name, usage, __VA_ARGS__)
