/*
 * Keeps the table of script commands and the helpers their handlers share. Commands and counter
 * resets register themselves at start-up, and lookups by name come later. A handler typically
 * checks its arguments with argCount() and the parse functions, which return an empty optional for
 * a word they can't read in full, and then reports through the Context. The expect functions
 * compare a found value with an expected one and end in a pass, a failure or a usage failure.
 */
#include "tools/ScenarioCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace hb::scenario {
namespace {

// Function-local so commands registered from other files' static initialisers find it ready.
std::map<std::string, CommandInfo, std::less<>>& commands() {
    static std::map<std::string, CommandInfo, std::less<>> all;
    return all;
}

// Function-local for the same reason as commands().
std::vector<std::function<void(Engine&)>>& resets() {
    static std::vector<std::function<void(Engine&)>> all;
    return all;
}

}  // namespace

// The result is always true; it gives a static initialiser a value to hold. A duplicate name stops
// the program at once, since otherwise one of the two handlers would be silently lost.
bool registerCommand(std::string name, std::string usage, Command command) {
    auto& all = commands();
    if (all.contains(name)) {
        std::fprintf(stderr, "housebreak: scenario command '%s' registered twice\n", name.c_str());
        std::abort();
    }
    // The name is copied here because the next line still needs it as the key.
    CommandInfo info{name, std::move(usage), std::move(command)};
    all.emplace(std::move(name), std::move(info));
    return true;
}

// The map's std::less<> lets a string_view be looked up without building a string. The pointer
// stays good while other commands are added, as map entries do not move.
const CommandInfo* findCommand(std::string_view name) {
    const auto& all = commands();
    auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
}

// The names come out sorted, because the map is ordered by them.
std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const auto& [name, info] : commands()) names.push_back(name);
    return names;
}

bool registerCounterReset(std::function<void(Engine&)> reset) {
    resets().push_back(std::move(reset));
    return true;
}

// Runs in order of registration, which across source files is not fixed, so a reset must not rely
// on another having run.
void runCounterResets(Engine& engine) {
    for (const auto& reset : resets()) reset(engine);
}

// `bad` is set on an unknown operator but never cleared, so the caller must start it at false.
bool compareNumbers(double found, std::string_view op, double expected, bool& bad) {
    // The tolerance grows with the expected value: 0.005 at 50, and 0.0001 for anything up to 1 in
    // size.
    const double slack = 1e-4 * std::max(1.0, std::fabs(expected));
    const bool equal = std::fabs(found - expected) <= slack;
    if (op == "==") return equal;
    if (op == "!=") return !equal;
    // Strict comparisons leave out the tolerance band: 49.996 counts as equal to 50, so it is not
    // less than it.
    if (op == "<") return found < expected && !equal;
    if (op == "<=") return found < expected || equal;
    if (op == ">") return found > expected && !equal;
    if (op == ">=") return found > expected || equal;
    bad = true;
    return false;
}

void expectNumber(Context& c, const std::string& what, double found, std::string_view op, double expected) {
    bool bad = false;
    const bool ok = compareNumbers(found, op, expected, bad);
    // Tested before `ok`, which is also false for an unknown operator and would give a misleading
    // message.
    if (bad) c.fail("unknown operator '" + std::string(op) + "' (== != < <= > >=)");
    else if (ok) c.pass();
    else c.fail("expected " + what + " " + std::string(op) + " " + numberText(expected) + ", found " + numberText(found));
}

void expectText(Context& c, const std::string& what, const std::string& found, std::string_view op,
                const std::string& expected) {
    if (op != "==" && op != "!=") {
        c.fail("unknown operator '" + std::string(op) + "' for a text (== !=)");
        return;
    }
    // Passes when equality and the operator agree: equal texts under ==, different ones under !=.
    if ((found == expected) == (op == "==")) c.pass();
    else c.fail("expected " + what + " " + std::string(op) + " \"" + expected + "\", found \"" + found + "\"");
}

void expectFlag(Context& c, const std::string& what, bool found, std::string_view word) {
    const auto want = parseBool(word);
    // A word other than true or false is a mistake in the script, not a failed expectation.
    if (!want) c.failUsage();
    else if (*want == found) c.pass();
    else c.fail("expected " + what + " " + std::string(word) + ", found " + (found ? "true" : "false"));
}

bool argCount(Context& c, const std::vector<std::string>& args, std::size_t min, std::size_t max) {
    if (args.size() >= min && args.size() <= max) return true;
    c.failUsage();
    return false;
}

std::optional<double> parseNumber(std::string_view word) {
    double value = 0.0;
    // from_chars takes no leading plus sign, so it is stepped over here.
    const char* begin = word.data() + (word.starts_with('+') ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
    // The whole word must be used up, so "5m" is refused. from_chars also reads "inf" and "nan",
    // which the last check turns away.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseInt(std::string_view word) {
    int value = 0;
    const char* begin = word.data() + (word.starts_with('+') ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
    // "3.5" stops at the dot and is refused rather than cut to 3; a number too large for an int
    // comes back as an error.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view word) {
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

std::optional<glm::vec3> parseVec3(const std::vector<std::string>& words, std::size_t first) {
    // Guards the three reads below, which do no range check of their own.
    if (words.size() < first + 3) return std::nullopt;
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        auto n = parseNumber(words[first + static_cast<std::size_t>(i)]);
        if (!n) return std::nullopt;
        v[i] = static_cast<float>(*n);
    }
    return v;
}

std::string numberText(double value) {
    // Negative zero compares equal to 0.0 and is replaced by the positive one.
    if (value == 0.0) value = 0.0;  // no "-0"
    char text[32];
    // Six significant digits hide floating-point noise: 0.1 + 0.2 prints as 0.3, while 1234567
    // becomes 1.23457e+06.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace hb::scenario
