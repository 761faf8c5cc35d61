/*
 * Turns the argument words into a CommandLine in one pass from left to right, where each option
 * checks its own value. The first mistake ends the pass and comes back as a Usage result carrying
 * the message. Rules that tie options together wait until every word is read, so the order in
 * which options are given does not matter to them.
 */
#include "platform/app/CommandLine.h"

#include <charconv>

namespace hb {
namespace {

// Accepts a string only if all of it is a decimal int: "12x" stops at the x, and an empty string,
// a leading space or plus sign, or a number too big for int fails too. A minus sign does parse, so
// callers check the range themselves.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Starts from a fresh CommandLine, so options already parsed, and the joined words, are not
// carried into the result.
CommandLine usage(std::string error) {
    CommandLine c;
    c.action = CommandLine::Action::Usage;
    c.error = std::move(error);
    return c;
}

}  // namespace

// The level range and the default size are written out by hand here, so a change to the parser's
// checks or the struct's defaults has to be repeated in this text.
std::string usageText() {
    return "usage: housebreak [options]\n"
           "       housebreak store [--store PATH]   print every stored key as KEY=VALUE\n"
           "options:\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --store PATH           use this save file instead of the default\n"
           "  --level N              start level N (1-8) directly\n"
           "  --fullscreen           start in fullscreen\n"
           "  --touch                show the on-screen touch controls from the start (a touch screen)\n"
           "  --size WxH             window size in pixels (default 1280x720)\n"
           "  --headless             run without a window, sound or devices\n"
           "  --script FILE          run a scenario script headless and report (with --screenshot\n"
           "                         PNG: in a window, the frame after its last line saved)\n"
           "  --autoplay [N]         the autopilot plays level N, or every level, to a win\n"
           "  --autoplay campaign    the autopilot plays the whole game from the main menu to the finale\n"
           "  --screenshot FILE      save the last rendered frame as PNG and quit (with --frames N)\n"
           "  --frames N             frames to run before --screenshot (or a plain headless run) ends\n"
           "  --record FILE          keep this run as a replay in FILE (with a window, --headless, --level,\n"
           "                         --autoplay or --script)\n"
           "  --record-last SECONDS  with --record: keep only the run's last SECONDS or a little more, from the\n"
           "                         latest scene load before them\n"
           "  --replay FILE          play the replay in FILE again (in a window, or --headless) and check that it\n"
           "                         ends as it did: \"replay: matched\", or exit 1 naming the first frame that differed\n"
           "  --verbose              copy the debug log to the terminal (a repeated line\n"
           "                         prints once a second with its count)\n"
           "see housebreak(6) for the controls, files and environment\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    // Joined before any parsing, so the options' stepping through the list can't lose a word. No
    // quoting is added: an argument containing a space looks like two.
    for (const std::string& a : args) c.words += (c.words.empty() ? "" : " ") + a;
    std::size_t i = 0;
    // Only the first word can select the store listing; anywhere else "store" is an unknown option
    // unless an option takes it as its value.
    if (!args.empty() && args[0] == "store") {
        c.action = CommandLine::Action::PrintStore;
        i = 1;
    }
    // An option's value is the next word unless that is another option: "--store --verbose" names no save.
    const auto value = [&](const std::string& option) -> std::optional<std::string> {
        (void)option;
        // On failure the index stays put. On success it rests on the value and the loop's own step
        // passes it: for "--level 3" it goes from 0 to 1 here, then to 2. A single dash does not
        // count as an option, so "--level -5" gets as far as the range check.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After "store" even --help is refused; a PATH never reaches this test because --store has
        // already consumed it.
        if (c.action == CommandLine::Action::PrintStore && a != "--store") return usage("unknown option for store: " + a);
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad argument still gives Usage, and a later
            // --version replaces the action.
            c.action = CommandLine::Action::Help;
        } else if (a == "--version") {
            c.action = CommandLine::Action::Version;
        } else if (a == "--store") {
            auto v = value(a);
            if (!v || v->empty()) return usage("--store needs a PATH");
            c.store = *v;
        } else if (a == "--level") {
            auto v = value(a);
            auto n = v ? parseInt(*v) : std::nullopt;
            if (!n || *n < 1 || *n > 8) return usage("--level needs a number from 1 to 8");
            c.level = *n;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--touch") {
            c.touch = true;
        } else if (a == "--size") {
            auto v = value(a);
            // "1280x720" splits at index 4 into "1280" and "720". A missing value or a missing x
            // leaves both numbers empty, and "800x600x2" fails because "600x2" is no number.
            const auto x = v ? v->find('x') : std::string::npos;
            auto w = x != std::string::npos ? parseInt(v->substr(0, x)) : std::nullopt;
            auto h = x != std::string::npos ? parseInt(v->substr(x + 1)) : std::nullopt;
            if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) return usage("--size needs WxH, e.g. 1280x720");
            c.width = *w;
            c.height = *h;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--script") {
            auto v = value(a);
            if (!v || v->empty()) return usage("--script needs a FILE");
            c.script = *v;
        } else if (a == "--autoplay") {
            // The value is optional, so this looks ahead itself: 0 stands unless a level follows,
            // and another option is left for the next turn. Campaign keeps the 0 and sets its own
            // flag.
            c.autoplay = 0;
            if (i + 1 < args.size() && args[i + 1] == "campaign") {
                c.campaign = true;
                ++i;
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                auto n = parseInt(args[i + 1]);
                if (!n || *n < 1 || *n > 8) return usage("--autoplay takes a level from 1 to 8, or campaign");
                c.autoplay = *n;
                ++i;
            }
        } else if (a == "--screenshot") {
            auto v = value(a);
            if (!v || v->empty()) return usage("--screenshot needs a FILE");
            c.screenshot = *v;
        } else if (a == "--record" || a == "--replay") {
            auto v = value(a);
            if (!v || v->empty()) return usage(a + " needs a FILE");
            (a == "--record" ? c.record : c.replay) = *v;
        } else if (a == "--record-last") {
            auto v = value(a);
            auto n = v ? parseInt(*v) : std::nullopt;
            if (!n || *n < 1) return usage("--record-last needs a positive number of seconds");
            c.recordLast = *n;
        } else if (a == "--frames") {
            auto v = value(a);
            auto n = v ? parseInt(*v) : std::nullopt;
            if (!n || *n < 1) return usage("--frames needs a positive number");
            c.frames = *n;
        } else {
            return usage("unknown option: " + a);
        }
    }
    // A script's picture needs a window; otherwise scripts run headless.
    if (c.script && !c.screenshot) c.headless = true;
    if (c.recordLast && !c.record) return usage("--record-last goes with --record");
    // These test whether an option was given, not its number, so a bare --autoplay, stored as 0,
    // also conflicts with a replay.
    if (c.replay && (c.record || c.script || c.autoplay || c.level))
        return usage("--replay plays a recorded run as it was: no --record, --script, --autoplay or --level with it");
    return c;
}

}  // namespace hb
