#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace hb {
class Engine;
class PreferenceStore;
class SceneObject;
}

namespace hb::scenario {

class ScenarioLog;

/// What a command sees while a script runs. Commands report through it; they never throw for a script's mistakes
/// (the runner still catches anything thrown and fails the line with it).
class Context {
public:
    virtual ~Context() = default;
    virtual Engine& engine() = 0;
    /// The store the game runs on (the one Preferences uses).
    virtual PreferenceStore& store() = 0;
    /// Records a failed expectation or a bad command: "FAIL FILE:LINE: message".
    virtual void fail(const std::string& message) = 0;
    /// Records a passed expectation.
    virtual void pass() = 0;
    /// An object by name or path ("PausePanel/MainButton", "2/#0"), active or not; fails the line and returns nullptr
    /// when there is none.
    virtual SceneObject* object(std::string_view nameOrPath) = 0;
    /// Runs one frame of the current frame length (see `dt`).
    virtual void runFrame() = 0;
    /// Real seconds per frame for runFrame (1/60 until a script says otherwise).
    virtual float frameLength() const = 0;
    virtual void setFrameLength(float seconds) = 0;
    /// Log lines counted since the scene's load or the last clear-log.
    virtual ScenarioLog& log() = 0;
    /// Forgets the log lines and every counter registered with registerCounterReset (at `load` and `clear-log`).
    virtual void resetCounters() = 0;
    /// Fails the line with the current command's usage ("usage: expect store KEY == INT").
    virtual void failUsage() = 0;
};

/// A command: its words after the command name, already unquoted.
using Command = std::function<void(Context&, const std::vector<std::string>& args)>;

/// Adds a command; `name` may be two words ("expect sprite"); `usage` shows its arguments ("OBJECT == SPRITE").
/// Registering a name twice is a program error: the program stops with a message at start-up.
bool registerCommand(std::string name, std::string usage, Command command);

/// A registered command.
struct CommandInfo {
    std::string name;
    std::string usage;
    Command run;
};
/// The command registered under exactly `name`, or nullptr.
const CommandInfo* findCommand(std::string_view name);
/// Every registered command name, sorted.
std::vector<std::string> commandNames();

/// Adds a counter the script forgets at every `load` and `clear-log` (sound plays, opened addresses...).
bool registerCounterReset(std::function<void(Engine&)> reset);
/// Runs every registered counter reset.
void runCounterResets(Engine& engine);

/// Compares two numbers with "==", "!=", "<", "<=", ">", ">="; an unknown operator is false and sets `bad`.
/// == (and the equal part of <=, >=) allows 1e-4, relative for values above 1, so float fields compare sanely.
bool compareNumbers(double found, std::string_view op, double expected, bool& bad);

/// Passes when `found OP expected` holds; else fails with "expected WHAT OP EXPECTED, found FOUND".
void expectNumber(Context& c, const std::string& what, double found, std::string_view op, double expected);
/// The same for texts, with "==" or "!=".
void expectText(Context& c, const std::string& what, const std::string& found, std::string_view op,
                const std::string& expected);
/// Passes when `found` is the flag `word` names ("true" / "false"); a word that is neither fails with the usage.
void expectFlag(Context& c, const std::string& what, bool found, std::string_view word);

/// True when `args` has between `min` and `max` words; otherwise fails the line with the usage.
bool argCount(Context& c, const std::vector<std::string>& args, std::size_t min, std::size_t max);
/// The whole word as a number / an integer / true|false, or nothing.
std::optional<double> parseNumber(std::string_view word);
std::optional<int> parseInt(std::string_view word);
std::optional<bool> parseBool(std::string_view word);
/// Three numbers at words[first], [first + 1], [first + 2], or nothing (also when there are too few words).
std::optional<glm::vec3> parseVec3(const std::vector<std::string>& words, std::size_t first);
/// A number as scripts and messages write it ("0.5", "59.0167", "3").
std::string numberText(double value);

}  // namespace hb::scenario

/// In a subsystem's command file: `HB_SCENARIO_COMMAND("expect sprite", "OBJECT == SPRITE", [](auto& c, auto& a) {...});`
#define HB_SCENARIO_CONCAT2(a, b) a##b
#define HB_SCENARIO_CONCAT(a, b) HB_SCENARIO_CONCAT2(a, b)
#define HB_SCENARIO_COMMAND(name, usage, ...)                                                        \
    [[maybe_unused]] static const bool HB_SCENARIO_CONCAT(hbScenarioCommand, __LINE__) =           \
        ::hb::scenario::registerCommand(name, usage, __VA_ARGS__)
